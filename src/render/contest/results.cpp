#include "render/contest/results.h"

#include <vector>

#include "cross/standings.h"
#include "render/contest/text.h"
#include "text/columns.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

constexpr std::size_t kCallWidth = 12;
constexpr std::size_t kTotalScoreWidth = 8;
constexpr std::size_t kLocatorWidth = 8;

// rank, call, locator; claimed QSOs and score; final QSOs and score;
// reduction; best DX call, locator, km; errors.
std::vector<TextColumn> RankedColumns() {
  return {{true, 0},  {false, kCallWidth}, {false, 0},          {true, 0},
          {true, 0},  {true, 0},           {true, 0},           {true, 0},
          {false, kCallWidth}, {false, kLocatorWidth}, {true, 0}, {true, 0}};
}

// The claimed score, and CToSc in brackets where it says another.
std::string ClaimedScore(const CrossLog& log) {
  std::string score = std::to_string(log.claimed_score);
  std::string total = DifferingTotalScore(log);
  if (total.empty()) return score;
  return score + " (" + CutText(ShowName(total), kTotalScoreWidth) + ")";
}

std::vector<std::string> RankedRow(const CrossContest& contest, std::uint32_t index) {
  const CrossLog& log = contest.logs[index];
  const LogResult& r = contest.result.logs[index];
  std::string reduction = ReductionText(log.claimed_score, r.final_score);
  std::vector<std::string> row = {
      std::to_string(r.rank),
      ShowName(log.call),
      ShowName(log.locator),
      log.claimed_contacts < 0 ? "-" : std::to_string(log.claimed_contacts),
      ClaimedScore(log),
      std::to_string(r.final_contacts),
      std::to_string(r.final_score),
      reduction.empty() ? "-" : reduction};
  if (r.best_dx_checked == kNoPartner) {
    row.insert(row.end(), {"-", "", ""});
  } else {
    const CrossLine& line = log.lines[r.best_dx_checked];
    row.insert(row.end(), {ShowName(log.Call(line)), ShowName(log.Locator(line)),
                           std::to_string(r.lines[r.best_dx_checked].points)});
  }
  row.push_back(std::to_string(r.errors));
  return row;
}

std::string SectionHeading(const std::string& section) {
  return section.empty() ? "No section (PSect empty)" : "Section " + ShowName(section);
}

// The sections one after another, each under its heading and the heads of
// the columns, which are as wide in every section.
std::string Sections(const CrossContest& contest, const std::vector<Standing>& sections) {
  const std::vector<std::vector<std::string>> heads = {
      {"", "", "", "claimed", "", "final", "", "", "best DX"},
      {"rank", "call", "locator", "QSOs", "score", "QSOs", "score", "red %", "call", "locator",
       "km", "errors"}};
  std::vector<std::vector<std::string>> rows;
  for (const Standing& section : sections) {
    rows.insert(rows.end(), heads.begin(), heads.end());
    for (std::uint32_t index : section.logs) rows.push_back(RankedRow(contest, index));
  }
  std::vector<std::string> lines = ColumnLines(RankedColumns(), rows, "  ");
  std::string out;
  std::size_t at = 0;
  for (const Standing& section : sections) {
    out += SectionHeading(section.section) + "\n";
    for (std::size_t n = 0; n < heads.size() + section.logs.size(); ++n) out += lines[at++] + "\n";
    out += "\n";
  }
  return out;
}

std::string NotRanked(const CrossContest& contest, std::uint32_t group) {
  std::vector<std::vector<std::string>> rows;
  for (std::uint32_t index : UnrankedLogs(contest, group)) {
    const CrossLog& log = contest.logs[index];
    rows.push_back({ShowName(log.call), ShowName(log.locator), ShowName(log.name),
                    WhyNotRanked(contest, index)});
  }
  if (rows.empty()) return {};
  std::vector<TextColumn> columns = {{false, kCallWidth}, {}, {}, {}};
  return "Not ranked\n" + RenderColumns(columns, rows, "  ") + "\n";
}

}  // namespace

std::string RenderResultsTable(const CrossContest& contest, std::uint32_t group) {
  std::string out = "Results: " + GroupTitle(contest.result.groups[group]) + "\n\n";
  std::vector<Standing> sections = RankedSections(contest, group);
  out += sections.empty() ? "No log ranked\n\n" : Sections(contest, sections);
  out += NotRanked(contest, group);
  out +=
      "  QSOs, score: claimed, and what counts after the check; a score in brackets: CToSc,\n"
      "  where it differs; red %: the share of the claimed score taken off; best DX: the\n"
      "  contact of the most points, km; errors: lines with an error charged to the log\n\n";
  return out;
}

}  // namespace zmk
