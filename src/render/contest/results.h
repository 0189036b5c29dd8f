// The results table of one group of a cross-checked contest, for people:
// its ranked logs by section and rank, with what each claimed, what the
// check left and its best DX; then the logs it does not rank, and why.
// Tested through the golden files of outputs_test.cpp and
// tests/e2e/report_cross_papers_e2e_test.cpp.
#ifndef ZMK_RENDER_CONTEST_RESULTS_H_
#define ZMK_RENDER_CONTEST_RESULTS_H_

#include <cstdint>
#include <string>

#include "cross/contest.h"

namespace zmk {

// The table of group `group`, UTF-8, ending with an empty line. Calls are
// cut at 12 characters, a CToSc shown beside the claimed score at 8 and a
// received locator at 8, with "…": a line of calls of up to 10 characters
// and scores of up to 6 digits stays within 100 columns.
std::string RenderResultsTable(const CrossContest& contest, std::uint32_t group);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_RESULTS_H_
