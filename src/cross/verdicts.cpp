// What a group's pairing leads to: the probable busts and their
// witnesses, who erred in time, the swapped serial columns of a log, its
// clock, every line's status, the points (one contact per station scores)
// and each log's totals, log by log on the group's threads.
// Tested in check_test.cpp and by the golden files of
// render/contest/outputs_test.cpp.
#include <algorithm>
#include <cstdlib>

#include "cross/group.h"
#include "cross/station_table.h"
#include "iaru/rules.h"
#include "platform/parallel_for.h"

namespace zmk {

namespace {

constexpr int kLeastSwappedPairs = 2;
// A clock is found off when at least so many pairs lie within kClockSpread
// minutes of the median of its pairs, and the median is kLeastClockOffset
// minutes or more from 0; pairs further apart than a weekend's two days
// tell a wrong date, not a clock.
constexpr int kLeastClockPairs = 5;
constexpr std::int32_t kClockSpread = 2;
constexpr std::int32_t kLeastClockOffset = 3;
constexpr std::int32_t kFarthestClockOffset = 2 * 24 * 60;
// An offset within so many minutes of a whole number of hours is probably
// a clock kept in local time.
constexpr std::int32_t kLocalTimeSpread = 2;

// Both lines of a pair carry the same two numbers, which differ: one of
// the logs wrote the other's number as sent and its own as received.
bool ShowsSwap(const CrossLine& a, const CrossLine& b) {
  return a.sent != kNoSerial && a.received != kNoSerial && a.sent != a.received &&
         a.sent == b.sent && a.received == b.received;
}

void FindSwappedColumns(GroupContext& g) {
  const std::vector<CrossLog>& logs = g.AllLogs();
  std::vector<int> showing(g.size()), pairs(g.size());
  ParallelFor(g.starter(), g.size(), g.threads(), [&](std::size_t p) {
    const CrossLog& log = g.Log(p);
    int paired = 0, shown = 0;  // counted here: the neighbours' counts share a cache line
    for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
      const LineVerdict& v = g.Verdict(p, i);
      if (v.partner_log == kNoPartner) continue;
      ++paired;
      shown += ShowsSwap(log.lines[i], logs[v.partner_log].lines[v.partner_line]);
    }
    pairs[p] = paired;
    showing[p] = shown;
  });
  std::vector<bool> flagged(g.size());
  for (std::uint32_t p = 0; p < g.size(); ++p) {
    flagged[p] = showing[p] >= kLeastSwappedPairs && 2 * showing[p] >= pairs[p];
    if (!flagged[p]) continue;
    g.Result(p).findings.push_back(
        {"swapped_serials",
         "the serial number columns look swapped: in " + std::to_string(showing[p]) + " of its " +
             std::to_string(pairs[p]) +
             " pairs both lines carry the same two numbers; the serial errors of those pairs "
             "are charged to this log alone"});
  }
  for (std::uint32_t p = 0; p < g.size(); ++p) {
    if (!flagged[p]) continue;
    const CrossLog& log = g.Log(p);
    for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
      LineVerdict& v = g.Verdict(p, i);
      if (v.partner_log == kNoPartner) continue;
      const CrossLine& b = logs[v.partner_log].lines[v.partner_line];
      if (!ShowsSwap(log.lines[i], b)) continue;
      LineVerdict& w = g.Verdict(static_cast<std::size_t>(g.PlaceOf(logs[v.partner_log].station)),
                                 v.partner_line);
      bool other_flagged = flagged[static_cast<std::size_t>(g.PlaceOf(logs[v.partner_log].station))];
      if (other_flagged) continue;
      v.charged_here |= kClassSerial;
      w.charged_there |= kClassSerial;
      v.charged_there &= static_cast<std::uint8_t>(~kClassSerial);
      w.charged_here &= static_cast<std::uint8_t>(~kClassSerial);
      v.notes |= kNoteSwapped;
      w.notes |= kNoteSwapped;
    }
  }
}

// A station the log names in more lines than a contest holds.
void FindCrowdedStations(GroupContext& g, std::uint32_t p) {
  const CrossLog& log = g.Log(p);
  for (const GroupContext::Crowded& crowded : g.CrowdedStations(p)) {
    g.Result(p).findings.push_back(
        {"one_station_often",
         std::to_string(crowded.lines) + " lines name " +
             IaruStation(log.Call(log.lines[crowded.first])) + ", more than the " +
             std::to_string(kMostLinesNamingOneStation) +
             " a contest holds of one station: each is matched only against the " +
             std::to_string(kCandidatesPerLine) + " lines of the other log nearest to it"});
  }
}

// "+12": an offset with its sign.
std::string Signed(std::int32_t minutes) {
  return (minutes > 0 ? "+" : "") + std::to_string(minutes);
}

