// Aligned columns of UTF-8 text for the reports people read: each column
// as wide as its widest cell, counted in characters; numbers to the right,
// texts to the left; a cell longer than its column allows cut with "…";
// and prose wrapped to a width.
#ifndef ZMK_TEXT_COLUMNS_H_
#define ZMK_TEXT_COLUMNS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zmk {

struct TextColumn {
  bool right = false;    // aligned to the right, as numbers are
  std::size_t most = 0;  // the most characters a cell keeps; 0: all
};

// The characters of a UTF-8 text.
std::size_t TextWidth(std::string_view text);

// `text` in at most `width` characters, cut with "…".
std::string CutText(const std::string& text, std::size_t width);

// The rows, a line each (without its line end) after `indent`, the cells
// two blanks apart and no blanks at the end of a line. A row may have
// fewer cells than columns.
std::vector<std::string> ColumnLines(const std::vector<TextColumn>& columns,
                                     const std::vector<std::vector<std::string>>& rows,
                                     const std::string& indent);

// The same lines, each ended with "\n".
std::string RenderColumns(const std::vector<TextColumn>& columns,
                          const std::vector<std::vector<std::string>>& rows,
                          const std::string& indent);

// The prose `text` wrapped to lines of at most `width` characters (where
// its words allow: a longer word stands on a line of its own, never cut),
// the first line after `first`, the others after `indent`, each ended
// with "\n". Blanks between words are kept as one.
std::string WrapText(std::string_view text, std::size_t width, const std::string& first,
                     const std::string& indent);

}  // namespace zmk

#endif  // ZMK_TEXT_COLUMNS_H_
