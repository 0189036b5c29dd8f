/*
 * Writes a header row and then a row for each log that ResultsOf lists, group by group. LogCells
 * turns a result into cells, TextCell makes text from logs fit to show, and Row quotes and joins
 * the cells. The header and LogCells are tied by position alone: a column added to one must be
 * added to the other at the same place.
 */
#include "render/contest/csv.h"

#include <vector>

#include "render/contest/result_rows.h"
#include "render/contest/text.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

// A cell of text from a log.
std::string TextCell(std::string_view text) {
  std::string shown = ShowName(text);
  // Tested on the shown text, since that is what lands in the cell: "=A1" becomes "'=A1". Numbers
  // do not pass through here, so a negative one would stay a number.
  if (!shown.empty() &&
      std::string_view("=+-@").find(shown[0]) != std::string_view::npos) {
    shown.insert(0, "'");
  }
  return shown;
}

std::string Quoted(const std::string& cell) {
  // Most cells need no quotes; a comma, a quote or a line break would otherwise split the cell or
  // the row.
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) {
    // A quote inside a quoted cell is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string Row(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t n = 0; n < cells.size(); ++n) out += (n ? "," : "") + Quoted(cells[n]);
  return out + "\r\n";
}

std::string Number(std::int64_t value) {
  // A negative value means that no number is known, and leaves the cell empty rather than showing
  // 0.
  return value < 0 ? "" : std::to_string(value);
}

std::vector<std::string> LogCells(const CrossContest& contest, const ResultRow& r) {
  const CrossGroup& group = contest.result.groups[contest.result.logs[r.log].group];
  // Weekend 0 and rank 0 mean "none" and give empty cells.
  std::vector<std::string> cells = {group.weekend == 0 ? "" : DayText(group.weekend),
                                    TextCell(group.band),
                                    r.rank == 0 ? "" : std::to_string(r.rank),
                                    TextCell(r.call),
                                    TextCell(r.locator),
                                    TextCell(r.section),
                                    Number(r.claimed_contacts),
                                    std::to_string(r.claimed_score),
                                    TextCell(r.total_score),
                                    std::to_string(r.final_contacts),
                                    std::to_string(r.final_score),
                                    r.reduction};
  if (r.has_best_dx) {
    cells.insert(cells.end(), {TextCell(r.best_dx_call), TextCell(r.best_dx_locator),
                               std::to_string(r.best_dx_km)});
  } else {
    // Three empty cells hold the place of the best contact, so that the error count stays in
    // column 16.
    cells.insert(cells.end(), {"", "", ""});
  }
  cells.insert(cells.end(), {std::to_string(r.errors), std::to_string(r.lost),
                             r.not_ranked, TextCell(r.name)});
  return cells;
}

}  // namespace

std::string RenderResultsCsv(const CrossContest& contest) {
  std::string out =
      Row({"weekend", "band", "rank", "call", "locator", "section", "claimed_contacts",
           "claimed_score", "ctosc_differing", "final_contacts", "final_score",
           "reduction_percent", "best_dx_call", "best_dx_locator", "best_dx_km", "errors",
           "lost", "not_ranked", "file"});
  for (std::uint32_t group = 0; group < contest.result.groups.size(); ++group) {
    // A ranked log comes from its section and the others from `unranked`; the empty rank cell and
    // the not_ranked column tell them apart.
    GroupResults results = ResultsOf(contest, group);
    for (const ResultSection& section : results.sections) {
      for (const ResultRow& row : section.rows) out += Row(LogCells(contest, row));
    }
    for (const ResultRow& row : results.unranked) out += Row(LogCells(contest, row));
  }
  return out;
}

}  // namespace zmk
