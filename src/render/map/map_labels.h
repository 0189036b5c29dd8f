// Where the map's texts stand: the box a text takes, estimated from its
// size and length as a sans-serif font sets it, and the place of a label
// beside a point where it covers as few other texts as it can.
// Tested by tests/e2e/report_map_e2e_test.cpp.
#ifndef ZMK_RENDER_MAP_MAP_LABELS_H_
#define ZMK_RENDER_MAP_MAP_LABELS_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace zmk {

// How a text's x lies on its box: its start, middle or end.
enum class Anchor { kStart, kMiddle, kEnd };

const char* AnchorName(Anchor anchor);  // "start", "middle", "end"

// A text's box in pixels: x grows to the east, y to the south.
struct TextBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The box of a text of `characters` characters, `size` pixels high, set at
// `x` by `anchor` on the baseline `y`; bold sets wider.
TextBox BoxOfText(double x, double y, double size, std::size_t characters, Anchor anchor,
                  bool bold = false);

bool Overlap(const TextBox& a, const TextBox& b);

// A label's place: its x, baseline and anchor.
struct LabelPlace {
  double x = 0, y = 0;
  Anchor anchor = Anchor::kStart;
};

// The place of a bold label of `characters` characters and `size` pixels
// beside the point (x, y): the first of the eight places around it (north-
// east, east, south-east, south, south-west, west, north-west, north)
// whose box stays within `area` and covers none of `others`; else the one
// within `area` that covers the fewest.
LabelPlace PlaceLabel(double x, double y, double size, std::size_t characters,
                      const std::vector<TextBox>& others, const TextBox& area);

}  // namespace zmk

#endif  // ZMK_RENDER_MAP_MAP_LABELS_H_
