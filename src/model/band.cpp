#include "model/band.h"

namespace zmk {

namespace {

constexpr const char* kBandNames[kBandCount] = {
    "50 MHz",  "70 MHz",  "144 MHz", "220 MHz", "432 MHz", "902 MHz",
    "1.3 GHz", "2.3 GHz", "3.4 GHz", "5.7 GHz", "10 GHz",  "24 GHz",
    "47 GHz",  "76 GHz",  "120 GHz", "144 GHz"};

}  // namespace

std::string BandName(char letter) {
  if (letter < 'A' || letter >= 'A' + kBandCount) return {};
  return kBandNames[letter - 'A'];
}

}  // namespace zmk
