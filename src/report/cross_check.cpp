/*
 * Sorts logs into groups by weekend and band, keeps one log per station in each group, then pairs
 * and judges the lines group by group. CrossCheck drives it: it sizes the results to mirror the
 * logs, forms the groups, marks which logs are ranked, and hands the groups to MatchGroups. Logs
 * are referred to by their index in the input vector throughout, and result.logs uses the same
 * index, so neither vector may be reordered. A log index belongs to exactly one group, either
 * among its matched logs or among those set aside.
 */
#include "report/cross_check.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "report/cross_group.h"
#include "report/distance.h"
#include "report/explain.h"

namespace zmk {

namespace {

constexpr std::int64_t kMinutesPerDay = 1440;

// The weekend of most of a log's valid lines, the earliest on a tie; 0
// for a log without one.
std::int32_t WeekendOfLog(const CrossLog& log) {
  std::map<std::int32_t, int> days;
  for (const CrossLine& line : log.lines) {
    if (!line.valid) continue;
    // Division truncates toward zero, so negative minutes are shifted first to round down: minute
    // -1 gives day -1, not day 0.
    std::int64_t day = line.minute >= 0 ? line.minute / kMinutesPerDay
                                        : (line.minute - kMinutesPerDay + 1) / kMinutesPerDay;
    // 1970-01-01 was a Thursday: the Saturday before is 5 days earlier.
    std::int64_t saturday = day - ((day - 2) % 7 + 7) % 7;
    // Weekdays count toward the Saturday before them. Day 0, a Thursday, has remainder 5 and gives
    // -5; day 3, a Sunday, has remainder 1 and gives 2.
    ++days[static_cast<std::int32_t>(saturday)];
  }
  std::int32_t best = 0;
  int most = 0;
  for (const auto& [weekend, count] : days) {
    // The map runs from the earliest weekend on, so the strict comparison is what keeps the
    // earliest on a tie.
    if (count > most) {
      best = weekend;
      most = count;
    }
  }
  return best;
}

// The band a log's group is known by: the band's name, or its PBand as
// spelt when it names no band.
std::string BandOfLog(const CrossLog& log) {
  std::string name = BandName(log.band_letter);
  return name.empty() ? log.band : name;
}

bool NamesBefore(const CrossLog& a, const CrossLog& b) {
  return std::tie(a.base_name, a.file) < std::tie(b.base_name, b.file);
}

// Each station's logs of a group: the one modified last is matched (then
// the one whose name sorts last), the others set aside.
void SetAsideCopies(const std::vector<CrossLog>& logs, CrossGroup& group,
                    std::vector<LogResult>& results) {
  // The index of the best log so far for each station; it is final only once the loop below has
  // ended.
  std::unordered_map<StationKey, std::uint32_t> kept;
  for (std::uint32_t index : group.logs) {
    // When the station is already present, emplace changes nothing and returns the entry of the
    // log kept so far.
    auto [at, first] = kept.emplace(logs[index].station, index);
    if (first) continue;
    const CrossLog& a = logs[at->second];
    const CrossLog& b = logs[index];
    // Names decide only between equal modification times: of "a.edi" and "b.edi" modified at the
    // same moment, "b.edi" is kept.
    bool later = std::make_tuple(b.modified, b.base_name, b.file) >
                 std::make_tuple(a.modified, a.base_name, a.file);
    std::uint32_t aside = later ? at->second : index;
    if (later) at->second = index;
    group.set_aside.push_back(aside);
  }
  auto is_aside = [&](std::uint32_t index) {
    return std::find(group.set_aside.begin(), group.set_aside.end(), index) !=
           group.set_aside.end();
  };
  // remove_if keeps the order of the logs that stay, so the group remains sorted by name.
  group.logs.erase(std::remove_if(group.logs.begin(), group.logs.end(), is_aside),
                   group.logs.end());
  // This waits until all copies are compared, so with three logs of a station both findings name
  // the final winner, not one that was itself set aside later.
  for (std::uint32_t index : group.set_aside) {
    results[index].set_aside = true;
    results[index].findings.push_back(
        {"copy_set_aside", "another log of " + logs[index].call + " for this weekend and band (" +
                               logs[kept[logs[index].station]].base_name +
                               ") is newer: this one is set aside, neither matched nor scored"});
  }
}

std::vector<CrossGroup> FormGroups(const std::vector<CrossLog>& logs,
                                   std::vector<LogResult>& results) {
  // An ordered map, so the groups come out by weekend and then by band text, whatever the order of
  // the input.
  std::map<std::pair<std::int32_t, std::string>, std::vector<std::uint32_t>> by_key;
  for (std::uint32_t index = 0; index < logs.size(); ++index) {
    by_key[{WeekendOfLog(logs[index]), BandOfLog(logs[index])}].push_back(index);
  }
  std::vector<CrossGroup> groups;
  for (auto& [key, members] : by_key) {
    CrossGroup group;
    group.weekend = key.first;
    group.band = key.second;
    group.logs = std::move(members);
    // Sorting by name makes a log's place in the group independent of the order in which the logs
    // were given.
    std::sort(group.logs.begin(), group.logs.end(), [&](std::uint32_t a, std::uint32_t b) {
      return NamesBefore(logs[a], logs[b]);
    });
    SetAsideCopies(logs, group, results);
    groups.push_back(std::move(group));
  }
  return groups;
}

// An empty `part` is found in every text.
bool Contains(std::string_view text, std::string_view part) {
  return Capitals(text).find(Capitals(part)) != std::string::npos;
}

bool IsCheckLog(const CrossLog& log, const CrossOptions& options) {
  std::string section;
  // Spaces are dropped so that "CHECK LOG" and "CHECKLOG" compare equal.
  for (char c : Capitals(log.section)) {
    if (c != ' ') section += c;
  }
  if (section == "CHECKLOG" || log.check_log) return true;
  return std::find(options.check_logs.begin(), options.check_logs.end(), log.file) !=
         options.check_logs.end();
}

// The groups in turns, one a thread, as many threads as the machine has.
void MatchGroups(const std::vector<CrossLog>& logs, const CrossOptions& options,
                 CrossResult& result) {
  // Pairing comes before judging, on one context for the group. Groups share no log, so threads
  // that keep to the results of their own group touch different elements.
  auto match = [&](const CrossGroup& group) {
    GroupContext context(logs, group, options, result.logs);
    PairLines(context);
    JudgeLines(context);
  };
  // hardware_concurrency may return 0 when the number is unknown; that counts as one thread.
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  if (result.groups.size() <= 1 || threads == 1) {
    for (const CrossGroup& group : result.groups) match(group);
    return;
  }
  std::vector<std::thread> workers;
  std::size_t next = 0;
  std::mutex lock;
  // There are never more workers than groups: 8 threads and 3 groups start 3 workers.
  for (unsigned t = 0; t < std::min<std::size_t>(threads, result.groups.size()); ++t) {
    workers.emplace_back([&] {
      for (;;) {
        std::size_t mine;
        {
          std::lock_guard<std::mutex> guard(lock);
          // The test and the increment happen under one lock, so no group is taken twice and
          // `next` never passes the end. The lock is released before matching, which would
          // otherwise run one group at a time.
          if (next == result.groups.size()) return;
          mine = next++;
        }
        match(result.groups[mine]);
      }
    });
  }
  // The workers refer to locals of this function, so all must have ended before it returns.
  for (std::thread& worker : workers) worker.join();
}

}  // namespace

// Takes a single class; a value that is none of the five gives an empty string.
const char* CrossClassName(int bit) {
  switch (bit) {
    case kClassTime:
      return "time";
    case kClassLocator:
      return "locator";
    case kClassExchange:
      return "exchange";
    case kClassSerial:
      return "serial";
    case kClassCall:
      return "call";
    default:
      return "";
  }
}

const char* CrossStatusName(CrossStatus status) {
  // There is no default case, so a compiler that checks enum switches can point out a status added
  // without a name.
  switch (status) {
    case CrossStatus::kConfirmed:
      return "confirmed";
    case CrossStatus::kError:
      return "error";
    case CrossStatus::kDuplicate:
      return "duplicate";
    case CrossStatus::kNil:
      return "nil";
    case CrossStatus::kBusted:
      return "busted";
    case CrossStatus::kNoLog:
      return "no_log";
    case CrossStatus::kInvalid:
      break;
  }
  return "invalid";
}

CrossResult CrossCheck(const std::vector<CrossLog>& logs, const CrossOptions& options) {
  CrossResult result;
  // The results must have their full size before FormGroups, which already writes to them by log
  // index when it sets copies aside.
  result.logs.resize(logs.size());
  for (std::size_t index = 0; index < logs.size(); ++index) {
    result.logs[index].lines.resize(logs[index].lines.size());
  }
  result.groups = FormGroups(logs, result.logs);
  for (std::uint32_t g = 0; g < result.groups.size(); ++g) {
    for (std::uint32_t index : result.groups[g].logs) {
      result.logs[index].group = g;
      // An empty contest option ranks every matched log that is not a check log. Check logs stay
      // in the group and are still matched; they only lose their rank.
      result.logs[index].ranked = !IsCheckLog(logs[index], options) &&
                                  (options.contest.empty() ||
                                   Contains(logs[index].contest, options.contest));
    }
    // Set-aside logs learn their group too, but their `ranked` is left as it was created.
    for (std::uint32_t index : result.groups[g].set_aside) result.logs[index].group = g;
  }
  MatchGroups(logs, options, result);
  return result;
}

}  // namespace zmk
