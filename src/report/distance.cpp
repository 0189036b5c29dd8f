/*
 * Turns two locators into the centres of their subsquares and measures the great-circle arc
 * between them. Validation comes first because CentreOf reads six characters unchecked.
 */
#include "report/distance.h"

#include <algorithm>
#include <cmath>

#include "model/contest_rules.h"

namespace zmk {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kKilometresPerDegree = 111.2;

struct Centre {
  double latitude;   // degrees
  double longitude;  // degrees
};

// The centre of the 6-character locator that `text` begins with: fields of
// 20 x 10 degrees, squares of 2 x 1, subsquares of 5 x 2.5 minutes.
Centre CentreOf(std::string_view text) {
  // Half a subsquare is added to reach the centre. "JO70AA" gives 180 + 14 + 0.042 - 180, about
  // 14.042 east, and 140 + 0 + 0.021 - 90, about 50.021 north.
  double longitude = (text[0] - 'A') * 20.0 + (text[2] - '0') * 2.0 +
                     (text[4] - 'A') * (5.0 / 60.0) + 2.5 / 60.0 - 180.0;
  double latitude = (text[1] - 'A') * 10.0 + (text[3] - '0') * 1.0 +
                    (text[5] - 'A') * (2.5 / 60.0) + 1.25 / 60.0 - 90.0;
  return {latitude, longitude};
}

double Radians(double degrees) {
  return degrees * kPi / 180.0;
}

}  // namespace

int LocatorDistance(std::string_view from, std::string_view to) {
  if (!IsValidLocator('N', from) || !IsValidLocator('N', to)) return -1;
  Centre a = CentreOf(from);
  Centre b = CentreOf(to);
  double cosine = std::sin(Radians(a.latitude)) * std::sin(Radians(b.latitude)) +
                  std::cos(Radians(a.latitude)) * std::cos(Radians(b.latitude)) *
                      std::cos(Radians(b.longitude - a.longitude));
  // Rounding can push the cosine of equal or opposite points just past 1 or -1, where acos gives
  // NaN.
  double arc = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / kPi;
  // Two equal locators therefore count as 1 km, not 0.
  return static_cast<int>(arc * kKilometresPerDegree) + 1;
}

}  // namespace zmk
