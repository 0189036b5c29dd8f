/*
 * Settles the range of squares first, then derives from it the origin and scales that X and Y use.
 */
#include "render/map/map_frame.h"

#include <algorithm>
#include <cmath>

namespace zmk {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kLastSquare = 179;
constexpr int kFieldSquares = 10;  // a field is 10 by 10 squares

}  // namespace

MapFrame::MapFrame(SquareIndex low, SquareIndex high, double width, double top,
                   bool whole_fields)
    : x0_(std::max(0, low.x - 1)),
      x1_(std::min(kLastSquare, high.x + 1)),
      y0_(std::max(0, low.y - 1)),
      y1_(std::min(kLastSquare, high.y + 1)),
      top_(top) {
  // Replaces the one-square margin; integer division takes x 47 to 40..49 and 179 to 170..179, so
  // no clamp is needed.
  if (whole_fields) {
    x0_ = low.x / kFieldSquares * kFieldSquares;
    x1_ = high.x / kFieldSquares * kFieldSquares + kFieldSquares - 1;
    y0_ = low.y / kFieldSquares * kFieldSquares;
    y1_ = high.y / kFieldSquares * kFieldSquares + kFieldSquares - 1;
  }
  west_ = SquareWest(x0_);
  north_ = SquareNorth(y1_);
  double south = y0_ - 90.0;
  double middle = (south + north_) / 2 * kPi / 180;
  x_scale_ = width / ((x1_ - x0_ + 1) * 2.0);
  // A degree of longitude shrinks with the cosine of the latitude, so at a middle of 60 degrees
  // one of latitude gets twice the pixels.
  y_scale_ = x_scale_ / std::cos(middle);
  height_ = (y1_ - y0_ + 1) * y_scale_;
}

}  // namespace zmk
