// The band of a REG1TEST log's PBand, however it is spelt: a frequency
// with its unit as written ("144 MHz", "1,3 GHz", "432MHz") or a
// wavelength ("2m", "70cm"); a number without a unit read as Hz, else kHz,
// else MHz, else GHz, the first reading that names a band ("144000" is
// 144 MHz, "1296" 1.3 GHz, "10" 10 GHz); and, by a guess that the reading
// says, a spelling the format does not write: "G" for GHz ("10 G"), digits
// grouped ("144 000 kHz", "145.000.000"), a range ("144-146 MHz"), or a
// frequency that no band holds but one within its last digit ("1.2 GHz").
#ifndef ZMK_REG1TEST_BAND_H_
#define ZMK_REG1TEST_BAND_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zmk {

struct PBandReading {
  enum class How : std::uint8_t {
    kAsWritten,  // a frequency with its unit, or a wavelength
    kNoUnit,     // a number without a unit
    kGuessed,    // a spelling the format does not write
    kNoBand,     // it names no band
  };
  // The band letter ('A' for 50 to 54 MHz, ..., 'P' for 134 to 149 GHz);
  // '\0' when the text names no band.
  char letter = '\0';
  How how = How::kNoBand;
  std::string read_as;  // kNoUnit, kGuessed: the frequency read ("144000 kHz")
  std::string guess;    // kGuessed: what was guessed ("G for GHz")
};

PBandReading ReadPBand(std::string_view pband);

// ReadPBand(pband).letter.
char BandLetterOfPBand(std::string_view pband);

}  // namespace zmk

#endif  // ZMK_REG1TEST_BAND_H_
