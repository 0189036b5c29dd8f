/*
 * Builds the display order of a group's logs from a finished cross-check, which it only reads.
 * Logs are handled as indices that are valid in both contest.logs and contest.result.logs, so a
 * name comes from the first and a rank or verdict from the second. Ranked logs are gathered by
 * section and the rest listed apart, both ordered through SortByCall.
 */
#include "cross/standings.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "text/ascii.h"

namespace zmk {

namespace {

// "single" first, "multi" second, the others after them by name.
std::tuple<int, std::string> SectionOrder(const std::string& section) {
  // Tuples compare their number first, so the name decides only between two sections that both
  // have 2.
  if (section == "single") return {0, ""};
  if (section == "multi") return {1, ""};
  return {2, section};
}

}  // namespace

bool SectionBefore(const std::string& a, const std::string& b) {
  return SectionOrder(a) < SectionOrder(b);
}

namespace {

void SortByCall(const CrossContest& contest, std::vector<std::uint32_t>& logs) {
  std::sort(logs.begin(), logs.end(), [&](std::uint32_t a, std::uint32_t b) {
    // std::tie compares references, so no string is copied; the file name separates two logs of
    // one call.
    return std::tie(contest.logs[a].call, contest.logs[a].file) <
           std::tie(contest.logs[b].call, contest.logs[b].file);
  });
}

}  // namespace

std::vector<Standing> RankedSections(const CrossContest& contest, std::uint32_t group) {
  std::vector<Standing> sections;
  for (std::uint32_t log : contest.result.groups[group].logs) {
    const LogResult& r = contest.result.logs[log];
    if (!r.ranked) continue;
    auto found = std::find_if(sections.begin(), sections.end(),
                              [&](const Standing& s) { return s.section == r.section; });
    // A section is created by its first ranked log, so none is ever empty; insert returns a fresh
    // iterator, as growth may invalidate the old one.
    if (found == sections.end()) found = sections.insert(sections.end(), {r.section, {}});
    found->logs.push_back(log);
  }
  std::sort(sections.begin(), sections.end(), [](const Standing& a, const Standing& b) {
    return SectionBefore(a.section, b.section);
  });
  for (Standing& s : sections) {
    SortByCall(contest, s.logs);
    // Must follow the sort by call and be stable: logs of equal rank then keep their call order.
    // Ranks 2, 1, 2 for calls A, B, C give B, A, C.
    std::stable_sort(s.logs.begin(), s.logs.end(), [&](std::uint32_t a, std::uint32_t b) {
      return contest.result.logs[a].rank < contest.result.logs[b].rank;
    });
  }
  return sections;
}

std::vector<std::uint32_t> UnrankedLogs(const CrossContest& contest, std::uint32_t group) {
  const CrossGroup& g = contest.result.groups[group];
  std::vector<std::uint32_t> matched;
  for (std::uint32_t log : g.logs) {
    if (!contest.result.logs[log].ranked) matched.push_back(log);
  }
  // A copy, since the group is const and its own order stays as it is.
  std::vector<std::uint32_t> aside = g.set_aside;
  SortByCall(contest, matched);
  SortByCall(contest, aside);
  matched.insert(matched.end(), aside.begin(), aside.end());
  return matched;
}

std::string ContestNameOf(const CrossContest& contest, std::uint32_t group) {
  if (!contest.options.contest.empty()) return contest.options.contest;
  const CrossGroup& g = contest.result.groups[group];
  bool any_ranked = std::any_of(g.logs.begin(), g.logs.end(), [&](std::uint32_t log) {
    return contest.result.logs[log].ranked;
  });
  std::map<std::string, int> named;
  for (std::uint32_t log : g.logs) {
    // Once one log is ranked, the unranked ones lose their vote; with none ranked, all matched
    // logs vote.
    if (any_ranked && !contest.result.logs[log].ranked) continue;
    std::string name(ascii::Trim(contest.logs[log].contest));
    if (!name.empty()) ++named[name];
  }
  std::string best;
  int most = 0;
  for (const auto& [name, count] : named) {  // in byte order: the first wins a tie
    if (count > most) {
      best = name;
      most = count;
    }
  }
  return best;
}

std::int64_t LostContacts(const CrossContest& contest, std::uint32_t log) {
  const CrossLog& l = contest.logs[log];
  const LogResult& r = contest.result.logs[log];
  std::int64_t lost = 0;
  for (std::uint32_t i = 0; i < l.lines.size(); ++i) {
    // The verdicts are read by the line's own index, so r.lines must be at least as long as
    // l.lines.
    if (!l.lines[i].marked_d && r.lines[i].points == 0) ++lost;
  }
  return lost;
}

}  // namespace zmk
