// A log as the checking left it: which passes ran and what they listed.
// The statuses, the duplicate marks and the new-multiplier flags are in
// the contacts' QsoFlags (see MarkOf and the Is* accessors of new_flags.h).
// Tested in new_flags_test.cpp and the passes' own tests.
#ifndef ZMK_SCORING_CHECKED_LOG_H_
#define ZMK_SCORING_CHECKED_LOG_H_

#include "scoring/duplicates.h"
#include "scoring/multipliers.h"

namespace zmk {

struct CheckedLog {
  // The passes that ran: the exchange pass for an OPTIONALEXCHANGETYPE,
  // the square pass for WWLUSED 1 or 2, the country pass with a list.
  bool exchange_pass = false;
  bool square_pass = false;
  bool country_pass = false;
  MultiplierLists lists;
};

}  // namespace zmk

#endif  // ZMK_SCORING_CHECKED_LOG_H_
