/*
 * Merges the cross-check's results by band into one table of stations for each weekend.
 * RankAcrossBands gathers the groups that hold a ranked log by weekend, joins their logs by
 * station key into rows, then gives each row its section and rank. A row's slot n belongs to the
 * weekend's group n, so the order of the groups by frequency carries through to the rows.
 */
#include "cross/across_bands.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "cross/standings.h"
#include "iaru/distance.h"

namespace zmk {

namespace {

// The section given on most of the station's bands, the lowest band's on
// a tie.
std::string SectionOfStation(const CrossContest& contest, const StationAcross& s) {
  std::map<std::string, int> count;
  for (std::uint32_t log : s.logs) {
    if (log != kNoPartner) ++count[contest.result.logs[log].section];
  }
  std::string best;
  int most = 0;
  for (std::uint32_t log : s.logs) {  // the lowest band first
    if (log == kNoPartner) continue;
    const std::string& section = contest.result.logs[log].section;
    // Strictly more, so the lowest band keeps a tie: single on 144 MHz and multi on 432 MHz count
    // 1 each, and single stays.
    if (count[section] > most) {
      best = section;
      most = count[section];
    }
  }
  return best;
}

void Rank(std::vector<StationAcross>& stations) {
  std::sort(stations.begin(), stations.end(),
            [](const StationAcross& a, const StationAcross& b) {
              if (a.section != b.section) return SectionBefore(a.section, b.section);
              return std::make_tuple(-a.total, a.station) <
                     std::make_tuple(-b.total, b.station);
            });
  std::size_t first = 0;  // of the section
  for (std::size_t n = 0; n < stations.size(); ++n) {
    if (n > 0 && stations[n].section != stations[n - 1].section) first = n;
    // Totals of 50, 50 and 30 in a section rank 1, 1 and 3. Testing n > first keeps a tie from
    // reaching back into the section before.
    bool tie = n > first && stations[n].total == stations[n - 1].total;
    stations[n].rank = tie ? stations[n - 1].rank : static_cast<int>(n - first + 1);
  }
}

}  // namespace

std::vector<WeekendAcross> RankAcrossBands(const CrossContest& contest) {
  const BandMultipliers& multipliers = contest.options.band_multipliers;
  std::map<std::int32_t, WeekendAcross> weekends;
  for (std::uint32_t g = 0; g < contest.result.groups.size(); ++g) {
    const CrossGroup& group = contest.result.groups[g];
    bool ranked =
        std::any_of(group.logs.begin(), group.logs.end(),
                    [&](std::uint32_t log) { return contest.result.logs[log].ranked; });
    if (!ranked) continue;
    WeekendAcross& w = weekends[group.weekend];  // the groups come by band
    w.weekend = group.weekend;
    w.groups.push_back(g);
  }
  std::vector<WeekendAcross> out;
  for (auto& [weekend, w] : weekends) {
    std::map<StationKey, StationAcross> by_station;
    for (std::size_t band = 0; band < w.groups.size(); ++band) {
      for (std::uint32_t log : contest.result.groups[w.groups[band]].logs) {
        const LogResult& r = contest.result.logs[log];
        const CrossLog& l = contest.logs[log];
        if (!r.ranked) continue;
        StationAcross& s = by_station[l.station];
        // Empty slots mark a new row. The first band met is the station's lowest, so its call
        // names the row.
        if (s.logs.empty()) {
          s.logs.assign(w.groups.size(), kNoPartner);
          s.station = Capitals(l.call);  // the bands come by frequency
        }
        // The slot is overwritten but the total is added to, so a station may have only one ranked
        // log in a group; the cross-check sets its other copies aside.
        s.logs[band] = log;
        // With a multiplier of 3 on 432 MHz, 100 points on 144 MHz and 50 on 432 MHz total 250.
        s.total += r.final_score * multipliers.Of(l.band_letter);
      }
    }
    for (auto& [key, s] : by_station) {
      s.section = SectionOfStation(contest, s);
      w.stations.push_back(std::move(s));
    }
    Rank(w.stations);
    out.push_back(std::move(w));
  }
  return out;
}

}  // namespace zmk
