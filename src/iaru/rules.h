// The rules by which IARU Region 1 contests judge a log: which station a
// call names, and the points of a contact.
#ifndef ZMK_IARU_RULES_H_
#define ZMK_IARU_RULES_H_

#include <string>
#include <string_view>

#include "iaru/distance.h"

namespace zmk {

// The station a call names: the call upper-cased and without blanks, split
// at "/", its longest part that holds both a letter and a digit (the first
// of equal length), else its longest part. So an added prefix or suffix
// makes no other station: S50AAA/P, DL/S50AAA and S50AAA are one.
std::string IaruStation(std::string_view call);

// The points of a contact: the IARU distance from `own` to `received`
// (their first six characters, any case), 0 when either is not a locator
// of 6 or 8 characters.
int IaruPoints(std::string_view own, std::string_view received);
// The same from a locator whose part is worked out once.
int IaruPoints(const DistanceFrom& own, std::string_view received);

}  // namespace zmk

#endif  // ZMK_IARU_RULES_H_
