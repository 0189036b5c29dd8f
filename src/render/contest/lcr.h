// The log-check report of one log of a cross-checked contest, for its
// entrant: what it claimed and what the check left, the findings on the
// log as a whole, then each line that lost points or asks for a look,
// with the other station's line of the contact beside it.
// Tested through the golden files of outputs_test.cpp and
// tests/e2e/report_cross_papers_e2e_test.cpp.
#ifndef ZMK_RENDER_CONTEST_LCR_H_
#define ZMK_RENDER_CONTEST_LCR_H_

#include <cstdint>
#include <string>
#include <vector>

#include "cross/contest.h"

namespace zmk {

// The report of log `log`, UTF-8.
std::string RenderLogCheckReport(const CrossContest& contest, RawLineSource& raw,
                                 std::uint32_t log);

// The file names of the logs' reports, by log: the base name of the log's
// file and ".lcr.txt" ("S51A_70cm.edi.lcr.txt"). Logs whose base names are
// alike (from two directories) are told apart by ".2", ".3", ... before
// ".lcr.txt", in the order of their names as given.
std::vector<std::string> LogCheckReportNames(const CrossContest& contest);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_LCR_H_
