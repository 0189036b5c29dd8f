// The order in which the results of a group are shown: its ranked logs by
// section and rank, then the logs it does not rank.
// Tested through the golden files of render/contest/outputs_test.cpp.
#ifndef ZMK_CROSS_STANDINGS_H_
#define ZMK_CROSS_STANDINGS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "cross/contest.h"

namespace zmk {

struct Standing {
  std::string section;               // as LogResult::section
  std::vector<std::uint32_t> logs;   // by rank, then call, then file
};

// Whether section `a` is shown before section `b`: "single" first,
// "multi" second, the others after them by name.
bool SectionBefore(const std::string& a, const std::string& b);

// The sections of the group's ranked logs: "single", "multi", then the
// others by name.
std::vector<Standing> RankedSections(const CrossContest& contest, std::uint32_t group);

// The group's logs not ranked: the matched ones (check logs, logs of
// another contest), then those set aside; each part by call, then file.
std::vector<std::uint32_t> UnrankedLogs(const CrossContest& contest, std::uint32_t group);

// The contest a group's results name: the --contest text when given, else
// the TName that most of its ranked logs give (the first in byte order on
// a tie; its logs' TNames when none is ranked); empty when none gives one.
std::string ContestNameOf(const CrossContest& contest, std::uint32_t group);

// The lines of a log that it claims (all but those its logger marked as
// duplicates) and that score nothing after the check.
std::int64_t LostContacts(const CrossContest& contest, std::uint32_t log);

}  // namespace zmk

#endif  // ZMK_CROSS_STANDINGS_H_
