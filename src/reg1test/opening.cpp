/*
 * Finds the line that decides whether bytes are a log and reads the tag on it. FindReg1TestOpening
 * narrows UTF-16 or UTF-32 to ASCII first, so FindIn works on single bytes either way. FindIn
 * passes over the lines that IsMailHeaderLine accepts; both look at a line through TagPlace, so
 * they agree on where a tag starts.
 */
#include "reg1test/opening.h"

#include <string>

#include "platform/ascii_case.h"
#include "reg1test/lines.h"
#include "text/ascii.h"

namespace zmk {

namespace {

constexpr std::string_view kTag = "[REG1TEST;";
constexpr std::string_view kMisspeltTag = "[REGITEST;";
constexpr std::string_view kVersion = "1]";

std::string_view WithoutMarks(std::string_view bytes) {
  return bytes.substr(ByteOrderMarks(bytes) * kByteOrderMark.size());
}

// Where a tag stands in `line`: after blanks and UTF-8 byte-order marks,
// in either order, and without the blanks after it.
std::string_view TagPlace(std::string_view line) {
  return ascii::Trim(WithoutMarks(ascii::Trim(WithoutMarks(line))));
}

// The opening of bytes that hold no wide text.
Reg1TestOpening FindIn(std::string_view bytes) {
  Reg1TestOpening opening;
  LineCursor cursor(WithoutMarks(bytes));
  FileLine line;
  LineNumber number = 0;
  while (cursor.Next(line)) {
    ++number;
    if (IsMailHeaderLine(line.bytes)) continue;
    std::string_view text = TagPlace(line.bytes);
    opening.line = number;
    opening.text = text;
    opening.misspelt = StartsIgnoringCase(text, kMisspeltTag);
    opening.is_log = opening.misspelt || StartsIgnoringCase(text, kTag);
    // Both tags are 10 bytes long, so one offset serves either spelling: "[REGITEST;3]" leaves
    // "3]", which differs from "1]". is_log comes first because substr throws on a line shorter
    // than the offset.
    opening.other_version = opening.is_log && text.substr(kTag.size()) != kVersion;
    return opening;
  }
  opening.undecided = true;
  return opening;
}

}  // namespace

bool IsMailHeaderLine(std::string_view line) {
  std::string_view text = TagPlace(line);
  if (text.empty()) return true;
  if (text[0] == '[') return false;
  if (ascii::IsBlank(line[0])) return true;
  std::size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  for (char c : line.substr(0, colon)) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

Reg1TestOpening FindReg1TestOpening(std::string_view bytes) {
  WideText wide = WideTextOf(bytes);
  if (wide.unit == 1) return FindIn(bytes);
  // A mark left in place would be narrowed to "?" and stand before the tag.
  std::string narrowed = NarrowedText(bytes.substr(wide.marked ? wide.unit : 0), wide);
  Reg1TestOpening opening = FindIn(narrowed);
  // The text is a view into `narrowed`, which is destroyed on return.
  opening.text = {};
  opening.wide = wide;
  return opening;
}

bool IsReg1TestLog(std::string_view bytes) {
  return FindReg1TestOpening(bytes).is_log;
}

}  // namespace zmk
