#include "text/shown_text.h"

#include <iconv.h>

#include <cstdint>
#include <cstdio>

namespace zmk {

namespace {

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

void AppendEscape(unsigned char c, std::string& out) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02x", c);
  out += escape;
}

// True when every byte of `text` is printable ASCII, which is its own
// UTF-8, the common case of callsigns and locators.
bool IsPrintableAscii(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

// `text` in UTF-8; control characters escaped when `escape` says so.
std::string ToUtf8(const Cp437Table& table, std::string_view text, bool escape) {
  if (IsPrintableAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (escape && IsControl(byte)) {
      AppendEscape(byte, out);
    } else if (byte < 0x80) {
      out += c;
    } else {
      out += table.utf8[byte];
    }
  }
  return out;
}

}  // namespace

bool MakeCp437Table(Cp437Table& table) {
  iconv_t convert = iconv_open("UTF-8", "CP437");
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's value for a failure
  if (convert == reinterpret_cast<iconv_t>(-1)) return false;
  bool ok = true;
  for (int byte = 0; byte < 256 && ok; ++byte) {
    char in[1] = {static_cast<char>(byte)};
    char out[8];
    char* in_at = in;
    char* out_at = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    ok = iconv(convert, &in_at, &in_left, &out_at, &out_left) !=
         static_cast<std::size_t>(-1);
    table.utf8[byte].assign(out, static_cast<std::size_t>(out_at - out));
  }
  iconv_close(convert);
  return ok;
}

Cp437Table Utf8TextTable() {
  Cp437Table table;
  for (int byte = 0; byte < 256; ++byte) table.utf8[byte] = std::string(1, static_cast<char>(byte));
  table.texts_in_utf8 = true;
  return table;
}

std::string ShowText(const Cp437Table& table, std::string_view text) {
  if (table.texts_in_utf8 && !IsPrintableAscii(text)) return ShowName(text);
  return ToUtf8(table, text, true);
}

std::string Utf8Text(const Cp437Table& table, std::string_view text) {
  return ToUtf8(table, text, false);
}

namespace {

// The length of the valid UTF-8 sequence at text[at], and its code point;
// 0 when the byte there does not begin one.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, std::uint32_t& code) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  unsigned char lead = byte(0);
  std::size_t length;
  std::uint32_t least;  // the smallest code point of that length: no overlong forms
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(k) & 0x3Fu);
  }
  bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (code < least || code > 0x10FFFF || surrogate) return 0;
  return length;
}

// `name` with each byte that is not valid UTF-8 escaped, and control
// characters too when `controls` says so.
std::string EscapeName(std::string_view name, bool controls) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    std::uint32_t code = 0;
    std::size_t length = Utf8Sequence(name, at, code);
    bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
    if (length == 0 || (controls && control)) {
      std::size_t bytes = length == 0 ? 1 : length;
      for (std::size_t k = 0; k < bytes; ++k) {
        AppendEscape(static_cast<unsigned char>(name[at + k]), out);
      }
      at += bytes;
    } else {
      out.append(name, at, length);
      at += length;
    }
  }
  return out;
}

}  // namespace

std::string ShowName(std::string_view name) {
  return EscapeName(name, true);
}

std::string JsonName(std::string_view name) {
  return EscapeName(name, false);
}

void EscapeC1Controls(std::string& json) {
  // In UTF-8 these are the only pairs of C2 and 80..9F.
  std::size_t at = json.find('\xC2');
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(json.size() + 16);
  std::size_t done = 0;
  for (; at != std::string::npos; at = json.find('\xC2', at + 1)) {
    if (at + 1 >= json.size()) break;
    auto next = static_cast<unsigned char>(json[at + 1]);
    if (next < 0x80 || next > 0x9F) continue;
    out.append(json, done, at - done);
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", next);
    out += escape;
    done = at + 2;
  }
  if (done == 0) return;
  out.append(json, done, std::string::npos);
  json = std::move(out);
}

}  // namespace zmk
