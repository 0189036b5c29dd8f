/*
 * Indexes one group's logs so that pairing and judging can ask which lines name another log, which
 * stations stand one edit from a text and which calls look busted. The constructor builds, in this
 * order, each log's station and place, the deletion keys with their bit filter, and on several
 * threads the naming lines, from which it counts the logs naming each station. ListSuspects comes
 * later, as it reads the verdicts of the first round of pairing. Thread jobs write only slots of
 * their own log; tables shared by logs are filled between them, on the calling thread.
 */
#include "cross/group.h"

#include <algorithm>

#include "iaru/distance.h"
#include "platform/ascii_case.h"
#include "iaru/rules.h"
#include "platform/parallel_for.h"

namespace zmk {

namespace {

// Logs a thread lists the naming lines of at a time.
constexpr std::size_t kLogsPerThread = 16;
// The bits of the filter of the stations' deletion keys, for each key: most
// texts one edit from no station are told so by the filter alone.
constexpr std::size_t kKeyBitsPerKey = 32;

constexpr std::uint64_t kFnvBasis = 0xCBF29CE484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ULL;

// Goes on from `hash`, so a text hashed in two pieces gives the hash of the whole: "AB" and then
// "1" ends where "AB1" does. The cast keeps bytes above 127 from being sign-extended into the
// upper bits.
std::uint64_t Fnv(std::uint64_t hash, std::string_view text) {
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
  return hash;
}

// The keys (64-bit hashes) of the texts one deletion (or none) away from
// `station`, the text itself last: two texts one edit apart share a key.
// Calls `take` with each.
template <typename Take>
void ForEachDeletionKey(std::string_view station, Take take) {
  for (std::size_t i = 0; i < station.size(); ++i) {
    // The text without character i, hashed from its two halves without being built. "AB1" gives
    // the keys of "B1", "A1" and "AB"; a doubled letter gives one key twice, as "AAB" does for
    // "AB", so takers must expect repeats.
    take(Fnv(Fnv(kFnvBasis, station.substr(0, i)), station.substr(i + 1)));
  }
  take(Fnv(kFnvBasis, station));
}

// The key of a station named with a locator (six characters, capitals),
// never 0: the station's number and the locator's, mixed.
std::uint64_t NamingKey(StationKey station, std::string_view locator) {
  std::uint64_t packed = 0;
  // A position of a locator holds either letters or digits, so its values span at most 26, less
  // than the base 37: two different locators never pack to the same number.
  for (char c : locator) packed = packed * 37 + static_cast<unsigned char>(c);
  std::uint64_t x = station * kFnvPrime ^ (packed + 0x9E3779B97F4A7C15ULL);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return (x ^ (x >> 31)) | 1;
}

// The received locator of a line, its first six characters in capitals;
// empty when they are no locator.
std::string ReceivedLocator(const CrossLog& log, const CrossLine& line) {
  std::string_view locator = log.Locator(line).substr(0, 6);
  if (locator.size() != 6 || !IsLocatorInAnyCase(locator)) return {};
  return Capitals(locator);
}

}  // namespace

GroupContext::GroupContext(const std::vector<CrossLog>& logs, const CrossGroup& group,
                           const CrossOptions& options, std::vector<LogResult>& results,
                           ThreadStarter& starter, unsigned threads)
    : logs_(logs),
      group_(group),
      options_(options),
      results_(results),
      starter_(starter),
      threads_(threads) {
  stations_.reserve(size());
  for (std::size_t place = 0; place < size(); ++place) {
    stations_.push_back(IaruStation(Log(place).call));
    places_.Insert(Log(place).station, static_cast<std::uint32_t>(place));
  }
  for (std::uint32_t q = 0; q < size(); ++q) {
    ForEachDeletionKey(stations_[q], [&](std::uint64_t key) { deletion_keys_[key].push_back(q); });
  }
  // A power of two, so that `bits - 1` masks a key to a bit number: 100 keys ask for 3200 bits and
  // get 4096, in 64 words. PlacesOneEditFrom must use the same mask.
  std::size_t bits = 64;
  while (bits < deletion_keys_.size() * kKeyBitsPerKey) bits *= 2;
  key_bits_.assign(bits / 64, 0);
  for (const auto& entry : deletion_keys_) {
    std::uint64_t bit = entry.first & (bits - 1);
    key_bits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  naming_places_.resize(size());
  naming_lines_.resize(size());
  crowded_.resize(size());
  // In blocks of logs, so that the stations named wait for few logs.
  const std::size_t block = std::max(1u, threads_) * kLogsPerThread;
  std::vector<std::vector<StationKey>> named(block);
  for (std::size_t from = 0; from < size(); from += block) {
    const std::size_t count = std::min(block, size() - from);
    ParallelFor(starter_, count, threads_, [&](std::size_t k) { ListNaming(from + k, named[k]); });
    for (std::size_t k = 0; k < count; ++k) {
      // ListNaming leaves each station once per log, so this counts logs, not lines. It runs
      // outside the threads because every log adds to the same table.
      for (StationKey station : named[k]) ++named_by_[station];
      named[k].clear();
    }
  }
}

void GroupContext::ListNaming(std::size_t place, std::vector<StationKey>& named) {
  const CrossLog& log = Log(place);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> naming;  // (place, line)
  for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
    const CrossLine& line = log.lines[i];
    if (!line.valid()) continue;
    named.push_back(line.station);
    long other = PlaceOf(line.station);
    if (other >= 0 && static_cast<std::size_t>(other) != place) {
      naming.emplace_back(static_cast<std::uint32_t>(other), i);
    }
  }
  std::sort(naming.begin(), naming.end());  // by place, each place's lines in line order
  naming_places_[place].reserve(naming.size());
  naming_lines_[place].reserve(naming.size());
  for (const auto& [other, line] : naming) {
    naming_places_[place].push_back(other);
    naming_lines_[place].push_back(line);
  }
  std::sort(named.begin(), named.end());
  // Must come before the repeats are erased: it counts a station's lines by the length of its run
  // in the sorted list.
  ListCrowded(place, named);
  named.erase(std::unique(named.begin(), named.end()), named.end());
}

void GroupContext::ListCrowded(std::size_t place, const std::vector<StationKey>& named) {
  std::vector<Crowded>& crowded = crowded_[place];
  // Steps from run to run of equal stations: 33 equal entries make a crowded station, 32 do not.
  // The result is in station order, which the binary search below needs.
  for (std::size_t at = 0, end; at < named.size(); at = end) {
    end = at;
    while (end < named.size() && named[end] == named[at]) ++end;
    if (end - at > kMostLinesNamingOneStation) {
      crowded.push_back({named[at], static_cast<std::uint32_t>(end - at), kNoPartner});
    }
  }
  if (crowded.empty()) return;
  const CrossLog& log = Log(place);
  // `named` carries no line numbers, so the lines are gone through again. kNoPartner in `first`
  // means not found yet, so later lines of the station leave the first one in place.
  for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
    const CrossLine& line = log.lines[i];
    if (!line.valid()) continue;
    auto found = std::lower_bound(
        crowded.begin(), crowded.end(), line.station,
        [](const Crowded& c, StationKey station) { return c.station < station; });
    if (found != crowded.end() && found->station == line.station && found->first == kNoPartner) {
      found->first = i;
    }
  }
}

