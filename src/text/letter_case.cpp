#include "text/letter_case.h"

#include <cstdint>

namespace zmk {

namespace {

// The small letter of the capital `c`; `c` itself for any other.
char32_t SmallLetter(char32_t c) {
  auto pair_from = [&](char32_t first,
                       char32_t last) {  // capitals at `first`, `first` + 2 ...
    return c >= first && c <= last && (c - first) % 2 == 0;
  };
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À ... Þ, not ×
  if (c == 0x178) return 0xFF;                               // Ÿ
  if (pair_from(0x100, 0x12E) || pair_from(0x132, 0x136) || pair_from(0x139, 0x147) ||
      pair_from(0x14A, 0x176) || pair_from(0x179, 0x17D) || pair_from(0x218, 0x21A)) {
    return c + 1;  // Ā ... Ž (not İ), Ș, Ț
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;  // Α ... Ω
  if (c == 0x386) return 0x3AC;                                 // Ά
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;                // Έ Ή Ί
  if (c == 0x38C) return 0x3CC;                                 // Ό
  if (c == 0x38E || c == 0x38F) return c + 0x3F;                // Ύ Ώ
  if (c == 0x3C2) return 0x3C3;                                 // final ς as σ
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // А ... Я
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Ѐ ... Џ
  if (pair_from(0x48A, 0x4BE)) return c + 1;  // Ҋ ... Ҿ, Ґ among them
  return c;
}

// The character that `text` has at `at` and its length in bytes: 1, with
// the byte itself, where the bytes are no UTF-8 of a character up to U+FFFF.
char32_t CharacterAt(std::string_view text, std::size_t at, std::size_t& length) {
  auto byte = [&](std::size_t n) {
    return at + n < text.size() ? static_cast<unsigned char>(text[at + n]) : 0u;
  };
  auto follows = [&](std::size_t n) { return (byte(n) & 0xC0u) == 0x80u; };
  unsigned first = byte(0);
  length = 1;
  if (first >= 0xC2 && first <= 0xDF && follows(1)) {
    length = 2;
    return (first & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
  }
  if (first >= 0xE0 && first <= 0xEF && follows(1) && follows(2)) {
    char32_t c = (first & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
      length = 3;
      return c;
    }
  }
  return first;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string SmallLetters(std::string_view text) {
  std::string small;
  small.reserve(text.size());
  for (std::size_t at = 0, length = 1; at < text.size(); at += length) {
    char32_t c = CharacterAt(text, at, length);
    if (length == 1) {
      small += static_cast<char>(SmallLetter(c) < 0x80 ? SmallLetter(c) : c);
    } else {
      AppendUtf8(SmallLetter(c), small);
    }
  }
  return small;
}

bool HoldsIgnoringCase(std::string_view text, std::string_view part) {
  return SmallLetters(text).find(SmallLetters(part)) != std::string::npos;
}

}  // namespace zmk
