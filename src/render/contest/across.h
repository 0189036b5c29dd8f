// The results across bands of one weekend, for people: each station's final
// score on each band and their sum, ranked in its section, within 80
// columns (more bands than fit are shown in several tables, the station
// and its rank in each). Tested through the golden files of
// outputs_test.cpp.
#ifndef ZMK_RENDER_CONTEST_ACROSS_H_
#define ZMK_RENDER_CONTEST_ACROSS_H_

#include <string>

#include "cross/across_bands.h"
#include "cross/contest.h"

namespace zmk {

// The table of `weekend`, UTF-8, ending with an empty line.
std::string RenderAcrossBands(const CrossContest& contest, const WeekendAcross& weekend);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_ACROSS_H_
