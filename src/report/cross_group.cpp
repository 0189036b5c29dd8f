/*
 * Indexes one group's logs so that questions about who names whom need no scan of the lines. Logs
 * are addressed by place, their position in the group, not by their index in the whole input. The
 * constructor builds the tables of naming lines and naming logs; the table for similar callsigns
 * is built by the first PlacesOneEditFrom call. That call changes the context, so threads must not
 * share one without a lock.
 */
#include "report/cross_group.h"

#include <algorithm>

#include "report/iaru_rules.h"

namespace zmk {

GroupContext::GroupContext(const std::vector<CrossLog>& logs, const CrossGroup& group,
                           const CrossOptions& options, std::vector<LogResult>& results)
    : logs_(logs), group_(group), options_(options), results_(results) {
  stations_.reserve(size());
  // All places are entered before any line is read, since a line may name a station whose log
  // comes later in the group.
  for (std::size_t place = 0; place < size(); ++place) {
    stations_.push_back(IaruStation(Log(place).call));
    places_.emplace(Log(place).station, static_cast<std::uint32_t>(place));
  }
  naming_.resize(size());
  naming_lines_.resize(size());
  std::vector<StationKey> named;
  for (std::size_t place = 0; place < size(); ++place) {
    const CrossLog& log = Log(place);
    named.clear();
    for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
      const CrossLine& line = log.lines[i];
      if (!line.valid()) continue;
      // Stations without a log in the group are recorded too, so LogsNaming can count the logs
      // that name them.
      named.push_back(line.station);
      long other = PlaceOf(line.station);
      // A negative place means the station has no log here; lines naming the log's own station are
      // left out as well.
      if (other >= 0 && static_cast<std::size_t>(other) != place) {
        naming_[place].emplace_back(static_cast<std::uint32_t>(other), i);
      }
    }
    std::stable_sort(naming_[place].begin(), naming_[place].end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : naming_[place]) naming_lines_[place].push_back(entry.second);
    std::sort(named.begin(), named.end());
    // A log counts once for a station however many of its lines name it. Places are appended in
    // rising order, which the binary search in LogsNaming relies on.
    named.erase(std::unique(named.begin(), named.end()), named.end());
    for (StationKey station : named) {
      named_by_[station].push_back(static_cast<std::uint32_t>(place));
    }
  }
}

std::pair<const std::uint32_t*, const std::uint32_t*> GroupContext::LinesNaming(
    std::size_t place, std::size_t other) const {
  const auto& entries = naming_[place];
  auto first = std::lower_bound(entries.begin(), entries.end(), other,
                                [](const auto& entry, std::size_t p) { return entry.first < p; });
  auto last = std::upper_bound(first, entries.end(), other,
                               [](std::size_t p, const auto& entry) { return p < entry.first; });
  const std::uint32_t* lines = naming_lines_[place].data();
  // The line numbers lie in the same order as the entries, so offsets carry over. The range is
  // half-open, empty when no line names `other`, and points into this context's own storage.
  return {lines + (first - entries.begin()), lines + (last - entries.begin())};
}

namespace {

// The texts one deletion (or none) away from `station`.
std::vector<std::string> DeletionKeys(const std::string& station) {
  // The text itself is included so that a pair differing by one added character meets at the
  // shorter text. Keys can repeat: "OOK" gives "OK" twice.
  std::vector<std::string> keys{station};
  for (std::size_t i = 0; i < station.size(); ++i) {
    keys.push_back(station.substr(0, i) + station.substr(i + 1));
  }
  return keys;
}

}  // namespace

bool OneEditApart(std::string_view a, std::string_view b) {
  // From here on `a` is the shorter, so a single case covers both insertion and deletion.
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1 || a == b) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  // For "OK1AB" and "OK1CAB" the texts part at 3, and "AB" is left on both sides once the extra
  // "C" is skipped.
  if (a.size() < b.size()) return a.substr(i) == b.substr(i + 1);
  if (a.substr(i + 1) == b.substr(i + 1)) return true;  // substituted
  // "OK1AB" and "OK1BA" part at 3 and match crosswise there; the bound keeps a[i + 1] inside the
  // text.
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
         a.substr(i + 2) == b.substr(i + 2);  // swapped
}

std::vector<std::uint32_t> GroupContext::PlacesOneEditFrom(const std::string& station) {
  if (deletion_keys_.empty()) {
    for (std::uint32_t q = 0; q < size(); ++q) {
      for (std::string& key : DeletionKeys(stations_[q])) deletion_keys_[key].push_back(q);
    }
  }
  std::vector<std::uint32_t> near;
  // Texts one edit apart share at least one key: for a substitution, both without the changed
  // character; for a swap, both without one of the two.
  for (const std::string& key : DeletionKeys(station)) {
    auto found = deletion_keys_.find(key);
    if (found != deletion_keys_.end()) {
      near.insert(near.end(), found->second.begin(), found->second.end());
    }
  }
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  // A shared key is not proof: "ABC" and "BCD" share "BC" but are two edits apart. This also drops
  // the station itself.
  near.erase(std::remove_if(near.begin(), near.end(),
                            [&](std::uint32_t q) { return !OneEditApart(station, stations_[q]); }),
             near.end());
  return near;
}

std::uint32_t GroupContext::LogsNaming(StationKey station, std::size_t except) const {
  auto found = named_by_.find(station);
  if (found == named_by_.end()) return 0;
  const auto& places = found->second;
  // `except` is subtracted only if it was counted: places 1, 4, 6 give 2 without place 4, but 3
  // without place 5.
  bool counted = std::binary_search(places.begin(), places.end(),
                                    static_cast<std::uint32_t>(except));
  return static_cast<std::uint32_t>(places.size()) - (counted ? 1 : 0);
}

}  // namespace zmk
