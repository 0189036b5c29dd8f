// The working table of the checking passes: the values they compare (base
// callsigns, exchange values, squares, country tags) and, for each
// distinct value, one contact index. A pass walks its contacts in log
// order, so the first contact that meets a value is its earliest one.
//
// The values are at most 7 characters long, so each is held packed into
// one number whose order is the texts' byte order: the bytes from the most
// significant end, padded with zero bytes, then the length, so that a text
// sorts before every longer text that begins with it.
#ifndef ZMK_SCORING_VALUE_TABLE_H_
#define ZMK_SCORING_VALUE_TABLE_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/env.h"
#include "text/fixed_text.h"
#include "text/short_copy.h"

namespace zmk {

constexpr std::size_t kMaxSortValue = 7;

// The packed form of `value`, cut to 7 characters.
inline std::uint64_t SortValue(std::string_view value) {
  std::size_t n = std::min(value.size(), kMaxSortValue);
  // The bytes into a word of zeros, a few at a time, then in order of
  // significance: byte k at bits 51 - 8k .. 58 - 8k, then the length.
  char bytes[8] = {};
  CopyShort(bytes, value.data(), n);
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  return (word >> 5) | n;
}

// The same number for a text held in place, or for its first `n`
// characters, read a word at a time.
template <std::size_t N>
std::uint64_t SortValue(const FixedText<N>& text, std::size_t n = kMaxSortValue) {
  n = std::min({n, text.size(), kMaxSortValue});
  if (n == 0) return 0;
  return ((text.FirstWord() & (~std::uint64_t{0} << (64 - 8 * n))) >> 5) | n;
}

class ValueTable {
 public:
  // A table for the values of `count` contacts; a memory shortage ends the
  // run with error 203 at `location`.
  ValueTable(Env& env, int count, const char* location);

  // The contact index kept for `value`: 0 while the value is new, for the
  // caller to set.
  std::uint16_t& IndexOf(std::uint64_t value) {
    // The top bits of the product depend on every bit of the value.
    std::size_t slot =
        static_cast<std::size_t>((value * 0x9E3779B97F4A7C15ull) >> shift_);
    while (indexes_[slot] != 0 && values_[slot] != value) slot = (slot + 1) & mask_;
    values_[slot] = value;
    return indexes_[slot];
  }

 private:
  std::unique_ptr<std::uint64_t[]> values_;  // read only where an index is set
  std::vector<std::uint16_t> indexes_;       // 0: a free slot
  std::size_t mask_ = 0;
  unsigned shift_ = 0;  // 64 less the bits of a slot number
};

}  // namespace zmk

#endif  // ZMK_SCORING_VALUE_TABLE_H_