// The offset of a log's clock from the pairs of exact calls (rounds 1 and
// 3): this log's time minus the other's.
void FindClockOffset(GroupContext& g, std::uint32_t p) {
  std::vector<std::int32_t> dts;
  const CrossLog& log = g.Log(p);
  for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
    const LineVerdict& v = g.Verdict(p, i);
    if ((v.round == 1 || v.round == 3) && std::abs(v.dt) <= kFarthestClockOffset) {
      dts.push_back(v.dt);
    }
  }
  if (dts.empty()) return;
  std::sort(dts.begin(), dts.end());
  std::int32_t median = dts[dts.size() / 2];
  if (dts.size() % 2 == 0) median = (dts[dts.size() / 2 - 1] + median) / 2;
  auto near = [&](std::int32_t dt) { return std::abs(dt - median) <= kClockSpread; };
  const auto resting = std::count_if(dts.begin(), dts.end(), near);
  if (std::abs(median) < kLeastClockOffset || resting < kLeastClockPairs) return;
  LogResult& result = g.Result(p);
  result.clock_offset = median;
  for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
    LineVerdict& v = g.Verdict(p, i);
    if ((v.round == 1 || v.round == 3) && near(v.dt)) v.notes |= kNoteClock;
  }
  const std::int32_t hours = (median + (median > 0 ? 30 : -30)) / 60;
  std::string local;
  if (hours != 0 && std::abs(median - 60 * hours) <= kLocalTimeSpread) {
    result.clock_hours = hours;
    local = ", probably kept in local time (UTC" + Signed(hours) + ")";
  }
  result.findings.push_back(
      {"clock_offset", "the clock seems off by " + Signed(median) + " minutes" + local +
                           ": the median of this log's time minus the other's over " +
                           std::to_string(dts.size()) + " pairs of exact calls, " +
                           std::to_string(resting) + " of them within " +
                           std::to_string(kClockSpread) + " minutes of it; not applied"});
}

CrossStatus UnpairedStatus(GroupContext& g, std::uint32_t p, const CrossLine& line,
                           const std::vector<std::uint32_t>& paired_with, LineVerdict& v) {
  long q = g.PlaceOf(line.station);
  // A line after the last record of a log cut short: the log may have held
  // it, so it is judged as with a station that sent no log.
  // (A probable bust's witness stays the line the bust was not paired with.)
  if (q >= 0 && (v.notes & kNoteWitness) == 0 && g.Log(static_cast<std::size_t>(q)).cut_short &&
      line.minute > g.Log(static_cast<std::size_t>(q)).last_minute) {
    v.notes |= kNoteCutShort;
    q = -1;
  }
  if (q >= 0 && static_cast<std::uint32_t>(q) != p) {
    bool repeat =
        std::binary_search(paired_with.begin(), paired_with.end(), static_cast<std::uint32_t>(q)) ||
        line.marked_d;
    return repeat ? CrossStatus::kDuplicate : CrossStatus::kNil;
  }
  if ((v.notes & kNoteWitness) != 0) return CrossStatus::kBusted;
  v.unique = g.OtherLogsNaming(line.station) == 0;
  return CrossStatus::kNoLog;
}

void SetStatuses(GroupContext& g, std::uint32_t p) {
  const CrossLog& log = g.Log(p);
  // The places of the logs of the group that a paired line of this log
  // names, sorted.
  std::vector<std::uint32_t> paired_with;
  for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
    long q = g.PlaceOf(log.lines[i].station);
    if (q >= 0 && g.Paired(p, i)) paired_with.push_back(static_cast<std::uint32_t>(q));
  }
  std::sort(paired_with.begin(), paired_with.end());
  paired_with.erase(std::unique(paired_with.begin(), paired_with.end()), paired_with.end());
  for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
    const CrossLine& line = log.lines[i];
    LineVerdict& v = g.Verdict(p, i);
    if (!line.valid()) {
      v.status = CrossStatus::kInvalid;
    } else if (v.partner_log != kNoPartner) {
      v.status = v.charged_here == 0 ? CrossStatus::kConfirmed : CrossStatus::kError;
      ++g.Result(p).checked;
      if ((v.charged_here & kClassCall) != 0) {
        // A wrong call that other logs name too may be a real station.
        std::uint32_t named_by = g.OtherLogsNaming(line.station);
        if (named_by > 0) {
          v.notes |= kNoteJudgeByHand;
          g.Result(p).links[i].named_by = named_by;
        }
      }
    } else {
      v.status = UnpairedStatus(g, p, line, paired_with, v);
    }
  }
}

bool Counts(const CrossOptions& options, const LineVerdict& v) {
  switch (v.status) {
    case CrossStatus::kConfirmed:
      return !options.penalty_both || v.charged_there == 0;
    case CrossStatus::kNoLog:
      return !(v.unique && options.remove_unique);
    case CrossStatus::kBusted:
      return !options.remove_busted;
    default:
      return false;
  }
}

// The points: each line that counts scores the distance, the first of each
// station in log order; the others of that station score 0, and so does
// every line outside the contest period.
void Score(GroupContext& g, std::uint32_t p) {
  const CrossLog& log = g.Log(p);
  const CrossOptions& options = g.options();
  LogResult& result = g.Result(p);
  StationTable scored;  // by station, its line that scored
  const DistanceFrom own(log.locator);
  for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
    const CrossLine& line = log.lines[i];
    LineVerdict& v = g.Verdict(p, i);
    v.counts = Counts(options, v);
    bool outside =
        line.valid() && ((options.period_start && line.minute < *options.period_start) ||
                         (options.period_end && line.minute >= *options.period_end));
    if (outside) v.notes |= kNotePeriod;
    if (!v.counts || outside) continue;
    if (!scored.Insert(line.station, i)) {
      v.notes |= kNoteRepeat;
      result.links[i].repeats = scored.Find(line.station, 0);
      continue;
    }
    v.points = IaruPoints(own, log.Locator(line));
    ++result.final_contacts;
    result.final_score += v.points;
  }
}

}  // namespace

void JudgeLines(GroupContext& group) {
  FindWitnesses(group);
  ChargeTimeErrors(group);
  FindSwappedColumns(group);
  // Each log's job writes that log's verdicts and result alone.
  ParallelFor(group.starter(), group.size(), group.threads(), [&](std::size_t place) {
    auto p = static_cast<std::uint32_t>(place);
    FindCrowdedStations(group, p);
    FindClockOffset(group, p);
    SetStatuses(group, p);
    Score(group, p);
  });
}

}  // namespace zmk
