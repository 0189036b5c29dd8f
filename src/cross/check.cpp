#include "cross/check.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <map>
#include <tuple>
#include <unordered_map>

#include "cross/group.h"
#include "iaru/distance.h"
#include "model/band.h"
#include "platform/ascii_case.h"
#include "platform/parallel_for.h"
#include "text/letter_case.h"

namespace zmk {

namespace {

// The weekend of most of a log's valid lines, the earliest on a tie; 0
// for a log without one.
std::int32_t WeekendOfLog(const CrossLog& log) {
  std::map<std::int32_t, int> days;
  for (const CrossLine& line : log.lines) {
    if (!line.valid()) continue;
    ++days[WeekendOfMinute(line.minute)];
  }
  std::int32_t best = log.first_date > 0 ? WeekendOf(log.first_date) : 0;
  int most = 0;
  for (const auto& [weekend, count] : days) {
    if (count > most) {
      best = weekend;
      most = count;
    }
  }
  return best;
}

// The band a log's group is known by: the band's name, or its PBand as
// spelt when it names no band ("no band" when there is none).
std::string BandOfLog(const CrossLog& log) {
  std::string name = BandName(log.band_letter);
  if (!name.empty()) return name;
  return log.band.empty() ? "no band" : log.band;
}

// Why a log cannot be ranked whatever its lines: no own call, no band, no
// records; kRanked when it can be.
Unranked Unrankable(const CrossLog& log) {
  if (log.station == 0) return Unranked::kNoCall;
  if (BandName(log.band_letter).empty()) return Unranked::kNoBand;
  if (log.lines.empty()) return Unranked::kNoRecords;
  return Unranked::kRanked;
}

// The logs of a group that cannot be ranked are set aside, so that their
// lines pair nothing.
void SetAsideUnrankable(const std::vector<CrossLog>& logs, CrossGroup& group,
                        std::vector<LogResult>& results) {
  auto unrankable = [&](std::uint32_t index) {
    Unranked why = Unrankable(logs[index]);
    if (why == Unranked::kRanked) return false;
    results[index].set_aside = true;
    results[index].unranked = why;
    group.set_aside.push_back(index);
    return true;
  };
  group.logs.erase(std::remove_if(group.logs.begin(), group.logs.end(), unrankable),
                   group.logs.end());
}

bool NamesBefore(const CrossLog& a, const CrossLog& b) {
  return std::tie(a.base_name, a.file) < std::tie(b.base_name, b.file);
}

// Each station's logs of a group: the one modified last is matched (then
// the one whose name sorts last), the others set aside. Logs without an
// own call name no station, so none is the copy of another.
void SetAsideCopies(const std::vector<CrossLog>& logs, CrossGroup& group,
                    std::vector<LogResult>& results) {
  std::unordered_map<StationKey, std::uint32_t> kept;
  std::vector<std::uint32_t> copies;
  for (std::uint32_t index : group.logs) {
    if (logs[index].station == 0) continue;
    auto [at, first] = kept.emplace(logs[index].station, index);
    if (first) continue;
    const CrossLog& a = logs[at->second];
    const CrossLog& b = logs[index];
    bool later = std::make_tuple(b.modified, b.base_name, b.file) >
                 std::make_tuple(a.modified, a.base_name, a.file);
    std::uint32_t aside = later ? at->second : index;
    if (later) at->second = index;
    copies.push_back(aside);
  }
  auto is_aside = [&](std::uint32_t index) {
    return std::find(copies.begin(), copies.end(), index) != copies.end();
  };
  group.logs.erase(std::remove_if(group.logs.begin(), group.logs.end(), is_aside),
                   group.logs.end());
  for (std::uint32_t index : copies) {
    const CrossLog& matched = logs[kept[logs[index].station]];
    results[index].set_aside = true;
    results[index].unranked = Unranked::kSetAside;
    results[index].newer = kept[logs[index].station];
    results[index].findings.push_back(
        {"copy_set_aside", "another log of " + logs[index].call +
                               " for this weekend and band (" + matched.name +
                               (matched.modified > logs[index].modified
                                    ? ") is newer"
                                    : ") has the same time, kept by name order") +
                               ": this one is set aside, neither matched nor scored"});
  }
  group.set_aside.insert(group.set_aside.end(), copies.begin(), copies.end());
}

// Where a log's band stands among the bands: by frequency, a band that
// names none after them all.
int BandOrder(const CrossLog& log) {
  char letter = log.band_letter;
  return letter >= 'A' && letter < 'A' + kBandCount ? letter - 'A' : kBandCount;
}

// The groups by weekend, then band by frequency.
std::vector<CrossGroup> FormGroups(const std::vector<CrossLog>& logs,
                                   std::vector<LogResult>& results) {
  std::map<std::tuple<std::int32_t, int, std::string>, std::vector<std::uint32_t>> by_key;
  for (std::uint32_t index = 0; index < logs.size(); ++index) {
    const CrossLog& log = logs[index];
    by_key[{WeekendOfLog(log), BandOrder(log), BandOfLog(log)}].push_back(index);
  }
  std::vector<CrossGroup> groups;
  for (auto& [key, members] : by_key) {
    CrossGroup group;
    group.weekend = std::get<0>(key);
    group.band = std::get<2>(key);
    group.logs = std::move(members);
    std::sort(group.logs.begin(), group.logs.end(), [&](std::uint32_t a, std::uint32_t b) {
      return NamesBefore(logs[a], logs[b]);
    });
    SetAsideUnrankable(logs, group, results);
    SetAsideCopies(logs, group, results);
    groups.push_back(std::move(group));
  }
  return groups;
}

// The groups on `threads` threads: each group on a share of them, the
// groups in turns when there are more groups than threads.
void MatchGroups(const std::vector<CrossLog>& logs, const CrossOptions& options,
                 ThreadStarter& starter, unsigned threads, const MatchedGroups& matched,
                 CrossResult& result) {
  const std::size_t groups = std::max<std::size_t>(1, result.groups.size());
  const auto each = static_cast<unsigned>(std::max<std::size_t>(1, threads / groups));
  std::atomic<std::size_t> done{0};
  ParallelFor(starter, result.groups.size(), threads, [&](std::size_t g) {
    GroupContext context(logs, result.groups[g], options, result.logs, starter, each);
    PairLines(context);
    JudgeLines(context);
    if (matched) matched(++done, result.groups.size());
  });
}

// The section a log is ranked in: single and multi operator told apart by
// the words SINGLE or SO and MULTI or MO, in any case; else PSect as given.
std::string SectionOf(const CrossLog& log) {
  std::string words = Capitals(log.section);
  for (char& c : words) {
    if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) c = ' ';
  }
  words = " " + words + " ";
  for (const char* word : {" SINGLE ", " SO "}) {
    if (words.find(word) != std::string::npos) return "single";
  }
  for (const char* word : {" MULTI ", " MO "}) {
    if (words.find(word) != std::string::npos) return "multi";
  }
  return log.section;
}

// Each ranked log's place in its group and section, by final score (equal
// scores share a rank); its errors and its best DX.
void Rank(const std::vector<CrossLog>& logs, CrossResult& result) {
  for (std::size_t index = 0; index < logs.size(); ++index) {
    LogResult& r = result.logs[index];
    r.section = SectionOf(logs[index]);
    for (std::uint32_t i = 0; i < r.lines.size(); ++i) {
      const LineVerdict& v = r.lines[i];
      r.errors += v.charged_here != 0;
      if (v.points > 0 && (r.best_dx_checked == kNoPartner || v.points > r.lines[r.best_dx_checked].points)) {
        r.best_dx_checked = i;
      }
    }
  }
  for (const CrossGroup& group : result.groups) {
    std::map<std::string, std::vector<std::uint32_t>> sections;
    for (std::uint32_t index : group.logs) {
      if (result.logs[index].ranked) sections[result.logs[index].section].push_back(index);
    }
    for (auto& [section, members] : sections) {
      std::sort(members.begin(), members.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::make_tuple(-result.logs[a].final_score, logs[a].call, logs[a].file) <
               std::make_tuple(-result.logs[b].final_score, logs[b].call, logs[b].file);
      });
      for (std::size_t n = 0; n < members.size(); ++n) {
        bool tie = n > 0 && result.logs[members[n]].final_score ==
                                result.logs[members[n - 1]].final_score;
        result.logs[members[n]].rank =
            tie ? result.logs[members[n - 1]].rank : static_cast<int>(n + 1);
      }
    }
  }
}

