// The bands a log may be of, in one table that every reader and writer
// takes them from: a letter each, "A" (50 MHz) to "P" (144 GHz), as the
// data file's "Band=" line names them; the name of its ZMK.INI keys
// (PHONE1G3HZ, MORSE1G3HZ); its name in the reports; how REG1TEST writes
// it in PBand; the frequencies it holds and the wavelength its short name
// gives (23cm).
#ifndef ZMK_MODEL_BAND_H_
#define ZMK_MODEL_BAND_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zmk {

inline constexpr int kBandCount = 16;  // band letters "A".."P"

struct Band {
  char letter;
  std::string_view key;       // in ZMK.INI's band keys
  std::string_view name;      // "1.3 GHz"
  std::string_view reg1test;  // in PBand: "1,3 GHz"
  std::int64_t low_mhz;       // the frequencies it holds, both ends included
  std::int64_t high_mhz;
  std::int64_t micrometres;  // its wavelength, as "23cm" names it
};

inline constexpr Band kBands[kBandCount] = {
    {'A', "50MHZ", "50 MHz", "50 MHz", 50, 54, 6000000},
    {'B', "70MHZ", "70 MHz", "70 MHz", 70, 71, 4000000},
    {'C', "144MHZ", "144 MHz", "144 MHz", 144, 148, 2000000},
    {'D', "220MHZ", "220 MHz", "220 MHz", 219, 225, 1250000},
    {'E', "432MHZ", "432 MHz", "432 MHz", 420, 450, 700000},
    {'F', "902MHZ", "902 MHz", "902 MHz", 902, 928, 330000},
    {'G', "1G3HZ", "1.3 GHz", "1,3 GHz", 1240, 1320, 230000},
    {'H', "2G3HZ", "2.3 GHz", "2,3 GHz", 2300, 2450, 130000},
    {'I', "3G4HZ", "3.4 GHz", "3,4 GHz", 3300, 3500, 90000},
    {'J', "5G7HZ", "5.7 GHz", "5,7 GHz", 5650, 5850, 60000},
    {'K', "10GHZ", "10 GHz", "10 GHz", 10000, 10500, 30000},
    {'L', "24GHZ", "24 GHz", "24 GHz", 24000, 24250, 12000},
    {'M', "47GHZ", "47 GHz", "47 GHz", 47000, 47200, 6000},
    {'N', "76GHZ", "76 GHz", "76 GHz", 75500, 81000, 4000},
    {'O', "120GHZ", "120 GHz", "120 GHz", 119980, 123000, 2500},
    {'P', "144GHZ", "144 GHz", "144 GHz", 134000, 149000, 2000},
};

// The band of a band letter; null for a letter that names none.
constexpr const Band* BandOfLetter(char letter) {
  return letter >= 'A' && letter < 'A' + kBandCount ? &kBands[letter - 'A'] : nullptr;
}

// The band's name ("144 MHz"); empty for a letter that names none.
std::string BandName(char letter);

}  // namespace zmk

#endif  // ZMK_MODEL_BAND_H_
