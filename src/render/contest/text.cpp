#include "render/contest/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "iaru/distance.h"
#include "text/ascii.h"
#include "text/shown_text.h"

namespace zmk {

std::string DayText(std::int32_t days) {
  std::int32_t date = DateOfDay(days);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  return text;
}

std::string GroupTitle(const CrossGroup& group) {
  std::string band = ShowName(group.band);
  if (group.weekend == 0) return band + ", no date";
  return band + ", weekend of " + DayText(group.weekend);
}

std::string TimeText(std::int64_t minute) {
  std::int64_t of_day = (minute % 1440 + 1440) % 1440;
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d", static_cast<int>(of_day / 60),
                static_cast<int>(of_day % 60));
  return text;
}

std::string PercentText(std::int64_t part, std::int64_t whole) {
  if (whole == 0) return {};
  // Tenths of a percent, rounded half away from zero, in integers.
  std::int64_t scaled = part * 2000 / whole;
  std::int64_t tenths = (scaled + (scaled >= 0 ? 1 : -1)) / 2;
  std::int64_t ones = tenths / 10;
  std::string sign = tenths < 0 && ones == 0 ? "-" : "";
  return sign + std::to_string(ones) + "." + std::to_string(std::llabs(tenths % 10));
}

std::string ReductionText(std::int64_t claimed, std::int64_t final_score) {
  return PercentText(claimed - final_score, claimed);
}

std::string DifferingTotalScore(const CrossLog& log) {
  std::string total(ascii::TrimSpaces(log.total_score));
  return total == std::to_string(log.claimed_score) ? "" : total;
}

std::string ClassNames(std::uint8_t bits) {
  std::string names;
  for (int n = 0; n < kClassCount; ++n) {
    if ((bits & (1 << n)) == 0) continue;
    if (!names.empty()) names += ", ";
    names += CrossClassName(1 << n);
  }
  return names;
}

std::string LinePlace(const CrossContest& contest, std::uint32_t log, std::uint32_t line) {
  const CrossLog& l = contest.logs[log];
  return ShowName(l.name) + ":" + std::to_string(l.lines[line].line);
}

std::string InvalidText(const CrossLine& line) {
  switch (line.invalid) {
    case CrossInvalid::kDate:
      return "no real date";
    case CrossInvalid::kTime:
      return "no time of 0000 to 2359";
    case CrossInvalid::kCall:
      return "no call";
    case CrossInvalid::kStatus:
      return "status E or I in the data file";
    case CrossInvalid::kValid:
      break;
  }
  return "valid";
}

std::string WhyNotRanked(const CrossContest& contest, std::uint32_t log) {
  const LogResult& r = contest.result.logs[log];
  switch (r.unranked) {
    case Unranked::kSetAside: {
      const CrossLog& matched = contest.logs[r.newer];
      std::string name = ShowName(matched.name);
      if (matched.modified > contest.logs[log].modified)
        return "set aside: " + name + " is newer";
      return "set aside: the same time as " + name + ", kept by name order";
    }
    case Unranked::kCheckLog:
      return "a check log";
    case Unranked::kOtherContest:
      return "TName " + ShowName(contest.logs[log].contest) + " does not name " +
             ShowName(contest.options.contest);
    case Unranked::kRanked:
      break;
  }
  return "ranked";
}

}  // namespace zmk
