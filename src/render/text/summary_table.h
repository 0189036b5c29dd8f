// The table that ends the text report of several data files: one line per
// file with its station and its totals, within 80 columns.
#ifndef ZMK_RENDER_TEXT_SUMMARY_TABLE_H_
#define ZMK_RENDER_TEXT_SUMMARY_TABLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "explain/log_report.h"
#include "text/shown_text.h"

namespace zmk {

// One file's line, its texts ready to show.
struct SummaryRow {
  std::string file;  // the base name
  std::string call;
  std::string band;  // the band letter, or "-"
  std::int64_t contacts = 0;
  std::int64_t written = 0;
  std::int64_t duplicates = 0;
  std::int64_t claimed_points = 0;
  std::int64_t iaru_points = 0;
  std::int64_t squares = 0;
  std::int64_t findings = 0;
};

SummaryRow SummarizeReport(const Cp437Table& cp437, const LogReport& report);

// The table, UTF-8, ending with an empty line. Names longer than their
// column are cut with "…": a file's base name at 16 characters, a call where
// the line would pass 80 columns.
std::string RenderSummaryTable(const std::vector<SummaryRow>& rows);

}  // namespace zmk

#endif  // ZMK_RENDER_TEXT_SUMMARY_TABLE_H_
