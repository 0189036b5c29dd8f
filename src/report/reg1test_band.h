// The band of a REG1TEST log's PBand, however it is spelt: a frequency
// with its unit as written ("144 MHz", "1,3 GHz", "432MHz"), without one
// in GHz below 30 and in MHz from 30 ("1296", "10"), or a wavelength ("2m",
// "70cm"), as zmk's band letter.
#ifndef ZMK_REPORT_REG1TEST_BAND_H_
#define ZMK_REPORT_REG1TEST_BAND_H_

#include <string_view>

namespace zmk {

// The band letter ('A' for 50 to 54 MHz, ..., 'P' for 134 to 149 GHz);
// '\0' when the text names no band.
char BandLetterOfPBand(std::string_view pband);

}  // namespace zmk

#endif  // ZMK_REPORT_REG1TEST_BAND_H_
