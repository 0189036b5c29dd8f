// What the first bytes of a text file say of its encoding, where the
// REG1TEST reader can only name it: UTF-16 or UTF-32, by a byte-order mark
// or by the NUL bytes of ASCII written in them; and the UTF-8 byte-order
// marks it starts with.
// Tested in log_test.cpp (the encodings a log is read in).
#ifndef ZMK_REG1TEST_WIDE_TEXT_H_
#define ZMK_REG1TEST_WIDE_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zmk {

struct WideText {
  std::uint8_t unit = 1;  // bytes a character: 2 (UTF-16), 4 (UTF-32); 1: neither
  bool big_endian = false;
  bool marked = false;  // by a byte-order mark
};

WideText WideTextOf(std::string_view bytes);

// "UTF-16 (little-endian, with a byte-order mark)".
std::string WideTextName(const WideText& wide);

// The ASCII of wide text, a character each (its byte-order mark too):
// each character that is no ASCII becomes "?".
std::string NarrowedText(std::string_view bytes, const WideText& wide);

// The UTF-8 byte-order marks that `bytes` begin with, one after another.
std::size_t ByteOrderMarks(std::string_view bytes);
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace zmk

#endif  // ZMK_REG1TEST_WIDE_TEXT_H_
