// The new-multiplier flags that the log writer prints: for each contact, a
// new exchange value, a new WWL square and a new DXCC country, kept in its
// QsoFlags. With an exchange database a value may be flagged up to its
// limit.
#ifndef ZMK_SCORING_NEW_FLAGS_H_
#define ZMK_SCORING_NEW_FLAGS_H_

#include <cstdint>
#include <vector>

#include "scoring/checked_log.h"

namespace zmk {

// Clears the flags of contacts 1..count and sets those that bring
// something new in the passes that ran; `entries` holds each contact's
// database entry in database mode (FindNewExchanges).
void SetNewFlags(const CheckSources& sources, const CheckedLog& checked,
                 const std::vector<std::int16_t>& entries, int count);

inline bool IsNewExchange(const QsoDetail& detail) {
  return (detail.Flags & kNewExchangeFlag) != 0;
}
inline bool IsNewSquare(const QsoDetail& detail) {
  return (detail.Flags & kNewSquareFlag) != 0;
}
inline bool IsNewCountry(const QsoDetail& detail) {
  return (detail.Flags & kNewCountryFlag) != 0;
}

}  // namespace zmk

#endif  // ZMK_SCORING_NEW_FLAGS_H_
