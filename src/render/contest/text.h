// The words and numbers the text outputs of a cross-check share: a group's
// title, a day, a time, the reduction of a score, the names of classes,
// where a line stands and why a log is not ranked. Texts from the logs come
// out escaped for people (ShowName).
// Tested in text_test.cpp and through the golden files of outputs_test.cpp.
#ifndef ZMK_RENDER_CONTEST_TEXT_H_
#define ZMK_RENDER_CONTEST_TEXT_H_

#include <cstdint>
#include <string>

#include "cross/balance.h"
#include "cross/contest.h"

namespace zmk {

// The day `days` since 1970-01-01 as yyyy-mm-dd.
std::string DayText(std::int32_t days);

// The title of a group: "432 MHz, weekend of 2016-05-07"; "432 MHz, no
// date" for the group of logs without a date (weekend 0, no Saturday).
std::string GroupTitle(const CrossGroup& group);

// The time of day of a UTC minute as hhmm.
std::string TimeText(std::int64_t minute);

// `part` of `whole` in percent with one decimal, rounded half away from
// zero: "38.3"; "" when `whole` is 0.
std::string PercentText(std::int64_t part, std::int64_t whole);

// (claimed - final) / claimed in percent, as PercentText.
std::string ReductionText(std::int64_t claimed, std::int64_t final_score);

// The log's CToSc, trimmed, when it says another score than the claimed
// one; "" when not.
std::string DifferingTotalScore(const CrossLog& log);

// The names of the classes of `bits` in the order of their bits, joined
// with ", ": "serial, call".
std::string ClassNames(std::uint8_t bits);

// Where line `line` (an index in its log's lines) of log `log` stands:
// "S51A.edi:19", the file's base name and its line number.
std::string LinePlace(const CrossContest& contest, std::uint32_t log, std::uint32_t line);

// Why an invalid line takes no part: "no real date", "status E or I in
// the data file", ...
std::string InvalidText(const CrossLine& line);

// The band multipliers of the sum across bands, in words: "every band
// counts 1 in the sum across bands", or those set.
std::string MultipliersText(const BandMultipliers& multipliers);

// The rules the cross-check applied, in words: the window, who loses for
// an error, stations that sent no log, the contest period, the contest
// ranked, the band multipliers.
std::string RulesText(const CrossOptions& options);

// What lines charged a class are, in words, by the class's bit: "with a
// busted call", ...
std::string ChargedText(int bit);

// What lines of a reason for their points are, in words: "not in the
// other station's log", ...
std::string PointsWhyText(PointsWhy why);

// Why one line scores what it does, in words, for its row of a report.
std::string LineWhyText(const LineBalance& line);

// Why a log that is not ranked is not: "a check log", "set aside: S51A.edi
// is newer" ("set aside: the same time as S51A.edi, kept by name order"),
// or that its TName does not name the contest ranked.
std::string WhyNotRanked(const CrossContest& contest, std::uint32_t log);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_TEXT_H_
