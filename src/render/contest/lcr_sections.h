// The sections of a log-check report that list lines: one per kind of
// fault, then two for information (the stations that sent no log, and
// what other logs copied wrongly of this station), each line with the
// other log's line of the contact and what is wrong with it.
// Tested through the golden files of outputs_test.cpp.
#ifndef ZMK_RENDER_CONTEST_LCR_SECTIONS_H_
#define ZMK_RENDER_CONTEST_LCR_SECTIONS_H_

#include <cstdint>
#include <string>

#include "cross/contest.h"

namespace zmk {

// The sections of log `log`, each titled with its count and ended with an
// empty line; a section without lines says "none".
std::string LogCheckSections(const CrossContest& contest, RawLineSource& raw, std::uint32_t log);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_LCR_SECTIONS_H_
