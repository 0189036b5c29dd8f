// The checking of a loaded log: its passes in their order, into the
// CheckedLog they leave. Tested through the passes' own tests and
// new_flags_test.cpp.
#ifndef ZMK_SCORING_CHECK_H_
#define ZMK_SCORING_CHECK_H_

#include "scoring/checked_log.h"

namespace zmk {

// The checking passes in their order over contacts 1..count: duplicates,
// the multipliers, then the new-multiplier flags. `has_country_list` says
// whether a country list is in force (the country pass runs either way).
void CheckLog(const CheckSources& sources, int count, bool has_country_list,
              CheckedLog& checked);

}  // namespace zmk

#endif  // ZMK_SCORING_CHECK_H_
