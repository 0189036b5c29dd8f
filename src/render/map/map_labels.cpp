#include "render/map/map_labels.h"

#include <limits>

namespace zmk {

namespace {

// Of the text's size: the width of a character of a sans-serif font (a
// little more than most), the height above and below the baseline.
constexpr double kCharacterWidth = 0.62;
constexpr double kBoldCharacterWidth = 0.68;
constexpr double kAscent = 0.8;
constexpr double kDescent = 0.25;
constexpr double kGap = 6;  // between a point and its label

bool Inside(const TextBox& box, const TextBox& area) {
  return box.left >= area.left && box.right <= area.right && box.top >= area.top &&
         box.bottom <= area.bottom;
}

}  // namespace

const char* AnchorName(Anchor anchor) {
  switch (anchor) {
    case Anchor::kStart:
      return "start";
    case Anchor::kMiddle:
      return "middle";
    case Anchor::kEnd:
      break;
  }
  return "end";
}

TextBox BoxOfText(double x, double y, double size, std::size_t characters, Anchor anchor,
                  bool bold) {
  double width =
      static_cast<double>(characters) * size * (bold ? kBoldCharacterWidth : kCharacterWidth);
  double left = anchor == Anchor::kStart ? x : anchor == Anchor::kMiddle ? x - width / 2
                                                                          : x - width;
  return {left, y - size * kAscent, left + width, y + size * kDescent};
}

bool Overlap(const TextBox& a, const TextBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

LabelPlace PlaceLabel(double x, double y, double size, std::size_t characters,
                      const std::vector<TextBox>& others, const TextBox& area) {
  double up = y - kGap;                        // the baseline of a label above
  double down = y + kGap + size * kAscent;     // of a label below
  double level = y + size * (kAscent - kDescent) / 2;  // of a label beside
  const LabelPlace places[] = {
      {x + kGap, up, Anchor::kStart},    {x + kGap, level, Anchor::kStart},
      {x + kGap, down, Anchor::kStart},  {x, down, Anchor::kMiddle},
      {x - kGap, down, Anchor::kEnd},    {x - kGap, level, Anchor::kEnd},
      {x - kGap, up, Anchor::kEnd},      {x, up, Anchor::kMiddle},
  };
  const LabelPlace* best = nullptr;
  std::size_t fewest = std::numeric_limits<std::size_t>::max();
  for (const LabelPlace& place : places) {
    TextBox box = BoxOfText(place.x, place.y, size, characters, place.anchor, true);
    if (!Inside(box, area)) continue;
    std::size_t covered = 0;
    for (const TextBox& other : others) covered += Overlap(box, other);
    if (covered == 0) return place;
    if (covered < fewest) {
      fewest = covered;
      best = &place;
    }
  }
  return best != nullptr ? *best : places[0];
}

}  // namespace zmk