std::pair<const std::uint32_t*, const std::uint32_t*> GroupContext::LinesNaming(
    std::size_t place, std::size_t other) const {
  const auto& places = naming_places_[place];
  auto [first, last] =
      std::equal_range(places.begin(), places.end(), static_cast<std::uint32_t>(other));
  const std::uint32_t* lines = naming_lines_[place].data();
  return {lines + (first - places.begin()), lines + (last - places.begin())};
}

bool OneEditApart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1 || a == b) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  // The longer text has one character more, at i: "AB1" and "AB21" part at 2, and "1" equals "1"
  // after it.
  if (a.size() < b.size()) return a.substr(i) == b.substr(i + 1);
  if (a.substr(i + 1) == b.substr(i + 1)) return true;  // substituted
  // "AB12" and "AB21" part at 2 and match crosswise. The bound is tested first, so that a
  // difference in the last character does not read past the end.
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
         a.substr(i + 2) == b.substr(i + 2);  // swapped
}

std::vector<std::uint32_t> GroupContext::PlacesOneEditFrom(const std::string& station) const {
  std::vector<std::uint32_t> near;
  const std::uint64_t bits = key_bits_.size() * 64;
  ForEachDeletionKey(station, [&](std::uint64_t key) {
    std::uint64_t bit = key & (bits - 1);
    // A clear bit proves that no station has the key. A set bit may stem from another key with the
    // same low bits, so the map decides.
    if ((key_bits_[bit / 64] >> (bit % 64) & 1) == 0) return;  // no station's key
    auto found = deletion_keys_.find(key);
    if (found != deletion_keys_.end()) {
      near.insert(near.end(), found->second.begin(), found->second.end());
    }
  });
  if (near.empty()) return near;
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  // A shared key is only a hint: "ABC" and "BCD" both yield "BC" but are two edits apart, and
  // hashes can collide. This also drops the log of `station` itself, which shares all its keys.
  near.erase(std::remove_if(near.begin(), near.end(),
                            [&](std::uint32_t q) { return !OneEditApart(station, stations_[q]); }),
             near.end());
  return near;
}

