/*
 * Explains how a log's claimed score became its final one. BalanceLines has LineOf choose one
 * reason for each line, and BalanceScore sums the lines and point changes by reason, and those of
 * charged lines by class as well. BalanceScore must get the lines made for the same log, since it
 * reads the two scores from the log itself.
 */
#include "cross/balance.h"

namespace zmk {

namespace {

// Why a line that does not count scores nothing.
PointsWhy NotCounting(const LineVerdict& v) {
  switch (v.status) {
    case CrossStatus::kError:
      return PointsWhy::kCharged;
    case CrossStatus::kConfirmed:
      // LineOf asks only about lines that do not count, so a confirmed one here lost its points to
      // the other log's error.
      return PointsWhy::kPenaltyBoth;
    case CrossStatus::kNil:
      return PointsWhy::kNil;
    case CrossStatus::kBusted:
      return PointsWhy::kBustedRemoved;
    case CrossStatus::kNoLog:
      return PointsWhy::kUniqueRemoved;
    case CrossStatus::kDuplicate:
      return PointsWhy::kDuplicate;
    case CrossStatus::kInvalid:
      break;
  }
  return PointsWhy::kInvalid;
}

LineBalance LineOf(const CrossContest& contest, std::uint32_t log, std::uint32_t i) {
  const CrossLog& l = contest.logs[log];
  const LogResult& r = contest.result.logs[log];
  const CrossLine& line = l.lines[i];
  const LineVerdict& v = r.lines[i];
  LineBalance b;
  // The claimed points can be fewer than the lines; a line past their end claims 0.
  b.claimed = i < l.claimed_points.size() ? l.claimed_points[i] : 0;
  b.final_points = v.points;
  // The first test that holds wins, so a duplicate outside the period is kPeriod. Among lines that
  // count, 100 claimed and 120 final is kDistance, 100 and 0 is kNotLocator, and a marked line
  // with 0 and 0 is kAsClaimed.
  if (r.set_aside) {
    b.why = PointsWhy::kNotMatched;
  } else if (!line.valid()) {
    b.why = PointsWhy::kInvalid;
  } else if ((v.notes & kNotePeriod) != 0) {
    b.why = PointsWhy::kPeriod;
  } else if (!v.counts) {
    b.why = NotCounting(v);
    if (b.why == PointsWhy::kCharged) b.classes = v.charged_here;
  } else if ((v.notes & kNoteRepeat) != 0) {
    b.why = PointsWhy::kRepeat;
  } else if (b.final_points == b.claimed) {
    b.why = PointsWhy::kAsClaimed;
  } else if (line.marked_d && b.claimed == 0) {
    b.why = PointsWhy::kMarkedD;
  } else if (b.final_points == 0) {
    b.why = PointsWhy::kNotLocator;
  } else {
    b.why = PointsWhy::kDistance;
  }
  return b;
}

}  // namespace

int PrimaryClass(std::uint8_t classes) {
  // The order of this list decides, not the bits' values: a line charged with serial and time is
  // known by time.
  for (int bit : {kClassCall, kClassTime, kClassLocator, kClassSerial, kClassExchange}) {
    if ((classes & bit) != 0) return bit;
  }
  return 0;
}

std::vector<LineBalance> BalanceLines(const CrossContest& contest, std::uint32_t log) {
  std::vector<LineBalance> lines;
  lines.reserve(contest.logs[log].lines.size());
  for (std::uint32_t i = 0; i < contest.logs[log].lines.size(); ++i) {
    lines.push_back(LineOf(contest, log, i));
  }
  return lines;
}

ScoreBalance BalanceScore(const CrossContest& contest, std::uint32_t log,
                          const std::vector<LineBalance>& lines) {
  ScoreBalance s;
  s.claimed_score = contest.logs[log].claimed_score;
  s.final_score = contest.result.logs[log].final_score;
  for (const LineBalance& b : lines) {
    auto k = static_cast<std::size_t>(b.why);
    ++s.lines[k];
    // A line that claims 100 and ends with 0 adds -100 to its reason.
    s.change[k] += b.final_points - b.claimed;
    s.lines_claimed += b.claimed;
    if (b.why == PointsWhy::kCharged) {
      int bit = PrimaryClass(b.classes);
      // Turns the class bit into its number: bit 4 gives n = 2. A bit of 0 matches no shift, so n
      // reaches kClassCount and the line stays out of the class sums, though it is still counted
      // under kCharged.
      int n = 0;
      while ((1 << n) != bit && n < kClassCount) ++n;
      if (n < kClassCount) {
        ++s.charged_lines[static_cast<std::size_t>(n)];
        s.charged_change[static_cast<std::size_t>(n)] += b.final_points - b.claimed;
      }
    }
  }
  return s;
}

}  // namespace zmk
