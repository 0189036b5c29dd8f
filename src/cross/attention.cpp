/*
 * Walks a checked contest and lists what a person should look at. NeedingAPerson takes the logs
 * group by group, and LogItems appends the entries on the whole log, then its findings, then its
 * lines. Entries are indices into the contest, so they hold only while its logs, findings and
 * lines keep their places.
 */
#include "cross/attention.h"

#include <algorithm>
#include <string_view>

namespace zmk {

namespace {

// The findings of the cross-check that ask for a look.
bool AsksForALook(const CrossFinding& finding) {
  // Matched as text against the codes the cross-check writes: a code changed on one side only
  // would drop its findings from the list.
  for (std::string_view code :
       {"clock_offset", "swapped_serials", "copy_set_aside", "one_station_often"}) {
    if (finding.code == code) return true;
  }
  return false;
}

// A copy set aside is left out here because its finding already lists it.
bool Unrankable(Unranked why) {
  return why == Unranked::kNoBand || why == Unranked::kNoCall ||
         why == Unranked::kNoRecords;
}

void LogItems(const CrossContest& contest, std::uint32_t log,
              std::vector<Attention>& out) {
  const LogResult& r = contest.result.logs[log];
  if (Unrankable(r.unranked)) out.push_back({AttentionKind::kNotRanked, log});
  if (contest.logs[log].cut_short) out.push_back({AttentionKind::kCutShort, log});
  for (std::uint32_t f = 0; f < r.findings.size(); ++f) {
    if (AsksForALook(r.findings[f]))
      out.push_back({AttentionKind::kFinding, log, kNoPartner, f});
  }
  for (std::uint32_t i = 0; i < r.lines.size(); ++i) {
    const LineVerdict& v = r.lines[i];
    // The notes are tested one by one, so a line can give several entries.
    if ((v.notes & kNoteJudgeByHand) != 0)
      out.push_back({AttentionKind::kJudgeByHand, log, i});
    if ((v.notes & kNoteWitness) != 0 && v.status != CrossStatus::kBusted) {
      out.push_back({AttentionKind::kWitness, log, i});
    }
    if ((v.notes & kNoteCutShort) != 0)
      out.push_back({AttentionKind::kAfterCutShort, log, i});
  }
}

}  // namespace

std::vector<Attention> NeedingAPerson(const CrossContest& contest) {
  std::vector<Attention> out;
  for (const CrossGroup& group : contest.result.groups) {
    // A copy, so that sorting leaves the group's own order alone. The set-aside logs must join it,
    // as the unrankable ones are there.
    std::vector<std::uint32_t> logs = group.logs;
    logs.insert(logs.end(), group.set_aside.begin(), group.set_aside.end());
    std::sort(logs.begin(), logs.end(), [&](std::uint32_t a, std::uint32_t b) {
      return contest.logs[a].name < contest.logs[b].name;
    });
    for (std::uint32_t log : logs) LogItems(contest, log, out);
  }
  return out;
}

}  // namespace zmk
