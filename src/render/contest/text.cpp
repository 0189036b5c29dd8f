/*
 * Puts the results, enums and options of a cross-check into short English texts. The functions
 * keep no state: they read their arguments and return a new string. Several build on others, so a
 * change of wording or rounding spreads: GroupTitle and MinuteText use DayText, ReductionText uses
 * PercentText, RulesText ends with MultipliersText, and LineWhyText falls back on PointsWhyText.
 * Indexes of logs and lines are used as given and must exist.
 */
#include "render/contest/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "iaru/distance.h"
#include "model/band.h"
#include "text/ascii.h"
#include "text/shown_text.h"

namespace zmk {

std::string DayText(std::int32_t days) {
  // The date comes packed as yyyymmdd: 20160507 / 10000 is 2016, 20160507 / 100 % 100 is 5 and
  // 20160507 % 100 is 7.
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
  // The remainder of a negative minute is negative in C++, so a day is added and the remainder
  // taken again: -1 becomes 1439, shown as 2359.
  std::int64_t of_day = (minute % 1440 + 1440) % 1440;
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d", static_cast<int>(of_day / 60),
                static_cast<int>(of_day % 60));
  return text;
}

std::string PercentText(std::int64_t part, std::int64_t whole) {
  // Claims are held in 64 bits: numbers past what 2000 times them holds
  // are halved together, which keeps their share.
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max() / 2000;
  // Both numbers are halved in the same pass, or the share would change. 18888888888888886 of
  // 18888888888888887 takes three halvings, after which both are 2361111111111110.
  while (part > kMost || part < -kMost || whole > kMost || whole < -kMost) {
    part /= 2;
    whole /= 2;
  }
  // Tested after the loop, since halving beside a huge `part` can bring a small `whole` down to 0
  // too.
  if (whole == 0) return {};
  // Tenths of a percent, rounded half away from zero, in integers.
  std::int64_t scaled = part * 2000 / whole;
  // `scaled` counts half tenths, so one step away from zero before halving rounds: 2 of 3 gives
  // 1333, then 1334 / 2 = 667, shown as 66.7.
  std::int64_t tenths = (scaled + (scaled >= 0 ? 1 : -1)) / 2;
  std::int64_t ones = tenths / 10;
  // -0.1 has 0 ones, and 0 prints without a sign, so the minus is added here; -33.3 already has it
  // from its ones.
  std::string sign = tenths < 0 && ones == 0 ? "-" : "";
  return sign + std::to_string(ones) + "." + std::to_string(std::llabs(tenths % 10));
}

std::string ReductionText(std::int64_t claimed, std::int64_t final_score) {
  return PercentText(claimed - final_score, claimed);
}

std::string DifferingTotalScore(const CrossLog& log) {
  std::string total(ascii::TrimSpaces(log.total_score));
  // Compared as text, so a total written with leading zeros counts as differing. An empty total
  // gives "" either way.
  return total == std::to_string(log.claimed_score) ? "" : total;
}

std::string ClassNames(std::uint8_t bits) {
  std::string names;
  for (int n = 0; n < kClassCount; ++n) {
    if ((bits & (1 << n)) == 0) continue;
    if (!names.empty()) names += ", ";
    // CrossClassName takes the bit itself, not its position. Bits from kClassCount up are passed
    // over.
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
      // `newer` names the log kept instead of this one. When it is not strictly newer the text
      // speaks of equal times, so it must never be the older of the two.
      if (matched.modified > contest.logs[log].modified)
        return "set aside: " + name + " is newer";
      return "set aside: the same time as " + name + ", kept by name order";
    }
    case Unranked::kCheckLog:
      return "a check log";
    case Unranked::kOtherContest:
      return "TName " + ShowName(contest.logs[log].contest) + " does not name " +
             ShowName(contest.options.contest);
    case Unranked::kNoCall:
      return "no own call (PCall): its lines pair nothing";
    case Unranked::kNoBand: {
      const std::string& band = contest.logs[log].band;
      return (band.empty() ? std::string("no band (PBand)")
                           : "PBand " + ShowName(band) + " names no band") +
             ": its lines pair nothing";
    }
    case Unranked::kNoRecords:
      return "no records";
    case Unranked::kRanked:
      break;
  }
  return "ranked";
}

