/*
 * Finds a square's step in kFillSteps and compares two colours by their relative luminance.
 */
#include "render/map/fill_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zmk {

namespace {

// The relative luminance of a "#rrggbb" colour.
double Luminance(const char* colour) {
  double channels[3];
  for (std::size_t k = 0; k < 3; ++k) {
    // Copied out so that strtol stops after this channel's two digits.
    std::string hex(colour + 1 + 2 * k, 2);
    double value = static_cast<double>(std::strtol(hex.c_str(), nullptr, 16)) / 255.0;
    channels[k] =
        value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
}

}  // namespace

const FillStep& StepFor(int contacts) {
  // Relies on `from` ascending: 5 contacts pass 4 and stop at 8; 0 gets the first step.
  std::size_t step = 0;
  while (step + 1 < kFillSteps.size() && contacts >= kFillSteps[step + 1].from) ++step;
  return kFillSteps[step];
}

double ContrastRatio(const char* a, const char* b) {
  double la = Luminance(a);
  double lb = Luminance(b);
  // Lighter over darker, so the arguments' order is free; 0.05 keeps black from dividing by zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace zmk
