/*
 * Turns text into 32-bit numbers within bounds, into capitals, and into a key and its value.
 * ParseBoundedNumber first tries a short loop for plain digits; what that cannot read goes, past
 * blanks and a sign, to ParseMagnitude, which counts in 64 bits. ParseBoundedLong puts a fallback
 * on top. UpperCase and SplitKeyValue look at no more than the first kMaxText characters.
 */
#include "text/text_utils.h"

#include <cstddef>
#include <limits>
#include <optional>

#include "platform/ascii_case.h"
#include "platform/limits.h"

namespace zmk {

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of the digits from `pos` to the end: decimal, or hexadecimal
// after "$"; nothing when anything else stands there.
std::optional<std::int64_t> ParseMagnitude(std::string_view text, std::size_t pos,
                                           bool negative) {
  if (pos < text.size() && text[pos] == '$') {
    ++pos;
    if (pos == text.size()) return std::nullopt;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (; pos < text.size(); ++pos) {
      int digit = HexDigitValue(text[pos]);
      if (digit < 0) return std::nullopt;
      // Leading zeros are not counted; a ninth significant digit is refused before the shift could
      // push the first out of the 32 bits.
      if (significant > 0 || digit > 0) ++significant;
      if (significant > 8) return std::nullopt;
      pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    // Read as signed, $FFFFFFFF is -1. The 64-bit result lets $80000000 be negated without
    // overflow.
    std::int64_t value = static_cast<std::int32_t>(pattern);
    return negative ? -value : value;
  }
  if (pos == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; pos < text.size(); ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
    value = value * 10 + (text[pos] - '0');
    // Tested at each digit, so no length of text can overflow 64 bits. 2^31 itself passes, since
    // -2147483648 needs it; without the minus it is refused below.
    if (value > std::int64_t{1} << 31) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return value;
}

}  // namespace

bool ParseBoundedNumber(std::string_view text, std::int32_t minimum, std::int32_t maximum,
                        std::int32_t& value) {
  // Most numbers are a few plain digits.
  if (!text.empty() && text.size() <= 9) {
    // Nine digits give at most 999999999, which fits 32 bits.
    std::int32_t digits = 0;
    std::size_t k = 0;
    for (; k < text.size(); ++k) {
      // A character below '0' wraps to a large unsigned number, so one comparison refuses both
      // sides.
      auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[k]) - '0');
      if (digit > 9) break;
      digits = digits * 10 + static_cast<std::int32_t>(digit);
    }
    if (k == text.size()) {
      value = digits;
      return digits >= minimum && digits <= maximum;
    }
  }
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  std::optional<std::int64_t> magnitude = ParseMagnitude(text, pos, negative);
  if (!magnitude) return false;
  // A negated hexadecimal pattern wraps as a 32-bit number does.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(*magnitude));
  return value >= minimum && value <= maximum;
}

std::int32_t ParseBoundedLong(std::string_view text, std::int32_t minimum,
                              std::int32_t maximum, std::int32_t fallback) {
  std::int32_t value;
  // A number out of range may still have been written to `value`, so it counts only on true.
  return ParseBoundedNumber(text, minimum, maximum, value) ? value : fallback;
}

std::string UpperCase(std::string_view text) {
  return Capitals(text.substr(0, kMaxText));
}

KeyValue SplitKeyValue(std::string_view line) {
  KeyValue result;
  std::string_view rest = line.substr(0, kMaxText);
  std::size_t bang = rest.find('!');
  if (bang == 0) return result;
  rest = rest.substr(0, bang);

  std::string_view key = rest;
  std::size_t equals = rest.find('=');
  if (equals != std::string_view::npos) {
    key = rest.substr(0, equals);
    std::size_t first = rest.find_first_not_of(' ', equals + 1);
    if (first != std::string_view::npos) {
      std::size_t last = rest.find_last_not_of(' ');
      result.value = rest.substr(first, last - first + 1);
    }
  }
  for (char c : key) {
    // The key comes from at most kMaxText characters, the size of key_text, so the index stays
    // inside.
    if (c != ' ') result.key_text[result.key_size++] = AsciiUpper(c);
  }
  return result;
}

}  // namespace zmk
