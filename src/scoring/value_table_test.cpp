#include "scoring/value_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "testing/memory_env.h"

namespace zmk {
namespace {

// Packed values must sort exactly as their texts do byte by byte, a text
// before every longer text that begins with it.
TEST(SortValue, OrdersAsTheTexts) {
  std::vector<std::string> texts = {"",
                                    "A",
                                    std::string("A\0", 2),
                                    "A\x01",
                                    "AB",
                                    "ABC",
                                    "ABCDEFG",
                                    "ABCDEFGH",
                                    "B",
                                    "[[[[",
                                    "a",
                                    "\x80",
                                    "\xff",
                                    "\xff\xff\xff\xff\xff\xff\xff",
                                    "JO",
                                    "JO0",
                                    "JO01",
                                    " ",
                                    std::string("\0", 1)};
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      SCOPED_TRACE(testing::Message() << a << " / " << b);
      std::string cut_a = a.substr(0, kMaxSortValue);
      std::string cut_b = b.substr(0, kMaxSortValue);
      EXPECT_EQ(SortValue(a) < SortValue(b), cut_a < cut_b);
      EXPECT_EQ(SortValue(a) == SortValue(b), cut_a == cut_b);
    }
  }
}

// The packed value of a text held in place, read a word at a time, is that
// of the same text in a string_view, for any bytes and any cut.
TEST(SortValue, BothFormsAgree) {
  std::mt19937 random(29);
  const std::string kBytes = std::string("AZaz09/[\x80\xff ") + std::string(1, '\0');
  for (int round = 0; round < 100000; ++round) {
    std::string text;
    for (std::size_t k = random() % 16; k > 0; --k) text += kBytes[random() % kBytes.size()];
    std::size_t n = random() % 10;
    auto cut = [&](std::size_t width) { return text.substr(0, std::min(width, n)); };
    ASSERT_EQ(SortValue(FixedText<14>(text), n), SortValue(cut(14))) << text << " " << n;
    ASSERT_EQ(SortValue(FixedText<8>(text), n), SortValue(cut(8))) << text << " " << n;
    ASSERT_EQ(SortValue(FixedText<6>(text)), SortValue(text.substr(0, 6))) << text;
  }
}

// Every distinct value keeps the index first set for it, also when many
// values share the last characters or one value is a start of another.
TEST(ValueTable, OneIndexPerDistinctValue) {
  MemoryEnv env;
  std::vector<std::string> texts;
  texts.reserve(2005);
  for (int n = 0; n < 1999; ++n) texts.push_back("Q" + std::to_string(n));
  texts.insert(texts.end(), {"", std::string("\0", 1), "Q", "Q1", "Q10", "Q100"});
  ValueTable table(env, static_cast<int>(texts.size()), "Test");
  std::vector<std::uint16_t> first(texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k) {
    std::uint16_t& index = table.IndexOf(SortValue(texts[k]));
    if (index == 0) index = static_cast<std::uint16_t>(k + 1);
    first[k] = index;
  }
  for (std::size_t k = 0; k < texts.size(); ++k) {
    auto earliest = std::find(texts.begin(), texts.end(), texts[k]) - texts.begin() + 1;
    EXPECT_EQ(first[k], earliest) << "value \"" << texts[k] << "\"";
  }
}

}  // namespace
}  // namespace zmk
