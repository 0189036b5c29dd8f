#include "platform/byte_places.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zmk {
namespace {

// Every place of ";" in text[from..size).
std::vector<int> Expected(const std::string& text, std::size_t from, std::size_t size) {
  std::vector<int> places;
  for (std::size_t k = from; k < size; ++k) {
    if (text[k] == ';') places.push_back(static_cast<int>(k));
  }
  return places;
}

// Both ways find the same places, in order, none before `from` or past the
// end, and at least `enough` of them when there are as many.
TEST(FindBytePlaces, BothWaysAgree) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 130, 'a');
    for (char& c : text)
      c = random() % 3 == 0 ? ';' : static_cast<char>('0' + random() % 10);
    std::size_t from = random() % 20;
    std::size_t enough = 1 + random() % 17;
    for (auto find : {FindBytePlaces, FindBytePlacesByWords}) {
      std::string padded = text + std::string(16, ';');
      std::uint8_t places[64];
      std::size_t n = find(padded.data(), from, text.size(), ';', places, enough);
      std::vector<int> all = Expected(text, from, text.size());
      ASSERT_GE(n, std::min(enough, all.size())) << text;
      ASSERT_LE(n, all.size()) << text;
      for (std::size_t k = 0; k < n; ++k) ASSERT_EQ(places[k], all[k]) << text;
    }
  }
}

TEST(FindFirstOf, BothWaysAgree) {
  std::mt19937 random(11);
  const std::string set = " ([<{~";
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 40, 'a');
    for (char& c : text) c = random() % 9 == 0 ? set[random() % set.size()] : 'Q';
    std::string padded = text + std::string(16, ' ');  // nothing past the end may count
    std::size_t expected = std::min(text.find_first_of(set), text.size());
    EXPECT_EQ(FindFirstOf(padded.data(), text.size(), set), expected) << text;
    EXPECT_EQ(FindFirstOfByBytes(padded.data(), text.size(), set), expected) << text;
  }
}

TEST(CountLeading, BothWaysAgree) {
  std::mt19937 random(13);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 70, '\r');
    for (char& c : text) c = random() % 23 == 0 ? '\n' : '\r';
    std::string padded = text + std::string(16, '\r');  // nothing past the end may count
    std::size_t expected = std::min(text.find_first_not_of('\r'), text.size());
    EXPECT_EQ(CountLeading(padded.data(), text.size(), '\r'), expected) << round;
    EXPECT_EQ(CountLeadingByBytes(padded.data(), text.size(), '\r'), expected) << round;
  }
}

}  // namespace
}  // namespace zmk
