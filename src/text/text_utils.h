// The text rules that both key=value formats (the layout file and the
// data file's definition section) are read with: the bounded number
// parser, upper-casing and the key=value splitter.
#ifndef ZMK_TEXT_TEXT_UTILS_H_
#define ZMK_TEXT_TEXT_UTILS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/limits.h"

namespace zmk {

// The number in `text`, or `fallback` when the text is no number or the
// number lies outside minimum..maximum. Leading blanks are allowed, then an
// optional sign, then decimal digits or "$" and up to eight significant
// hexadecimal digits; nothing may follow.
std::int32_t ParseBoundedLong(std::string_view text, std::int32_t minimum,
                              std::int32_t maximum, std::int32_t fallback);

// The same test: true, with `value` set, when `text` is such a number
// within minimum..maximum; false when ParseBoundedLong gives its fallback.
bool ParseBoundedNumber(std::string_view text, std::int32_t minimum, std::int32_t maximum,
                        std::int32_t& value);

// A copy with "a".."z" made capitals, cut to 255 characters; every other
// byte unchanged.
std::string UpperCase(std::string_view text);

// `text` cut to its first `length` characters.
inline std::string Cut(std::string_view text, std::size_t length) {
  return std::string(text.substr(0, length));
}

// One line of a key=value file, cut: the key with its blanks removed and
// upper-cased, the value a part of the line (valid while the line is).
struct KeyValue {
  std::string_view key() const { return {key_text, key_size}; }
  std::string_view value;  // outer blanks removed, case kept

  char key_text[kMaxText];
  std::size_t key_size = 0;  // 0: the line holds nothing to take
};

// Cuts one line of a key=value file: "!" starts a comment, the key is the
// text before the first "=", the value the text after it.
KeyValue SplitKeyValue(std::string_view line);

}  // namespace zmk

#endif  // ZMK_TEXT_TEXT_UTILS_H_
