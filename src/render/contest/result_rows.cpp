/*
 * Builds one row per log from what the log claims and what the check decided. ResultsOf takes the
 * sections and their order from RankedSections and the remaining logs from UnrankedLogs; RowOf
 * fills the rows of both in the same way.
 */
#include "render/contest/result_rows.h"

#include "cross/standings.h"
#include "iaru/distance.h"
#include "render/contest/text.h"

namespace zmk {

namespace {

ResultRow RowOf(const CrossContest& contest, std::uint32_t index) {
  const CrossLog& log = contest.logs[index];
  const LogResult& r = contest.result.logs[index];
  ResultRow row;
  row.log = index;
  row.rank = r.ranked ? r.rank : 0;
  row.call = Capitals(log.call);
  row.locator = Capitals(log.locator);
  row.section = r.section;
  row.claimed_contacts = log.claimed_contacts;
  row.claimed_score = log.claimed_score;
  row.total_score = DifferingTotalScore(log);
  row.final_contacts = r.final_contacts;
  row.final_score = r.final_score;
  row.reduction = ReductionText(log.claimed_score, r.final_score);
  row.lost = LostContacts(contest, index);
  row.errors = r.errors;
  // best_dx_checked is a line index, with kNoPartner for none. The distance shown is the line's
  // points after the check, not a value worked out anew.
  if (r.best_dx_checked != kNoPartner) {
    const CrossLine& line = log.lines[r.best_dx_checked];
    row.has_best_dx = true;
    row.best_dx_call = Capitals(log.Call(line));
    row.best_dx_locator = Capitals(log.Locator(line));
    row.best_dx_km = r.lines[r.best_dx_checked].points;
  }
  if (!r.ranked) row.not_ranked = WhyNotRanked(contest, index);
  row.name = log.name;
  return row;
}

}  // namespace

GroupResults ResultsOf(const CrossContest& contest, std::uint32_t group) {
  GroupResults results;
  results.contest = ContestNameOf(contest, group);
  for (const Standing& s : RankedSections(contest, group)) {
    // The reference holds until the next emplace_back, which may move the sections, so it is used
    // within this round alone.
    ResultSection& section = results.sections.emplace_back();
    section.section = s.section;
    for (std::uint32_t log : s.logs) section.rows.push_back(RowOf(contest, log));
  }
  for (std::uint32_t log : UnrankedLogs(contest, group)) {
    results.unranked.push_back(RowOf(contest, log));
  }
  return results;
}

}  // namespace zmk
