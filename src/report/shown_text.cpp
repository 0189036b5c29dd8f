/*
 * Converts code page 437 bytes to UTF-8 and makes control characters visible. MakeCp437Table fills
 * the table once through iconv, and the text functions then look up each byte; ShowName needs no
 * table.
 */
#include "report/shown_text.h"

#include <iconv.h>

#include <cstdio>

namespace zmk {

namespace {

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

void AppendEscape(unsigned char c, std::string& out) {
  // Room for a backslash, "x", two digits and the final null: 0x1b becomes \x1b.
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02x", c);
  out += escape;
}

// `text` in UTF-8; control characters escaped when `escape` says so.
std::string ToUtf8(const Cp437Table& table, std::string_view text, bool escape) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // A plain char may be signed, and 0x84 would then be a negative index.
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
    // After a failure the remaining entries are not filled, so a table for which false is returned
    // must not be used.
    table.utf8[byte].assign(out, static_cast<std::size_t>(out_at - out));
  }
  iconv_close(convert);
  return ok;
}

std::string ShowText(const Cp437Table& table, std::string_view text) {
  return ToUtf8(table, text, true);
}

std::string Utf8Text(const Cp437Table& table, std::string_view text) {
  return ToUtf8(table, text, false);
}

std::string ShowName(std::string_view name) {
  std::string out;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (IsControl(byte)) {
      AppendEscape(byte, out);
    } else {
      // Bytes from 0x80 up pass unchanged: a name is not taken to be code page 437.
      out += c;
    }
  }
  return out;
}

}  // namespace zmk
