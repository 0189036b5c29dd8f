// The driver's process-wide state: the data file's name, the band letter
// and the three new-multiplier flag arrays, indexed by contact 0..2000.
#ifndef ZMK_DRIVER_RUN_STATE_H_
#define ZMK_DRIVER_RUN_STATE_H_

#include <string>

#include "scoring/new_flags.h"

namespace zmk {

struct RunState {
  std::string DataFileName;
  char BandLetter = '\0';  // no letter until a "Band=" line names one
  FlagArray NewOptExchangeFlags{};
  FlagArray NewWwlFlags{};
  FlagArray NewDxccFlags{};
};

}  // namespace zmk

#endif  // ZMK_DRIVER_RUN_STATE_H_
