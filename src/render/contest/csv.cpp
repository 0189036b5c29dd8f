#include "render/contest/csv.h"

#include <vector>

#include "cross/standings.h"
#include "render/contest/text.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

// A cell of text from a log.
std::string TextCell(std::string_view text) {
  std::string shown = ShowName(text);
  if (!shown.empty() &&
      std::string_view("=+-@").find(shown[0]) != std::string_view::npos) {
    shown.insert(0, "'");
  }
  return shown;
}

std::string Quoted(const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) {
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

std::vector<std::string> LogCells(const CrossContest& contest, std::uint32_t index) {
  const CrossLog& log = contest.logs[index];
  const LogResult& r = contest.result.logs[index];
  const CrossGroup& group = contest.result.groups[r.group];
  std::vector<std::string> cells = {
      group.weekend == 0 ? "" : DayText(group.weekend),
      TextCell(group.band),
      r.ranked ? std::to_string(r.rank) : "",
      TextCell(log.call),
      TextCell(log.locator),
      TextCell(r.section),
      log.claimed_contacts < 0 ? "" : std::to_string(log.claimed_contacts),
      std::to_string(log.claimed_score),
      TextCell(DifferingTotalScore(log)),
      std::to_string(r.final_contacts),
      std::to_string(r.final_score),
      ReductionText(log.claimed_score, r.final_score)};
  if (r.best_dx_checked == kNoPartner) {
    cells.insert(cells.end(), {"", "", ""});
  } else {
    const CrossLine& line = log.lines[r.best_dx_checked];
    cells.insert(cells.end(), {TextCell(log.Call(line)), TextCell(log.Locator(line)),
                               std::to_string(r.lines[r.best_dx_checked].points)});
  }
  cells.insert(cells.end(),
               {std::to_string(r.errors), r.ranked ? "" : WhyNotRanked(contest, index),
                TextCell(log.name)});
  return cells;
}

}  // namespace

std::string RenderResultsCsv(const CrossContest& contest) {
  std::string out = Row(
      {"weekend", "band", "rank", "call", "locator", "section", "claimed_contacts",
       "claimed_score", "ctosc_differing", "final_contacts", "final_score", "reduction_percent",
       "best_dx_call", "best_dx_locator", "best_dx_km", "errors", "not_ranked", "file"});
  for (std::uint32_t group = 0; group < contest.result.groups.size(); ++group) {
    for (const Standing& section : RankedSections(contest, group)) {
      for (std::uint32_t log : section.logs) out += Row(LogCells(contest, log));
    }
    for (std::uint32_t log : UnrankedLogs(contest, group))
      out += Row(LogCells(contest, log));
  }
  return out;
}

}  // namespace zmk
