#include "model/number_field.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zmk {
namespace {

// The word-at-a-time reading and ParseBoundedLong give the same number for
// every text, whatever stands in the bytes after it.
TEST(ParseNumberField, AgreesWithTheBoundedParser) {
  std::mt19937 random(23);
  const std::string kChars = "0123456789012345678901234567890123456789 +-$AFaf:/;\x80";
  for (int round = 0; round < 200000; ++round) {
    std::size_t size = random() % 13;
    std::string text;
    for (std::size_t k = 0; k < size; ++k) text += kChars[random() % kChars.size()];
    std::string padded = text;
    for (int k = 0; k < 8; ++k) padded += kChars[random() % kChars.size()];
    std::int32_t minimum = round % 3 == 0 ? 19000101 : 0;
    std::int32_t maximum = static_cast<std::int32_t>(random() % 3 == 0 ? 21991231 : random() % 100000);
    std::string_view field(padded.data(), text.size());
    ASSERT_EQ(ParseNumberField(field, minimum, maximum, -7),
              ParseBoundedLong(text, minimum, maximum, -7))
        << "\"" << text << "\" in " << minimum << ".." << maximum;
  }
}

}  // namespace
}  // namespace zmk