void GroupContext::ListSuspects() {
  suspects_.assign(size(), {});
  std::vector<Asked> asked(size());
  ParallelFor(starter_, size(), threads_, [&](std::size_t p) { ListSuspectsOf(p, asked[p]); });
  std::vector<std::uint64_t> keys;
  std::vector<StationKey> stations;
  for (std::size_t p = 0; p < size(); ++p) {
    for (const auto& [line, key] : asked[p]) {
      keys.push_back(key);
      stations.push_back(Log(p).lines[line].station);
    }
  }
  if (keys.empty()) return;
  // Each list is sorted by itself, so from here on a key and a station at the same index need not
  // belong together.
  for (auto* some : {&keys, &stations}) {
    std::sort(some->begin(), some->end());
    some->erase(std::unique(some->begin(), some->end()), some->end());
  }
  StationTable own;  // the keys of stations of their own
  for (std::uint64_t key : StationsOfTheirOwn(keys, stations)) own.Insert(key, 1);
  if (own.size() == 0) return;
  ParallelFor(starter_, size(), threads_, [&](std::size_t p) {
    std::vector<std::uint32_t> lines;  // whose call names a station of its own
    for (const auto& [line, key] : asked[p]) {
      if (own.Find(key, 0) != 0) lines.push_back(line);
    }
    if (lines.empty()) return;
    auto& suspects = suspects_[p];
    // One line may be listed with several places, and all its entries go. `lines` needs no sort
    // for the search, as `asked` was filled in line order.
    suspects.erase(std::remove_if(suspects.begin(), suspects.end(),
                                  [&](const std::pair<std::uint32_t, std::uint32_t>& s) {
                                    return std::binary_search(lines.begin(), lines.end(),
                                                              s.first);
                                  }),
                   suspects.end());
  });
}

void GroupContext::ListSuspectsOf(std::size_t place, Asked& asked) {
  const CrossLog& log = Log(place);
  auto& suspects = suspects_[place];
  for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
    const CrossLine& line = log.lines[i];
    if (!line.valid() || Paired(place, i)) continue;
    const std::size_t before = suspects.size();
    for (std::uint32_t q : PlacesOneEditFrom(IaruStation(log.Call(line)))) {
      if (q != place) suspects.emplace_back(i, q);
    }
    // With fewer than two other logs naming the station, the three that StationsOfTheirOwn asks
    // for are out of reach whatever the locators, so the line just stays a suspect.
    if (suspects.size() == before || OtherLogsNaming(line.station) < 2) continue;
    std::string locator = ReceivedLocator(log, line);
    if (!locator.empty()) asked.emplace_back(i, NamingKey(line.station, locator));
  }
}

std::vector<std::uint64_t> GroupContext::StationsOfTheirOwn(
    const std::vector<std::uint64_t>& keys, const std::vector<StationKey>& stations) {
  StationTable index;  // by key: its place in `keys`
  for (std::uint32_t k = 0; k < keys.size(); ++k) index.Insert(keys[k], k);
  // The stations, and a bit for each, by its hash: most lines name none of
  // them, which the bits, few enough for a cache, tell at once.
  StationTable named_station;
  std::size_t bits = 64;
  while (bits < stations.size() * kKeyBitsPerKey) bits *= 2;
  std::vector<std::uint64_t> filter(bits / 64);
  // The low bits of a product depend only on the low bits of the station; the shift lets higher
  // ones choose the filter bit too.
  auto bit = [&](StationKey station) { return (station * kFnvPrime >> 20) & (bits - 1); };
  for (StationKey station : stations) {
    named_station.Insert(station, 1);
    filter[bit(station) / 64] |= std::uint64_t{1} << (bit(station) % 64);
  }
  std::vector<std::vector<std::uint32_t>> named(size());  // by log: the keys it names
  ParallelFor(starter_, size(), threads_, [&](std::size_t p) {
    const CrossLog& log = Log(p);
    for (const CrossLine& line : log.lines) {
      if (!line.valid() || (filter[bit(line.station) / 64] >> (bit(line.station) % 64) & 1) == 0 ||
          named_station.Find(line.station, 0) == 0) {
        continue;
      }
      std::string locator = ReceivedLocator(log, line);
      if (locator.empty()) continue;
      std::uint32_t k = index.Find(NamingKey(line.station, locator), kNoPlace);
      if (k != kNoPlace) named[p].push_back(k);
    }
    std::sort(named[p].begin(), named[p].end());
    // Each key once per log: a log that names a station with the same locator in five lines still
    // adds only one below.
    named[p].erase(std::unique(named[p].begin(), named[p].end()), named[p].end());
  });
  std::vector<std::uint32_t> logs(keys.size());
  for (const std::vector<std::uint32_t>& some : named) {
    for (std::uint32_t k : some) ++logs[k];
  }
  std::vector<std::uint64_t> own;
  for (std::uint32_t k = 0; k < keys.size(); ++k) {
    // The asking line's own log is among those counted, so three means two others.
    if (logs[k] >= 3) own.push_back(keys[k]);
  }
  return own;
}

std::uint32_t GroupContext::OtherLogsNaming(StationKey station) const {
  std::uint32_t logs = named_by_.Find(station, 0);
  // The count includes the log that asks, hence the minus one; 0 is kept apart because the
  // unsigned result would wrap round.
  return logs == 0 ? 0 : logs - 1;
}

}  // namespace zmk
