/*
 * Works out the distance between two locators on a sphere. DistanceFrom keeps the longitude, sine
 * and cosine of its own locator, so To computes only those of the other; LocatorDistance builds
 * one for a single pair.
 */
#include "iaru/distance.h"

#include <algorithm>
#include <cmath>

#include "iaru/locator_geometry.h"
#include "model/contest_rules.h"
#include "platform/ascii_case.h"

namespace zmk {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kKilometresPerDegree = 111.2;

struct Centre {
  double latitude;   // degrees
  double longitude;  // degrees
};

// The centre of the 6-character locator that `text` begins with.
Centre CentreOf(std::string_view text) {
  GeoArea area;
  LocatorArea(text.substr(0, 6), area);
  return {area.CentreLatitude(), area.CentreLongitude()};
}

double Radians(double degrees) {
  return degrees * kPi / 180.0;
}

}  // namespace

bool IsLocatorInAnyCase(std::string_view text) {
  return IsValidLocator('S', Capitals(text));
}

DistanceFrom::DistanceFrom(std::string_view from) {
  std::string own = Capitals(from);
  valid_ = IsValidLocator('N', own);
  if (!valid_) return;
  Centre a = CentreOf(own);
  longitude_ = a.longitude;
  sin_latitude_ = std::sin(Radians(a.latitude));
  cos_latitude_ = std::cos(Radians(a.latitude));
}

int DistanceFrom::To(std::string_view to) const {
  std::string other = Capitals(to);
  if (!valid_ || !IsValidLocator('N', other)) return -1;
  Centre b = CentreOf(other);
  double cosine = sin_latitude_ * std::sin(Radians(b.latitude)) +
                  cos_latitude_ * std::cos(Radians(b.latitude)) *
                      std::cos(Radians(b.longitude - longitude_));
  // Rounding can push the cosine just past 1 for equal or very near centres, and acos would then
  // give NaN.
  double arc = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / kPi;
  // An arc of 2.6 degrees is 289.12 km and gives 290; two equal locators give 1, so 0 is never
  // returned.
  return static_cast<int>(arc * kKilometresPerDegree) + 1;
}

int LocatorDistance(std::string_view from, std::string_view to) {
  return DistanceFrom(from).To(to);
}

}  // namespace zmk
