// The results of a cross-checked contest as CSV (RFC 4180), for
// spreadsheets: a header row, then a row per log, group by group as the
// results tables list them (the ranked logs by section and rank, then the
// logs not ranked).
// Tested through the golden files of outputs_test.cpp.
#ifndef ZMK_RENDER_CONTEST_CSV_H_
#define ZMK_RENDER_CONTEST_CSV_H_

#include <string>

#include "cross/contest.h"

namespace zmk {

// Lines end with CR LF. Texts from the logs are escaped for people, and a
// text that a spreadsheet would take for a formula (beginning with =, +,
// -, @) begins with an apostrophe.
std::string RenderResultsCsv(const CrossContest& contest);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_CSV_H_
