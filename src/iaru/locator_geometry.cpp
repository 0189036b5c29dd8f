/*
 * Turns a locator into an area in degrees, and a square into grid numbers and back. LocatorArea
 * checks the text, then narrows the area with each further pair. SquareIndexOf and SquareName
 * check nothing and rely on their caller.
 */
#include "iaru/locator_geometry.h"

#include "model/contest_rules.h"

namespace zmk {

namespace {

constexpr double kSubsquareWidth = 5.0 / 60.0;
constexpr double kSubsquareHeight = 2.5 / 60.0;

}  // namespace

bool LocatorArea(std::string_view locator, GeoArea& area) {
  if (!IsValidLocator('S', locator)) return false;
  // For JO62, J counts 9: 9 * 20 + 6 * 2 - 180 = 12 degrees east.
  area.west = (locator[0] - 'A') * 20.0 + (locator[2] - '0') * 2.0 - 180.0;
  area.south = (locator[1] - 'A') * 10.0 + (locator[3] - '0') * 1.0 - 90.0;
  area.width = 2.0;
  area.height = 1.0;
  if (locator.size() >= 6) {
    area.west += (locator[4] - 'A') * kSubsquareWidth;
    area.south += (locator[5] - 'A') * kSubsquareHeight;
    area.width = kSubsquareWidth;
    area.height = kSubsquareHeight;
  }
  if (locator.size() == 8) {
    // The size shrinks first, as the digits below count in steps of the new size.
    area.width /= 10;
    area.height /= 10;
    area.west += (locator[6] - '0') * area.width;
    area.south += (locator[7] - '0') * area.height;
  }
  return true;
}

SquareIndex SquareIndexOf(std::string_view locator) {
  return {(locator[0] - 'A') * 10 + (locator[2] - '0'),
          (locator[1] - 'A') * 10 + (locator[3] - '0')};
}

// The result points into `name` and lasts only as long as that buffer.
std::string_view SquareName(SquareIndex index, char name[5]) {
  name[0] = static_cast<char>('A' + index.x / 10);
  name[1] = static_cast<char>('A' + index.y / 10);
  name[2] = static_cast<char>('0' + index.x % 10);
  name[3] = static_cast<char>('0' + index.y % 10);
  name[4] = '\0';
  return {name, 4};
}

}  // namespace zmk
