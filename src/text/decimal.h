// Decimal digits of numbers, written two at a time: what the log writer's
// number fields and times are made of.
// Tested through zmklog/log_writer_test.cpp.
#ifndef ZMK_TEXT_DECIMAL_H_
#define ZMK_TEXT_DECIMAL_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zmk {

// "00" to "99".
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the two digits of `value` (0..99).
inline void WriteTwoDigits(unsigned value, char* out) {
  std::memcpy(out, kDigitPairs + 2 * static_cast<std::size_t>(value), 2);
}

// Writes the decimal digits of `value` (with "-" before a negative one) so
// that they end just before `end`, and gives their number.
inline std::size_t WriteDecimalBefore(std::int32_t value, char* end) {
  char* first = end;
  std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                      : static_cast<std::uint32_t>(value);
  while (magnitude >= 100) {
    first -= 2;
    WriteTwoDigits(magnitude % 100, first);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    first -= 2;
    WriteTwoDigits(magnitude, first);
  } else {
    *--first = static_cast<char>('0' + magnitude);
  }
  if (value < 0) *--first = '-';
  return static_cast<std::size_t>(end - first);
}

}  // namespace zmk

#endif  // ZMK_TEXT_DECIMAL_H_