// A log's valid lines by the station they name, then by minute, then by
// line: (station, minute, line).
using LinesByStation = std::vector<std::tuple<StationKey, std::int64_t, std::uint32_t>>;

StationKey StationOf(StationKey station) { return station; }
StationKey StationOf(const LinesByStation::value_type& line) { return std::get<0>(line); }

LinesByStation ListByStation(const CrossLog& log) {
  LinesByStation lines;
  for (std::uint32_t j = 0; j < log.lines.size(); ++j) {
    const CrossLine& line = log.lines[j];
    if (line.valid()) lines.emplace_back(line.station, line.minute, j);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// For each of the lines `nil` of `log` (sorted by minute) that has no hint
// yet, the first line of `named` (lines of another log naming this log's
// station, by minute) at most `window` minutes from it, into the links:
// the least line of a window that slides along the minutes.
void HintFrom(const CrossLog& log, const std::vector<std::uint32_t>& nil,
              LinesByStation::const_iterator first, LinesByStation::const_iterator last,
              std::uint32_t other, std::int64_t window, LogResult& r) {
  std::deque<LinesByStation::const_iterator> least;  // lines ascending, minutes ascending
  auto next = first;
  for (std::uint32_t i : nil) {
    LineVerdict& v = r.lines[i];
    const std::int64_t minute = log.lines[i].minute;
    for (; next != last && std::get<1>(*next) <= minute + window; ++next) {
      while (!least.empty() && std::get<2>(*least.back()) >= std::get<2>(*next)) least.pop_back();
      least.push_back(next);
    }
    while (!least.empty() && std::get<1>(*least.front()) < minute - window) least.pop_front();
    if (least.empty() || (v.notes & kNoteOtherBand) != 0) continue;
    v.notes |= kNoteOtherBand;
    LineLinks& links = r.links[i];
    links.hint_log = other;
    links.hint_line = std::get<2>(*least.front());
  }
}

// A line not in the other station's log: that station's log on another band
// of the weekend with a line of this log's station at about the time; a
// line with a station that sent no log: whether it sent one on another band.
void HintOtherBands(const std::vector<CrossLog>& logs, const CrossOptions& options,
                    CrossResult& result) {
  // By weekend and station: the matched logs.
  std::map<std::pair<std::int32_t, StationKey>, std::vector<std::uint32_t>> by_station;
  for (const CrossGroup& group : result.groups) {
    for (std::uint32_t index : group.logs) {
      by_station[{group.weekend, logs[index].station}].push_back(index);
    }
  }
  std::unordered_map<std::uint32_t, LinesByStation> listed;  // by log, as needed
  for (std::uint32_t index = 0; index < logs.size(); ++index) {
    LogResult& r = result.logs[index];
    if (r.set_aside) continue;
    std::int32_t weekend = result.groups[r.group].weekend;
    // A station that sent no log here may have sent one on another band.
    for (std::uint32_t i = 0; i < r.lines.size(); ++i) {
      if (r.lines[i].status != CrossStatus::kNoLog) continue;
      auto found = by_station.find({weekend, logs[index].lines[i].station});
      if (found == by_station.end()) continue;
      for (std::uint32_t other : found->second) {
        if (result.logs[other].group != r.group) r.lines[i].notes |= kNoteLogOnOtherBand;
      }
    }
    // The lines not in log, by the station named, then minute.
    std::vector<std::tuple<StationKey, std::int64_t, std::uint32_t>> nil;
    for (std::uint32_t i = 0; i < r.lines.size(); ++i) {
      if (r.lines[i].status != CrossStatus::kNil) continue;
      nil.emplace_back(logs[index].lines[i].station, logs[index].lines[i].minute, i);
    }
    std::sort(nil.begin(), nil.end());
    std::vector<std::uint32_t> lines;
    for (auto at = nil.begin(), end = at; at != nil.end(); at = end) {
      const StationKey station = std::get<0>(*at);
      lines.clear();
      for (end = at; end != nil.end() && std::get<0>(*end) == station; ++end) {
        lines.push_back(std::get<2>(*end));
      }
      auto found = by_station.find({weekend, station});
      if (found == by_station.end()) continue;
      for (std::uint32_t other : found->second) {
        if (result.logs[other].group == r.group) continue;
        auto [place, added] = listed.try_emplace(other);
        if (added) place->second = ListByStation(logs[other]);
        const LinesByStation& named = place->second;
        auto [first, last] = std::equal_range(
            named.begin(), named.end(), logs[index].station,
            [](const auto& a, const auto& b) { return StationOf(a) < StationOf(b); });
        HintFrom(logs[index], lines, first, last, other, options.window, r);
      }
    }
  }
}

}  // namespace

// A band multiplier in CQSOs that the contest does not give the band.
void ClaimedMultiplier(const CrossLog& log, const CrossOptions& options, LogResult& r) {
  std::int64_t counts = options.band_multipliers.Of(log.band_letter);
  if (log.claimed_multiplier < 0 || log.claimed_multiplier == counts) return;
  r.findings.push_back(
      {"band_multiplier",
       "CQSOs claims a band multiplier of " + std::to_string(log.claimed_multiplier) +
           "; this contest counts " + BandName(log.band_letter) + " " +
           std::to_string(counts) +
           " in the sum across bands, and no band multiplies a band's own "
           "score"});
}

bool IsCheckLog(const CrossLog& log) {
  if (log.check_log) return true;
  std::string section;
  for (char c : Capitals(log.section)) {
    if (c != ' ') section += c;
  }
  return section == "CHECKLOG";
}

CrossResult CrossCheck(const std::vector<CrossLog>& logs, const CrossOptions& options,
                       unsigned threads, ThreadStarter* starter,
                       const MatchedGroups& matched) {
  ThreadStarter system;
  ThreadStarter& start = starter != nullptr ? *starter : system;
  if (threads == 0) threads = start.MachineThreads();
  CrossResult result;
  result.logs.resize(logs.size());
  for (std::size_t index = 0; index < logs.size(); ++index) {
    result.logs[index].lines.resize(logs[index].lines.size());
  }
  result.groups = FormGroups(logs, result.logs);
  for (std::uint32_t g = 0; g < result.groups.size(); ++g) {
    for (std::uint32_t index : result.groups[g].logs) {
      result.logs[index].group = g;
      LogResult& r = result.logs[index];
      if (IsCheckLog(logs[index])) {
        r.unranked = Unranked::kCheckLog;
      } else if (!options.contest.empty() &&
                 !HoldsIgnoringCase(logs[index].contest, options.contest)) {
        r.unranked = Unranked::kOtherContest;
      }
      r.ranked = r.unranked == Unranked::kRanked;
      ClaimedMultiplier(logs[index], options, r);
    }
    for (std::uint32_t index : result.groups[g].set_aside) result.logs[index].group = g;
  }
  MatchGroups(logs, options, start, threads, matched, result);
  HintOtherBands(logs, options, result);
  Rank(logs, result);
  return result;
}

}  // namespace zmk
