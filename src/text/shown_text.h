// Texts of the files as a report shows them to people: code page 437
// converted to UTF-8 (the table is made once, with iconv), and control
// characters written as escapes ("\x1b"), so that a file cannot drive the
// terminal the report is read on.
#ifndef ZMK_TEXT_SHOWN_TEXT_H_
#define ZMK_TEXT_SHOWN_TEXT_H_

#include <array>
#include <string>
#include <string_view>

namespace zmk {

struct Cp437Table {
  std::array<std::string, 256> utf8;  // the UTF-8 form of each byte
  // The texts are in UTF-8 already (a REG1TEST log): shown as names are.
  bool texts_in_utf8 = false;
};

// Builds the table with iconv; false when this system cannot convert code
// page 437.
bool MakeCp437Table(Cp437Table& table);

// The table for texts that are in UTF-8 already: each byte is itself;
// shown, control characters are escaped as in ShowName.
Cp437Table Utf8TextTable();

// `text` in UTF-8, control characters (bytes 0..31 and 127) escaped; with
// a table of texts in UTF-8, as ShowName shows a name.
std::string ShowText(const Cp437Table& table, std::string_view text);

// `text` in UTF-8 as it is, for data that programs read (JSON escapes
// control characters itself).
std::string Utf8Text(const Cp437Table& table, std::string_view text);

// A name that the user gave (a command-line argument, a file named in a
// setting), to show to people: valid UTF-8 as it is, but control
// characters (C0, DEL and U+0080 to U+009F) written as the escapes of their
// bytes ("\xc2\x9b"), and each byte that is not valid UTF-8 as "\xHH".
std::string ShowName(std::string_view name);

// The same name for a JSON string: valid UTF-8 as it is (RenderJson writes
// control characters as escapes), each byte that is not valid UTF-8 as the
// text "\xHH".
std::string JsonName(std::string_view name);

// Writes the characters U+0080 to U+009F of JSON text `json`, which only
// strings hold, as "\u0080".."\u009f", in place of their UTF-8 bytes.
void EscapeC1Controls(std::string& json);

}  // namespace zmk

#endif  // ZMK_TEXT_SHOWN_TEXT_H_
