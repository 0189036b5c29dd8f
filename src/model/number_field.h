// The number fields of a contact line: their bounds and what each takes
// outside them, and how they are read. Plain digits of up to 8, the common
// case, are read a word at a time; every other text by ParseBoundedLong,
// the slow twin that the tests feed the same texts.
#ifndef ZMK_MODEL_NUMBER_FIELD_H_
#define ZMK_MODEL_NUMBER_FIELD_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/text_utils.h"

namespace zmk {

// The bounds of a number field and what it takes outside them.
struct FieldBounds {
  std::int32_t minimum;
  std::int32_t maximum;
  std::int32_t fallback;
};
inline constexpr FieldBounds kDateBounds{19000101, 21991231, 19930101};
inline constexpr FieldBounds kTimeBounds{0, 2359, 0};
inline constexpr FieldBounds kModeBounds{0, 9, 0};
inline constexpr FieldBounds kSerialBounds{0, 9999, 0};
inline constexpr FieldBounds kDistanceBounds{0, 20018, 0};
inline constexpr FieldBounds kBearingBounds{0, 360, 0};

// A byte of 1 in each place of a word.
template <typename Word>
inline constexpr Word kEveryByte = static_cast<Word>(0x0101010101010101ull);

// Plain digits of 1 to sizeof(Word) characters read as one word: the text
// moved to the top of the word, the bytes after it fall out and the
// missing leading digits read as 0. Gives the digits' values, one a byte,
// the first digit in the lowest byte of the text; false when the text is
// not all digits.
template <typename Word>
inline bool ReadDigitBytes(const char* text, std::size_t digits, Word& low) {
  constexpr Word kOnes = kEveryByte<Word>;
  Word word;
  std::memcpy(&word, text, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = sizeof word == 4 ? static_cast<Word>(__builtin_bswap32(static_cast<std::uint32_t>(word)))
                          : static_cast<Word>(__builtin_bswap64(word));
#endif
  const auto shift = static_cast<unsigned>(8 * (sizeof word - digits));
  word = static_cast<Word>(word << shift);
  // Every byte of the text is 0x30..0x39: its high half is 3, also after 6
  // is added (no byte carries when each high half is 3).
  const Word high = 0xF0 * kOnes;
  const auto expected = static_cast<Word>((0x30 * kOnes) << shift);
  if ((((word & high) ^ expected) | (((word + 0x06 * kOnes) & high) ^ expected)) != 0) {
    return false;
  }
  low = word & (0x0F * kOnes);
  return true;
}

// The digit bytes of `low` joined in pairs: each byte times 10 plus the
// byte above it, so that the even bytes hold the two-digit numbers of the
// pairs, the first pair in byte 0.
template <typename Word>
inline Word DigitPairs(Word low) {
  return low * 10 + (low >> 8);
}

// 1 to 4 digits: the pairs in bytes 0 and 2.
inline bool ReadShortDigits(const char* text, std::size_t digits, std::uint32_t& value) {
  std::uint32_t low;
  if (!ReadDigitBytes(text, digits, low)) return false;
  std::uint32_t pairs = DigitPairs(low);
  value = (pairs & 0xFFu) * 100 + ((pairs >> 16) & 0xFFu);
  return true;
}

// 5 to 8 digits: the pairs p0..p3 in bytes 0, 2, 4 and 6. Two multiplies
// make their weights: (p0 + p2 << 32) times (100 + 10^6 << 32) holds
// p0 10^6 + p2 10^2 in its top half, (p1 + p3 << 32) times (1 + 10^4 << 32)
// p1 10^4 + p3; the terms past 64 bits fall out.
inline bool ReadLongDigits(const char* text, std::size_t digits, std::uint32_t& value) {
  constexpr std::uint64_t kBytes0And4 = 0x000000FF000000FFull;
  constexpr std::uint64_t kWeights0And2 = (std::uint64_t{1000000} << 32) | 100;
  constexpr std::uint64_t kWeights1And3 = (std::uint64_t{10000} << 32) | 1;
  std::uint64_t low;
  if (!ReadDigitBytes(text, digits, low)) return false;
  std::uint64_t pairs = DigitPairs(low);
  value = static_cast<std::uint32_t>(((pairs & kBytes0And4) * kWeights0And2 +
                                      ((pairs >> 16) & kBytes0And4) * kWeights1And3) >>
                                     32);
  return true;
}

// A number field: a word's worth of bytes after the text must be readable
// (as every field of a line that TextReader gives has).
inline std::int32_t ParseNumberField(std::string_view text, std::int32_t minimum,
                                     std::int32_t maximum, std::int32_t fallback) {
  std::size_t n = text.size();
  std::uint32_t digits;
  bool plain = n >= 1 && n <= 4   ? ReadShortDigits(text.data(), n, digits)
               : n >= 5 && n <= 8 ? ReadLongDigits(text.data(), n, digits)
                                  : false;
  if (plain) {
    auto number = static_cast<std::int32_t>(digits);
    return number < minimum || number > maximum ? fallback : number;
  }
  return ParseBoundedLong(text, minimum, maximum, fallback);
}

}  // namespace zmk

#endif  // ZMK_MODEL_NUMBER_FIELD_H_
