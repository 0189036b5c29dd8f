// One group of a cross-check (the logs of one weekend and band) as its
// steps see it: the logs by their place in the group, each log's lines by
// the group's log they name, and the verdicts being filled in. The steps
// are PairLines (the three rounds of pairing and the fields compared) and
// JudgeLines (the rules that run after pairing, the statuses, the points).
// The steps share a group's work out over `threads()` threads, by log:
// what a log's job writes is that log's own, or the lines of one pair of
// logs, so the verdicts do not depend on the number of threads.
// Tested in pairs_test.cpp and check_test.cpp.
#ifndef ZMK_CROSS_GROUP_H_
#define ZMK_CROSS_GROUP_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cross/result.h"
#include "cross/station_table.h"
#include "platform/thread_starter.h"

namespace zmk {

// A log that names one station on one band in more valid lines than this
// gets a finding. A station works another once a band, a duplicate or a
// contact made again now and then adds a few; even a contest that lets a
// station be worked again every hour of 24 stays below it.
inline constexpr std::size_t kMostLinesNamingOneStation = 32;
// The candidates a line builds in a round of pairing at most: those with
// the lines of the other log nearest to it. It is at least the number
// above, so that a line has fewer candidates than it would have without
// the limit only where a log holds more lines naming the other station than
// that (rounds 1 and 3: where both logs do), which its finding says.
inline constexpr std::size_t kCandidatesPerLine = kMostLinesNamingOneStation;
static_assert(kCandidatesPerLine >= kMostLinesNamingOneStation);

class GroupContext {
 public:
  GroupContext(const std::vector<CrossLog>& logs, const CrossGroup& group,
               const CrossOptions& options, std::vector<LogResult>& results,
               ThreadStarter& starter, unsigned threads = 1);

  ThreadStarter& starter() const { return starter_; }
  unsigned threads() const { return threads_; }
  std::size_t size() const { return group_.logs.size(); }
  const CrossLog& Log(std::size_t place) const { return logs_[group_.logs[place]]; }
  std::uint32_t IndexOf(std::size_t place) const { return group_.logs[place]; }
  LineVerdict& Verdict(std::size_t place, std::uint32_t line) {
    return results_[group_.logs[place]].lines[line];
  }
  LogResult& Result(std::size_t place) { return results_[group_.logs[place]]; }
  const CrossOptions& options() const { return options_; }
  const std::vector<CrossLog>& AllLogs() const { return logs_; }
  const std::string& StationText(std::size_t place) const { return stations_[place]; }

  // The place of the log of `station` in the group; -1: none.
  long PlaceOf(StationKey station) const {
    std::uint32_t place = places_.Find(station, kNoPlace);
    return place == kNoPlace ? -1 : static_cast<long>(place);
  }
  // The valid lines of the log at `place` that name the log at `other`.
  std::pair<const std::uint32_t*, const std::uint32_t*> LinesNaming(std::size_t place,
                                                                    std::size_t other) const;
  // The log's valid lines that name another log of the group, by that
  // log's place and then in line order: the places, and the lines in the
  // same order.
  const std::vector<std::uint32_t>& NamingPlaces(std::size_t place) const {
    return naming_places_[place];
  }
  const std::vector<std::uint32_t>& NamingLines(std::size_t place) const {
    return naming_lines_[place];
  }
  // A station that a log names in more than kMostLinesNamingOneStation
  // valid lines: how many, and the first of them.
  struct Crowded {
    StationKey station = 0;
    std::uint32_t lines = 0;
    std::uint32_t first = 0;
  };
  // Those of the log at `place`, by station.
  const std::vector<Crowded>& CrowdedStations(std::size_t place) const {
    return crowded_[place];
  }

  // Of `station`, named by a valid line of a log of the group: how many
  // other logs of the group name it in a valid line.
  std::uint32_t OtherLogsNaming(StationKey station) const;

  // The places of the logs whose station is one edit from `station` (see
  // OneEditApart), not itself.
  std::vector<std::uint32_t> PlacesOneEditFrom(const std::string& station) const;

  bool Paired(std::size_t place, std::uint32_t line) {
    return Verdict(place, line).partner_log != kNoPartner;
  }

  // The lines that may hold a busted call: of each log, the valid lines
  // not paired by the first round whose call is one edit from the station
  // of another log of the group, as (line, that log's place), by line;
  // but not a line whose call names a station of its own, which two or
  // more other logs of the group name with the locator this line
  // received. ListSuspects lists them once the first round is done; a line
  // paired since stays listed.
  void ListSuspects();
  const std::vector<std::pair<std::uint32_t, std::uint32_t>>& Suspects(std::size_t place) const {
    return suspects_[place];
  }

 private:
  // The log's valid lines naming another log of the group into
  // naming_places_ and naming_lines_, into `named` the stations they name,
  // each once, and those it names too often into crowded_.
  void ListNaming(std::size_t place, std::vector<StationKey>& named);
  void ListCrowded(std::size_t place, const std::vector<StationKey>& named);
  // (line, key): a suspect line whose station other logs name too, and
  // the key of its station with the locator it received (NamingKey).
  using Asked = std::vector<std::pair<std::uint32_t, std::uint64_t>>;
  // The suspects of the log at `place`, and into `asked` those whose
  // station other logs name too.
  void ListSuspectsOf(std::size_t place, Asked& asked);
  // Of the keys `keys` of the stations `stations`, those that three or
  // more logs name (the suspect's own and two others).
  std::vector<std::uint64_t> StationsOfTheirOwn(const std::vector<std::uint64_t>& keys,
                                                const std::vector<StationKey>& stations);

  const std::vector<CrossLog>& logs_;
  const CrossGroup& group_;
  const CrossOptions& options_;
  std::vector<LogResult>& results_;
  ThreadStarter& starter_;
  unsigned threads_;
  std::vector<std::string> stations_;  // each log's station, as text
  static constexpr std::uint32_t kNoPlace = 0xFFFFFFFFu;
  StationTable places_;
  // Each log's valid lines naming a log of the group, by that log's place,
  // then in line order: the places, and the lines.
  std::vector<std::vector<std::uint32_t>> naming_places_;
  std::vector<std::vector<std::uint32_t>> naming_lines_;
  std::vector<std::vector<Crowded>> crowded_;  // by place
  // By the key of each text one deletion (or none) from a log's station:
  // the places (of more texts, where two keys are one).
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> deletion_keys_;
  std::vector<std::uint64_t> key_bits_;  // a bit set for each key, by its low bits
  // By station named: the logs that name it.
  StationTable named_by_;
  std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> suspects_;  // by place
};

// Whether `a` and `b` are one edit apart: one character substituted,
// inserted or deleted, or two neighbours swapped.
bool OneEditApart(std::string_view a, std::string_view b);

// The candidates each round of pairing built.
struct PairingCounts {
  std::int64_t candidates[3] = {0, 0, 0};
};

// The three rounds of pairing of the group, and what each pair charges.
PairingCounts PairLines(GroupContext& group);

// After pairing: the probable busts and their witnesses, who erred in
// time, the swapped serial columns, the clocks, each line's status, the
// points and each log's totals.
void JudgeLines(GroupContext& group);

// The steps of JudgeLines that rule on what no round paired and on the
// pairs more than the window apart.
void FindWitnesses(GroupContext& group);
void ChargeTimeErrors(GroupContext& group);

}  // namespace zmk

#endif  // ZMK_CROSS_GROUP_H_
