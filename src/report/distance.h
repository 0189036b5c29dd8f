// The distance of a contact by the rule of IARU Region 1 contests: from
// the centre of one 6-character locator to the centre of the other, on a
// sphere (the spherical law of cosines), 111.2 km per degree of arc, the
// kilometres truncated and 1 added.
#ifndef ZMK_REPORT_DISTANCE_H_
#define ZMK_REPORT_DISTANCE_H_

#include <string_view>

namespace zmk {

// The distance in kilometres between two locators of 6 or 8 valid
// characters (only the first six count); -1 when either is not one.
int LocatorDistance(std::string_view from, std::string_view to);

}  // namespace zmk

#endif  // ZMK_REPORT_DISTANCE_H_
