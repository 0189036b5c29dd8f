// Where a Maidenhead locator lies on the globe: the area that a locator of
// 4, 6 or 8 characters gives (a square of 2 by 1 degrees, a subsquare of
// 5 by 2.5 minutes, an extended square of a tenth of that each way) and
// its centre, in degrees of longitude east and latitude north.
#ifndef ZMK_IARU_LOCATOR_GEOMETRY_H_
#define ZMK_IARU_LOCATOR_GEOMETRY_H_

#include <string_view>

namespace zmk {

struct GeoArea {
  double west = 0;
  double south = 0;
  double width = 0;   // degrees of longitude
  double height = 0;  // degrees of latitude

  double CentreLongitude() const { return west + width / 2; }
  double CentreLatitude() const { return south + height / 2; }
};

// The area of `locator`, for the shapes that type "S" accepts (4, 6 or 8
// characters); false for any other text.
bool LocatorArea(std::string_view locator, GeoArea& area);

// The square of a locator by number: 0..179 west to east, 0..179 south to
// north.
struct SquareIndex {
  int x = 0;
  int y = 0;
};
SquareIndex SquareIndexOf(std::string_view locator);  // a locator LocatorArea accepts

// The name of square `index` ("JO62").
std::string_view SquareName(SquareIndex index, char name[5]);

}  // namespace zmk

#endif  // ZMK_IARU_LOCATOR_GEOMETRY_H_
