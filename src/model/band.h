// The bands a log may be of: a letter each, "A" (50 MHz) to "P" (144 GHz),
// as the data file's "Band=" line and ZMK.INI's band keys name them, and
// the name of each. Tested through the reports' end-to-end tests.
#ifndef ZMK_MODEL_BAND_H_
#define ZMK_MODEL_BAND_H_

#include <string>

namespace zmk {

inline constexpr int kBandCount = 16;  // band letters "A".."P"

// The band of a band letter ("144 MHz"); empty for a letter that names none.
std::string BandName(char letter);

}  // namespace zmk

#endif  // ZMK_MODEL_BAND_H_
