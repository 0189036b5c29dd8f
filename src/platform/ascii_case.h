// The case of ASCII letters, the one fold and the one comparison without
// regard to case that every reader, matcher and name look-up uses: "a".."z"
// and "A".."Z" alike, every other byte (those of code page 437 and of UTF-8
// above 127 included) only itself, whatever the locale. Texts of people
// compared beyond ASCII go through text/letter_case.h instead.
#ifndef ZMK_PLATFORM_ASCII_CASE_H_
#define ZMK_PLATFORM_ASCII_CASE_H_

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace zmk {

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` with its ASCII letters made capitals.
inline std::string Capitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = AsciiUpper(c);
  return capitals;
}

// Whether `a` and `b` are equal but for the case of ASCII letters.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t n = 0; n < a.size(); ++n) {
    if (AsciiLower(a[n]) != AsciiLower(b[n])) return false;
  }
  return true;
}

// Whether `text` begins so with `prefix`.
inline bool StartsIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Whether `a` comes before `b` so, byte by byte by unsigned value (a
// beginning before the longer text).
inline bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(AsciiLower(x)) < static_cast<unsigned char>(AsciiLower(y));
  });
}

}  // namespace zmk

#endif  // ZMK_PLATFORM_ASCII_CASE_H_
