// Where a log's claimed score went: for every line, what it claims, what
// it scores after the check and the one reason they differ (or why it
// scores nothing), and for the log, the claimed score carried to the
// final score as a sum of those differences, reason by reason. The rules
// of which reason a line takes live here, once; the log-check report, the
// JSON Lines and the site's pages render them. Tested in balance_test.cpp.
#ifndef ZMK_CROSS_BALANCE_H_
#define ZMK_CROSS_BALANCE_H_

#include <array>
#include <cstdint>
#include <vector>

#include "cross/contest.h"

namespace zmk {

// Why a line scores what it does, the first that applies, in this order.
enum class PointsWhy : std::uint8_t {
  kNotMatched,     // the log is set aside: none of its lines scores
  kInvalid,        // no usable date, time or call
  kPeriod,         // outside the contest period
  kCharged,        // an error charged to this log (LineBalance::classes)
  kPenaltyBoth,    // confirmed, but the other log erred (--penalty both)
  kNil,            // not in the other station's log
  kBustedRemoved,  // a probable bust (--busted remove)
  kUniqueRemoved,  // no other log names the station (--unique remove)
  kDuplicate,      // the station is paired elsewhere in the log, or the log marks it so
  kRepeat,         // the station scored already in this log
  kMarkedD,        // the log claims nothing for it (marked D), yet it counts
  kNotLocator,     // it counts, but its received locator is none: 0 km
  kDistance,       // it counts with the IARU distance, not what it claims
  kAsClaimed,      // it scores what it claims
};
inline constexpr int kPointsWhyCount = 14;

struct LineBalance {
  std::int32_t claimed = 0;
  std::int32_t final_points = 0;
  PointsWhy why = PointsWhy::kAsClaimed;
  std::uint8_t classes = 0;  // kCharged: the classes charged to this log
};

struct ScoreBalance {
  std::int64_t claimed_score = 0;  // CQSOP, else the lines' claimed points
  std::int64_t lines_claimed = 0;  // the sum of the lines' claimed points
  std::int64_t final_score = 0;
  // By PointsWhy: the lines of that reason, and what they add to the
  // lines' claimed points (negative: what they lose).
  std::array<std::int64_t, kPointsWhyCount> lines{};
  std::array<std::int64_t, kPointsWhyCount> change{};
  // Of the lines kCharged, the same by the class each is known by (its
  // PrimaryClass), by the class's bit number.
  std::array<std::int64_t, kClassCount> charged_lines{};
  std::array<std::int64_t, kClassCount> charged_change{};
};

// The class a line charged `classes` is known by: the first of call, time,
// locator, serial and exchange that it is charged.
int PrimaryClass(std::uint8_t classes);

// Every line of log `log`, by line.
std::vector<LineBalance> BalanceLines(const CrossContest& contest, std::uint32_t log);

// The log's balance from its lines': claimed_score + (lines_claimed -
// claimed_score) + the sum of `change` = final_score.
ScoreBalance BalanceScore(const CrossContest& contest, std::uint32_t log,
                          const std::vector<LineBalance>& lines);

}  // namespace zmk

#endif  // ZMK_CROSS_BALANCE_H_
