// The new-multiplier flags that the log writer prints: one per contact for
// a new exchange value, a new WWL square and a new DXCC country. With an
// exchange database a value may be flagged up to its limit.
#ifndef ZMK_SCORING_NEW_FLAGS_H_
#define ZMK_SCORING_NEW_FLAGS_H_

#include <array>
#include <cstdint>

#include "platform/limits.h"
#include "scoring/multipliers.h"

namespace zmk {

// One flag per contact 0..2000; 1: the contact brings a new multiplier.
using FlagArray = std::array<std::uint8_t, kTableEntries>;

struct FlagArrays {
  FlagArray& NewOptExchangeFlags;
  FlagArray& NewWwlFlags;
  FlagArray& NewDxccFlags;
};

// Clears the flags of contacts 1..count and sets those that bring
// something new.
void SetNewFlags(const CheckSources& sources, const MultiplierLists& lists, int count,
                 FlagArrays flags);

}  // namespace zmk

#endif  // ZMK_SCORING_NEW_FLAGS_H_
