/*
 * Lays out the results of one group as plain text. RenderResultsTable gets the rows once from
 * ResultsOf and passes them to a function for each block, from the title to the logs not ranked,
 * with a legend at the end. A block brings its own heading and closing empty line, and an optional
 * one is an empty string when it has nothing to show, so the blocks can simply be joined. Calls,
 * locators and names pass through ShowName before they are measured or wrapped.
 */
#include "render/contest/results.h"

#include <vector>

#include "render/contest/result_rows.h"
#include "render/contest/text.h"
#include "text/columns.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

constexpr std::size_t kWidth = 80;
constexpr std::size_t kCallWidth = 12;
constexpr std::size_t kLocatorWidth = 8;
constexpr std::size_t kWhyWidth = 40;

std::string Prose(const std::string& text) {
  return WrapText(text, kWidth, "  ", "    ");
}

// A reduction as the table shows it: a gain with its "+".
std::string Reduction(const ResultRow& row) {
  if (row.reduction.empty()) return "-";
  // The row holds the share taken off, so a leading minus means that the score grew: "-2.5" is
  // shown as "+2.5", while "2.5" stays as it is.
  return row.reduction[0] == '-' ? "+" + row.reduction.substr(1) : row.reduction;
}

// A negative value means nothing was claimed; a claim of 0 is still printed as "0".
std::string Claimed(std::int64_t value) {
  return value < 0 ? "-" : std::to_string(value);
}

// The sections one after another, each under its heading and the heads of
// the columns, which are as wide in every section.
std::string Sections(const GroupResults& results) {
  // The upper head stops after six cells: "claimed" stands over the first pair of QSOs and score,
  // "final" over the second.
  const std::vector<std::vector<std::string>> heads = {
      {"", "", "", "claimed", "", "final"},
      {"rank", "call", "locator", "QSOs", "score", "QSOs", "score", "red %", "lost",
       "errors"}};
  std::vector<std::vector<std::string>> rows;
  // All sections go into one list, heads included, so that a single ColumnLines call sets the
  // widths for the whole table.
  for (const ResultSection& section : results.sections) {
    rows.insert(rows.end(), heads.begin(), heads.end());
    for (const ResultRow& r : section.rows) {
      rows.push_back({std::to_string(r.rank), ShowName(r.call), ShowName(r.locator),
                      Claimed(r.claimed_contacts), std::to_string(r.claimed_score),
                      std::to_string(r.final_contacts), std::to_string(r.final_score),
                      Reduction(r), std::to_string(r.lost), std::to_string(r.errors)});
    }
  }
  // Matched by position with the ten cells of a row, so a new column needs a place in the heads,
  // in the rows and here.
  const std::vector<TextColumn> columns = {
      {true, 0}, {false, kCallWidth}, {false, kLocatorWidth},
      {true, 0}, {true, 0},           {true, 0},
      {true, 0}, {true, 0},           {true, 0},
      {true, 0}};
  std::vector<std::string> lines = ColumnLines(columns, rows, "  ");
  std::string out;
  std::size_t at = 0;
  for (const ResultSection& section : results.sections) {
    out += section.section.empty() ? "No section (PSect empty)\n"
                                   : "Section " + ShowName(section.section) + "\n";
    // `at` runs on from section to section, and each takes its two heads and its rows: a section
    // of three logs uses five lines. This counts on ColumnLines giving one line per row, in order.
    for (std::size_t n = 0; n < heads.size() + section.rows.size(); ++n) {
      out += lines[at++] + "\n";
    }
    out += "\n";
  }
  return out;
}

// Each ranked log's contact of the most points.
std::string BestDx(const GroupResults& results) {
  std::vector<std::vector<std::string>> rows = {{"call", "best DX", "locator", "km"}};
  for (const ResultSection& section : results.sections) {
    for (const ResultRow& r : section.rows) {
      if (!r.has_best_dx) continue;
      rows.push_back({ShowName(r.call), ShowName(r.best_dx_call),
                      ShowName(r.best_dx_locator), std::to_string(r.best_dx_km)});
    }
  }
  // The head is always in the list, so a size of one means that no ranked log has a best contact.
  if (rows.size() == 1) return {};
  const std::vector<TextColumn> columns = {
      {false, kCallWidth}, {false, kCallWidth}, {false, kLocatorWidth}, {true, 0}};
  return "Best DX\n" + RenderColumns(columns, rows, "  ") + "\n";
}

// The claimed totals (CToSc) that say another score than the claim counted.
std::string TotalScores(const GroupResults& results) {
  std::string out;
  for (const ResultSection& section : results.sections) {
    for (const ResultRow& r : section.rows) {
      // The row carries this text only where it disagrees with the claimed score, so an empty one
      // needs no remark.
      if (r.total_score.empty()) continue;
      out += Prose(ShowName(r.call) + " claims CToSc " +
                   CutText(ShowName(r.total_score), 20) + " against a claimed score of " +
                   std::to_string(r.claimed_score));
    }
  }
  return out.empty() ? out : "Claimed totals\n" + out + "\n";
}

std::string NotRanked(const GroupResults& results) {
  if (results.unranked.empty()) return {};
  std::vector<std::vector<std::string>> rows;
  for (const ResultRow& r : results.unranked) {
    rows.push_back(
        {ShowName(r.call), ShowName(r.locator), ShowName(r.name), r.not_ranked});
  }
  // The reason is a sentence rather than a value, so it gets the widest column, and the name is
  // held to 20 to leave room for it.
  std::vector<TextColumn> columns = {
      {false, kCallWidth}, {false, kLocatorWidth}, {false, 20}, {false, kWhyWidth}};
  return "Not ranked\n" + RenderColumns(columns, rows, "  ") + "\n";
}

std::string Title(const CrossContest& contest, const GroupResults& results,
                  std::uint32_t group) {
  // The comma belongs to the contest's name, so without a name the group's title follows "Results:
  // " directly.
  std::string named = results.contest.empty() ? "" : ShowName(results.contest) + ", ";
  return WrapText("Results: " + named + GroupTitle(contest.result.groups[group]), kWidth,
                  "", "  ") +
         Prose("Rules: " + RulesText(contest.options) + ".") + "\n";
}

// Explains the heads set in Sections, the "+" that Reduction writes and the Best DX block, so it
// has to change along with them.
constexpr const char* kLegend =
    "QSOs, score: what the log claimed, and what counts after the check. red %: the "
    "share of the claimed score taken off; with a +, a gain: the check counted more than "
    "the log claimed. lost: the lines the log claims that score nothing after the check. "
    "errors: the lines with an error charged to the log. Best DX: the contact of the "
    "most "
    "points, in km.";

}  // namespace

std::string RenderResultsTable(const CrossContest& contest, std::uint32_t group) {
  GroupResults results = ResultsOf(contest, group);
  std::string out = Title(contest, results, group);
  // With no section, BestDx and TotalScores come out empty too, as they read ranked rows alone;
  // NotRanked can still list the logs with their reasons.
  out += results.sections.empty() ? "No log ranked\n\n" : Sections(results);
  out += BestDx(results) + TotalScores(results) + NotRanked(results);
  return out + Prose(kLegend) + "\n";
}

}  // namespace zmk
