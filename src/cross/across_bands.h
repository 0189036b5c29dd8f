// The results across bands of each weekend: each station that sent a log
// ranked on one or more of its bands (a station as the cross-check names
// it, so that "YO5KDX/P"'s logs of 2 m and 70 cm are one), with its final
// score on each band and their sum, each band's score times its band
// multiplier (1 unless the contest sets one: IARU Region 1 contests have
// none), ranked in its section: the section given on most of the
// station's bands, the lowest band on a tie. Tested in
// across_bands_test.cpp.
#ifndef ZMK_CROSS_ACROSS_BANDS_H_
#define ZMK_CROSS_ACROSS_BANDS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "cross/contest.h"

namespace zmk {

struct StationAcross {
  // The station's call on its lowest band, in capitals: its logs are
  // those of one station as the cross-check names it (IaruStation).
  std::string station;
  std::string section;
  int rank = 0;  // in its section, from 1; equal totals share a rank
  // The station's ranked log on each band of the weekend, by the
  // weekend's bands; kNoPartner where it sent none.
  std::vector<std::uint32_t> logs;
  std::int64_t total = 0;  // the bands' scores times their multipliers
};

struct WeekendAcross {
  std::int32_t weekend = 0;             // as CrossGroup::weekend
  std::vector<std::uint32_t> groups;    // its bands' groups, by frequency
  std::vector<StationAcross> stations;  // by section, rank, then station
};

// The weekends of `result` that have a ranked log, in order.
// The multipliers are the contest's options.
std::vector<WeekendAcross> RankAcrossBands(const CrossContest& contest);

}  // namespace zmk

#endif  // ZMK_CROSS_ACROSS_BANDS_H_
