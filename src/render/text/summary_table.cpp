/*
 * Turns log reports into the closing table in two steps: SummarizeReport reduces one report to a
 * row of shown texts and counts, and RenderSummaryTable lays out all the rows together. The layout
 * passes over the rows twice, first to find the column widths and then to print, so no line can be
 * built before the last row has been measured. Texts are measured with TextWidth rather than by
 * bytes, because they are UTF-8.
 */
#include "render/text/summary_table.h"

#include <algorithm>
#include <array>

#include "text/columns.h"

namespace zmk {

namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kFileWidth = 16;

std::string PadRight(const std::string& text, std::size_t width) {
  // The min keeps the unsigned subtraction from wrapping: a text wider than the column gets no
  // blanks, and it is not cut here.
  return text + std::string(width - std::min(width, TextWidth(text)), ' ');
}

std::string PadLeft(const std::string& text, std::size_t width) {
  return std::string(width - std::min(width, TextWidth(text)), ' ') + text;
}

constexpr std::size_t kNumbers = 7;
// The headings pair with the values of Numbers by position, so both lists must keep the same
// order.
constexpr std::array<const char*, kNumbers> kNumberHeads = {
    "QSOs", "wrtn", "dupe", "claimed", "IARU", "sqrs", "find"};

std::array<std::string, kNumbers> Numbers(const SummaryRow& row) {
  return {std::to_string(row.contacts),       std::to_string(row.written),
          std::to_string(row.duplicates),     std::to_string(row.claimed_points),
          std::to_string(row.iaru_points),    std::to_string(row.squares),
          std::to_string(row.findings)};
}

}  // namespace

SummaryRow SummarizeReport(const Cp437Table& cp437, const LogReport& report) {
  SummaryRow row;
  std::string name = ShowName(report.file);
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  row.file = name.substr(name.find_last_of('/') + 1);
  row.call = ShowText(cp437, report.rules.OWNCALL);
  row.band = report.band_letter != '\0' ? std::string(1, report.band_letter) : "-";
  const Totals& t = report.totals;
  row.contacts = t.contacts;
  row.written = t.written;
  row.duplicates = t.duplicates;
  row.claimed_points = t.claimed_points;
  row.iaru_points = t.iaru_points;
  row.squares = t.new_squares;
  row.findings = static_cast<std::int64_t>(report.findings.size());
  return row;
}

std::string RenderSummaryTable(const std::vector<SummaryRow>& rows) {
  std::size_t file_width = 4;
  std::size_t call_width = 4;
  std::array<std::size_t, kNumbers> widths{};
  for (std::size_t n = 0; n < kNumbers; ++n) widths[n] = TextWidth(kNumberHeads[n]);
  for (const SummaryRow& row : rows) {
    file_width = std::max(file_width, std::min(kFileWidth, TextWidth(row.file)));
    call_width = std::max(call_width, TextWidth(row.call));
    std::array<std::string, kNumbers> numbers = Numbers(row);
    for (std::size_t n = 0; n < kNumbers; ++n) {
      widths[n] = std::max(widths[n], numbers[n].size());
    }
  }
  // Two blanks of indent, one before the call and the band, two before
  // each number, or one where two would pass the line's width.
  std::size_t fixed = 2 + file_width + 1 + 1 + 4;
  for (std::size_t width : widths) fixed += width;
  // With a file column of 16, numbers 38 wide and a call of 14, fixed is 62 and 62 + 14 + 14 = 90
  // passes 80. The gap is then 1, fixed becomes 69, and the call is cut to 11.
  std::size_t gap = fixed + 2 * kNumbers + call_width <= kLineWidth ? 2 : 1;
  fixed += gap * kNumbers;
  // Comparing before subtracting keeps the unsigned difference from wrapping when the other
  // columns alone fill the line; the call then keeps one character.
  if (fixed + call_width > kLineWidth) call_width = kLineWidth > fixed ? kLineWidth - fixed : 1;

  auto line = [&](const std::string& file, const std::string& call, const std::string& band,
                  const std::array<std::string, kNumbers>& numbers) {
    std::string text = "  " + PadRight(CutText(file, file_width), file_width) + " " +
                       PadRight(CutText(call, call_width), call_width) + " " +
                       PadLeft(band, 4);
    for (std::size_t n = 0; n < kNumbers; ++n) {
      text += std::string(gap, ' ') + PadLeft(numbers[n], widths[n]);
    }
    return text + "\n";
  };
  std::array<std::string, kNumbers> heads;
  for (std::size_t n = 0; n < kNumbers; ++n) heads[n] = kNumberHeads[n];
  std::string out = "Summary\n" + line("file", "call", "band", heads);
  for (const SummaryRow& row : rows) out += line(row.file, row.call, row.band, Numbers(row));
  out +=
      "  QSOs: contacts read; wrtn: written to ZMK.LOG; dupe: duplicates; claimed,\n"
      "  IARU: points; sqrs: new squares; find: findings\n\n";
  return out;
}

}  // namespace zmk
