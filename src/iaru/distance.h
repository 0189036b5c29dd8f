// The distance of a contact by the rule of IARU Region 1 contests: from
// the centre of one 6-character locator to the centre of the other, on a
// sphere (the spherical law of cosines), 111.2 km per degree of arc, the
// kilometres truncated and 1 added.
#ifndef ZMK_IARU_DISTANCE_H_
#define ZMK_IARU_DISTANCE_H_

#include <string>
#include <string_view>

namespace zmk {

// The distance in kilometres between two locators of 6 or 8 valid
// characters in any case (only the first six count); -1 when either is not
// one.
int LocatorDistance(std::string_view from, std::string_view to);

// The distances from one locator to many, what belongs to it worked out
// once: To(to) is LocatorDistance(from, to).
class DistanceFrom {
 public:
  explicit DistanceFrom(std::string_view from);
  int To(std::string_view to) const;

 private:
  bool valid_ = false;
  double longitude_ = 0;
  double sin_latitude_ = 0;
  double cos_latitude_ = 0;
};

// True when `text` is a Maidenhead locator of 4, 6 or 8 characters, in any
// case.
bool IsLocatorInAnyCase(std::string_view text);

}  // namespace zmk

#endif  // ZMK_IARU_DISTANCE_H_
