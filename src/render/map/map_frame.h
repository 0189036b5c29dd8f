// The frame of a map: the squares it shows (those worked and one more all
// round, within the globe; or, for a map too wide to name its squares, the
// whole fields they lie in), its scale, and where a longitude and latitude
// fall in pixels below a band of `top` pixels for the title.
// Tested by tests/e2e/report_map_e2e_test.cpp.
#ifndef ZMK_RENDER_MAP_MAP_FRAME_H_
#define ZMK_RENDER_MAP_MAP_FRAME_H_

#include "iaru/locator_geometry.h"

namespace zmk {

class MapFrame {
 public:
  // The squares from `low` to `high`, `width` pixels wide; with
  // `whole_fields`, the fields they lie in.
  MapFrame(SquareIndex low, SquareIndex high, double width, double top,
           bool whole_fields = false);

  double X(double longitude) const { return (longitude - west_) * x_scale_; }
  double Y(double latitude) const { return top_ + (north_ - latitude) * y_scale_; }
  double SquareWidth() const { return 2 * x_scale_; }
  double SquareHeight() const { return y_scale_; }
  double top() const { return top_; }
  double bottom() const { return top_ + height_; }
  double height() const { return height_; }  // of the squares
  int x0() const { return x0_; }
  int x1() const { return x1_; }
  int y0() const { return y0_; }
  int y1() const { return y1_; }
  static double SquareWest(int x) { return x * 2.0 - 180.0; }
  static double SquareNorth(int y) { return y + 1 - 90.0; }

 private:
  int x0_, x1_, y0_, y1_;
  double top_, west_, north_, x_scale_, y_scale_, height_;
};

}  // namespace zmk

#endif  // ZMK_RENDER_MAP_MAP_FRAME_H_
