// The duplicate pass: of the contacts made with one station (one base
// callsign) all but one are marked D, so that they neither count nor
// appear in the log. A rover ("/R") may be worked again from a new locator.
#ifndef ZMK_SCORING_DUPLICATES_H_
#define ZMK_SCORING_DUPLICATES_H_

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/contest_rules.h"
#include "model/qso_table.h"
#include "scoring/exchange_db.h"
#include "scoring/value_table.h"

namespace zmk {

inline constexpr const char* kMarkDuplicatesLocation = "MarkDuplicates";

// What the checking passes read.
struct CheckSources {
  Env& env;  // working memory is reserved through it
  QsoTable& table;
  const ContestRules& rules;
  const ExchangeDatabase& exchange;
};

// The completeness tests in their order, each named by what is missing.
enum class Missing {
  kNothing,             // complete
  kCall,                // a callsign of fewer than 3 characters
  kErrorCall,           // the callsign "ERROR"
  kCountry,             // no country
  kReportSent,          // RSTUSED 1 and no report sent
  kReportReceived,      // RSTUSED 1 and no report received
  kSerial,              // QSOUSED 1 and no serial number received
  kLocator,             // WWLUSED 1 and no valid locator of WWLTYPE
  kExchangeInDatabase,  // the exchange is not in the database
};

// The first completeness test that contact `i` fails.
Missing FirstMissing(const CheckSources& sources, int i);

// The base callsign of contact `i`, at most 7 characters.
inline std::string_view BaseCall(const QsoTable& table, int i) {
  const QsoRecord& record = table.records[i];
  unsigned code = table.details[i].BaseCallCode;
  std::size_t start = code / 10;
  std::size_t length = code % 10;
  if (code == 0 || start == 0 || start > record.Call.size()) return {};
  return record.Call.view().substr(start - 1, std::min(length, kBaseCallLength));
}

// The packed base callsign of contact `i` (SortValue), by which the
// duplicate pass matches stations: a base call that starts the call (a code
// of start 1 and length 1..7) is read from the call a word at a time; any
// other is cut out first, the slow twin.
inline std::uint64_t BaseCallValue(const QsoTable& table, int i) {
  const QsoRecord& record = table.records[i];
  unsigned code = table.details[i].BaseCallCode;
  bool starts_the_call = code >= 11 && code <= 10 + kBaseCallLength;
  if (starts_the_call) return SortValue(record.Call, code - 10u);
  return SortValue(BaseCall(table, i));
}

// True when the callsign ends in "/R".
bool IsRover(std::string_view call);

// True when contact `i` has everything the contest rules require.
bool IsComplete(const CheckSources& sources, int i);

// Marks the duplicates among contacts 1..count: each one gets status D,
// and in its flags the contact it lost to and whether the rover rule took
// it; an earlier contact that lost to a later one because it was
// incomplete also keeps what it lacked.
void MarkDuplicates(const CheckSources& sources, int count);

// What the duplicate pass decided of contact `i`: the contact it lost to
// (0: it was not marked), whether it was a rover worked again from the same
// locator, and, when it lost to a later contact, what it lacked.
struct DuplicateMark {
  int lost_to = 0;
  bool rover = false;
  Missing lacked = Missing::kNothing;
};

inline DuplicateMark MarkOf(const QsoTable& table, int i) {
  QsoFlags flags = table.details[i].Flags;
  return {static_cast<int>((flags & kLostToMask) >> kLostToShift),
          (flags & kRoverPairFlag) != 0,
          static_cast<Missing>((flags & kLackedMask) >> kLackedShift)};
}

}  // namespace zmk

#endif  // ZMK_SCORING_DUPLICATES_H_
