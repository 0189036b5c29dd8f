// The text rules that both key=value formats (the layout file and the
// data file's definition section) are read with: the bounded number
// parser, upper-casing and the key=value splitter.
#ifndef ZMK_UTIL_TEXT_UTILS_H_
#define ZMK_UTIL_TEXT_UTILS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zmk {

// The number in `text`, or `fallback` when the text is no number or the
// number lies outside minimum..maximum. Leading blanks are allowed, then an
// optional sign, then decimal digits or "$" and up to eight significant
// hexadecimal digits; nothing may follow.
std::int32_t ParseBoundedLong(std::string_view text, std::int32_t minimum,
                              std::int32_t maximum, std::int32_t fallback);

// A copy with "a".."z" made capitals; every other byte unchanged.
std::string UpperCase(const std::string& text);

// `text` cut to its first `length` characters.
inline std::string Cut(std::string_view text, std::size_t length) {
  return std::string(text.substr(0, length));
}

struct KeyValue {
  std::string key;    // blanks removed, upper-cased; empty: nothing to take
  std::string value;  // outer blanks removed, case kept
};

// Cuts one line of a key=value file: "!" starts a comment, the key is the
// text before the first "=", the value the text after it.
KeyValue SplitKeyValue(const std::string& line);

}  // namespace zmk

#endif  // ZMK_UTIL_TEXT_UTILS_H_
