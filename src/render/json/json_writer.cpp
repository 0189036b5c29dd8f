#include "render/json/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zmk {

namespace {

// The most bytes one byte of a string's text becomes: "\u001f".
constexpr std::size_t kMostPerByte = 6;

// The bytes that go into a string as they are: printable ASCII but the
// quotation mark and the backslash (DEL included).
constexpr std::array<bool, 256> MakePlainBytes() {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}
constexpr std::array<bool, 256> kPlain = MakePlainBytes();

char* PutReplacement(char* out) {
  constexpr char kReplacement[3] = {'\xEF', '\xBF', '\xBD'};  // U+FFFD
  std::memcpy(out, kReplacement, sizeof kReplacement);
  return out + sizeof kReplacement;
}

char* PutUnicodeEscape(char* out, unsigned char code) {
  constexpr char kHex[] = "0123456789abcdef";
  const char escape[6] = {'\\', 'u', '0', '0', kHex[code >> 4], kHex[code & 0xF]};
  std::memcpy(out, escape, sizeof escape);
  return out + sizeof escape;
}

// The escapes by name: the letter after the backslash, for the ASCII
// bytes that have one.
constexpr std::array<char, 128> MakeNamedEscapes() {
  std::array<char, 128> named{};
  named['"'] = '"';
  named['\\'] = '\\';
  named['\b'] = 'b';
  named['\f'] = 'f';
  named['\n'] = 'n';
  named['\r'] = 'r';
  named['\t'] = 't';
  return named;
}
constexpr std::array<char, 128> kNamedEscapes = MakeNamedEscapes();

// Writes the ASCII byte `c` that is not plain.
char* PutAsciiEscape(char* out, unsigned char c) {
  char named = kNamedEscapes[c];
  if (named == 0) return PutUnicodeEscape(out, c);
  out[0] = '\\';
  out[1] = named;
  return out + 2;
}

// Writes the character that begins at `at` (a byte from 0x80 on) and
// moves `at` to where the next begins. A sequence that is not valid UTF-8
// is written as U+FFFD: a byte that cannot begin one is used up, a byte
// that cannot go on one is read again as the next beginning, and a
// sequence that the text's end cuts short is used up.
char* PutNonAscii(char* out, const char*& at, const char* end) {
  auto lead = static_cast<unsigned char>(*at);
  int more;
  unsigned char least = 0x80, most = 0xBF;  // the range of the next byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    if (lead == 0xE0) least = 0xA0;  // no overlong forms
    if (lead == 0xED) most = 0x9F;   // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    if (lead == 0xF0) least = 0x90;
    if (lead == 0xF4) most = 0x8F;  // nothing past U+10FFFF
  } else {
    ++at;
    return PutReplacement(out);
  }
  const char* next = at + 1;
  for (int k = 0; k < more; ++k, ++next) {
    auto byte = next == end ? 0 : static_cast<unsigned char>(*next);
    if (byte < least || byte > most) {
      at = next;
      return PutReplacement(out);
    }
    least = 0x80, most = 0xBF;
  }
  auto second = static_cast<unsigned char>(at[1]);
  if (lead == 0xC2 && second <= 0x9F) {
    out = PutUnicodeEscape(out, second);  // a C1 control
  } else {
    std::memcpy(out, at, static_cast<std::size_t>(next - at));
    out += next - at;
  }
  at = next;
  return out;
}

// Copies the plain bytes from `at` on to `out`, moving both past them;
// `out` has room for 16 bytes more than are copied. With SSE2, 16 bytes at
// a time while 16 are left; the rest a byte at a time.
void CopyPlain(char*& out, const char*& at, const char* end) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(0x20);
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  while (end - at >= 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    // Compared as signed, the bytes from 0x80 on are below 0x20 too.
    __m128i special = _mm_or_si128(
        _mm_cmplt_epi8(bytes, space),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
    auto pattern = static_cast<unsigned>(_mm_movemask_epi8(special));
    if (pattern != 0) {
      auto plain = static_cast<unsigned>(__builtin_ctz(pattern));
      at += plain;
      out += plain;
      return;
    }
    at += 16;
    out += 16;
  }
#endif
  while (at != end && kPlain[static_cast<unsigned char>(*at)]) *out++ = *at++;
}

}  // namespace

JsonWriter::JsonWriter(std::size_t expected) {
  text_.resize(expected);
}

void JsonWriter::Grow(std::size_t bytes) {
  text_.resize(std::max(text_.size() * 2, used_ + bytes));
}

void JsonWriter::String(std::string_view text) {
  Separate();
  char* const start = Room(2 + 16 + kMostPerByte * text.size());
  char* out = start;
  *out++ = '"';
  const char* at = text.data();
  const char* end = at + text.size();
  for (;;) {
    CopyPlain(out, at, end);
    if (at == end) break;
    auto c = static_cast<unsigned char>(*at);
    if (c < 0x80) {
      out = PutAsciiEscape(out, c);
      ++at;
    } else {
      out = PutNonAscii(out, at, end);
    }
  }
  *out++ = '"';
  used_ += static_cast<std::size_t>(out - start);
}

void JsonWriter::Int(std::int64_t value) {
  Separate();
  char* start = Room(20);  // "-9223372036854775808"
  used_ += static_cast<std::size_t>(std::to_chars(start, start + 20, value).ptr - start);
}

std::string JsonWriter::Finish() {
  text_.resize(used_);
  used_ = 0;
  first_ = true;
  return std::move(text_);
}

}  // namespace zmk
