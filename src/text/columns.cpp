/*
 * Lays out text by its width in UTF-8 characters, not bytes; TextWidth supplies that measure to
 * the cutting, the columns and the wrapping. ColumnLines works in two passes, first cutting and
 * measuring every cell, then padding, and RenderColumns joins its lines.
 */
#include "text/columns.h"

#include <algorithm>
#include <utility>

namespace zmk {

namespace {

constexpr char kEllipsis[] = "\xE2\x80\xA6";  // "…"
constexpr std::size_t kGap = 2;

}  // namespace

std::size_t TextWidth(std::string_view text) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted: "é" is C3 A9, and only C3 adds
  // 1.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string CutText(const std::string& text, std::size_t width) {
  if (TextWidth(text) <= width) return text;
  // The loop below could not stop at 0, as `n` is already 1 at its first comparison.
  if (width == 0) return {};
  std::string cut;
  std::size_t n = 0;
  for (char c : text) {
    bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Stops before the character in the last place, which the ellipsis takes: "abcdef" at width 4
    // gives "abc…". Only a starting byte can stop the loop, so no character is split.
    if (starts && ++n == width) break;
    cut += c;
  }
  return cut + kEllipsis;
}

std::vector<std::string> ColumnLines(const std::vector<TextColumn>& columns,
                                     const std::vector<std::vector<std::string>>& rows,
                                     const std::string& indent) {
  std::vector<std::vector<std::string>> cells = rows;
  std::vector<std::size_t> widths(columns.size());
  for (std::vector<std::string>& row : cells) {
    // Cells beyond the last column are ignored here and again below, where they have no width.
    for (std::size_t n = 0; n < row.size() && n < columns.size(); ++n) {
      if (columns[n].most > 0) row[n] = CutText(row[n], columns[n].most);
      widths[n] = std::max(widths[n], TextWidth(row[n]));
    }
  }
  std::vector<std::string> lines;
  for (const std::vector<std::string>& row : cells) {
    std::string line = indent;
    for (std::size_t n = 0; n < row.size() && n < columns.size(); ++n) {
      // The subtraction cannot wrap round, since the first pass made widths[n] at least as wide as
      // this cell.
      std::string blanks(widths[n] - TextWidth(row[n]), ' ');
      if (n > 0) line.append(kGap, ' ');
      line += columns[n].right ? blanks + row[n] : row[n] + blanks;
    }
    // For a line of blanks alone the search gives npos, and npos + 1 is 0, so the whole line is
    // erased, indent included.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string RenderColumns(const std::vector<TextColumn>& columns,
                          const std::vector<std::vector<std::string>>& rows,
                          const std::string& indent) {
  std::string out;
  for (const std::string& line : ColumnLines(columns, rows, indent)) out += line + "\n";
  return out;
}

std::string WrapText(std::string_view text, std::size_t width, const std::string& first,
                     const std::string& indent) {
  std::string out, line = first;
  std::size_t used = TextWidth(first);
  bool empty = true;  // no word on the line yet
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    std::size_t size = TextWidth(word);
    // The 1 is the blank before the word. Without the test of `empty`, a word wider than the line
    // would first push out a line holding only the indent.
    if (!empty && used + 1 + size > width) {
      out += line + "\n";
      line = indent;
      used = TextWidth(indent);
      empty = true;
    }
    if (!empty) {
      line += ' ';
      ++used;
    }
    line += word;
    used += size;
    empty = false;
    at = end;
  }
  return out + line + "\n";
}

}  // namespace zmk