namespace {

// A UTC minute as "2016-05-07 1400".
std::string MinuteText(std::int64_t minute) {
  // Rounds down to the day before for negative minutes, to agree with TimeText: -1 gives day -1
  // and 2359, and -1440 gives day -1 and 0000.
  std::int64_t day = minute >= 0 ? minute / 1440 : -((-minute + 1439) / 1440);
  return DayText(static_cast<std::int32_t>(day)) + " " + TimeText(minute) + " UTC";
}

}  // namespace

std::string MultipliersText(const BandMultipliers& multipliers) {
  std::string set;
  for (int band = 0; band < kBandCount; ++band) {
    std::int64_t m = multipliers.by_band[static_cast<std::size_t>(band)];
    if (m == 1) continue;
    if (!set.empty()) set += ", ";
    // Bands are held by index and named by letter, so index 2 is asked for as 'C'. A band that
    // counts 1 is left to the closing words.
    set += BandName(static_cast<char>('A' + band)) + " counts " + std::to_string(m);
  }
  return set.empty() ? "every band counts 1 in the sum across bands"
                     : "in the sum across bands " + set + ", every other band 1";
}

std::string RulesText(const CrossOptions& options) {
  std::string rules = "a window of " + std::to_string(options.window) + " minutes; ";
  rules += options.penalty_both
               ? "an error costs both logs the contact (--penalty both); "
               : "an error costs the log that made it the contact (--penalty receiver); ";
  rules +=
      options.remove_unique
          ? "a contact with a station that sent no log counts, but not when no other log "
            "names it (--unique remove); "
          : "a contact with a station that sent no log counts (--unique count); ";
  // The case with both ends must come first, as the later ones test one end alone. Each piece of
  // the rules ends with "; " and the multipliers close the text.
  if (options.period_start && options.period_end) {
    rules += "the contest period from " + MinuteText(*options.period_start) + " to " +
             MinuteText(*options.period_end) + ", the end not included; ";
  } else if (options.period_start) {
    rules += "the contest period from " + MinuteText(*options.period_start) + " on; ";
  } else if (options.period_end) {
    rules += "the contest period up to " + MinuteText(*options.period_end) +
             ", not included; ";
  } else {
    rules += "no contest period; ";
  }
  rules += options.contest.empty() ? "every log ranked; "
                                   : "only logs whose TName holds \"" +
                                         ShowName(options.contest) + "\" ranked; ";
  return rules + MultipliersText(options.band_multipliers);
}

std::string ChargedText(int bit) {
  // Expects a single bit: a mask of two classes matches no case and gets the words for the
  // exchange.
  switch (bit) {
    case kClassCall:
      return "a busted call";
    case kClassTime:
      return "a time beyond the window";
    case kClassLocator:
      return "the other station's locator copied wrongly";
    case kClassSerial:
      return "the other station's serial number copied wrongly";
    default:
      return "the other station's exchange copied wrongly";
  }
}

std::string PointsWhyText(PointsWhy why) {
  switch (why) {
    case PointsWhy::kNotMatched:
      return "a log set aside";
    case PointsWhy::kInvalid:
      return "no usable date, time or call";
    case PointsWhy::kPeriod:
      return "outside the contest period";
    case PointsWhy::kCharged:
      return "an error charged to this log";
    case PointsWhy::kPenaltyBoth:
      return "an error of the other log (--penalty both)";
    case PointsWhy::kNil:
      return "not in the other station's log";
    case PointsWhy::kBustedRemoved:
      return "probably busted calls (--busted remove)";
    case PointsWhy::kUniqueRemoved:
      return "uniques (--unique remove)";
    case PointsWhy::kDuplicate:
      return "duplicates";
    case PointsWhy::kRepeat:
      return "a station that scored already";
    case PointsWhy::kMarkedD:
      return "marked D by the logger, yet counting";
    case PointsWhy::kNotLocator:
      return "no locator received, 0 km";
    case PointsWhy::kDistance:
      return "the IARU distance of the locators, not the points claimed";
    case PointsWhy::kAsClaimed:
      break;
  }
  return "as claimed";
}

std::string LineWhyText(const LineBalance& line) {
  // Gives a single row shorter or singular words, and for a charged line the classes themselves.
  // Other reasons, and any added later, keep the words of PointsWhyText.
  switch (line.why) {
    case PointsWhy::kCharged:
      return ClassNames(line.classes) + " charged";
    case PointsWhy::kBustedRemoved:
      return "probably busted";
    case PointsWhy::kUniqueRemoved:
      return "unique";
    case PointsWhy::kDuplicate:
      return "duplicate";
    case PointsWhy::kDistance:
      return "the IARU distance";
    default:
      return PointsWhyText(line.why);
  }
}

}  // namespace zmk
