// The sequential fill scale of the map: a square's number of contacts
// gives its step, each step a fill colour and a label colour that keeps a
// contrast of at least 4.5:1 against it.
#ifndef ZMK_RENDER_MAP_FILL_SCALE_H_
#define ZMK_RENDER_MAP_FILL_SCALE_H_

#include <array>

namespace zmk {

struct FillStep {
  int from;           // the least number of contacts of the step
  const char* fill;   // "#rrggbb"
  const char* label;  // the colour of text on the fill
};

inline constexpr std::array<FillStep, 6> kFillSteps = {{
    {1, "#deebf7", "#000000"},
    {2, "#c6dbef", "#000000"},
    {4, "#9ecae1", "#000000"},
    {8, "#6baed6", "#000000"},
    {16, "#3182bd", "#000000"},
    {32, "#08519c", "#ffffff"},
}};

// The step of a square with `contacts` contacts (at least 1).
const FillStep& StepFor(int contacts);

// The contrast ratio of two "#rrggbb" colours by the WCAG formula: 1 to 21.
double ContrastRatio(const char* a, const char* b);

}  // namespace zmk

#endif  // ZMK_RENDER_MAP_FILL_SCALE_H_
