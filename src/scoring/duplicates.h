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

namespace zmk {

// A contact that the duplicate pass marked D, with the contact of the same
// station that it kept.
struct DuplicateMark {
  std::uint16_t marked;
  std::uint16_t kept;
  bool rover;  // a rover pair: worked again from the same locator
};

// What the checking passes read.
struct CheckSources {
  Env& env;  // working memory is reserved through it
  QsoTable& table;
  const ContestRules& rules;
  const ExchangeDatabase& exchange;
  // When not null, the duplicate pass adds every mark it makes (for tools
  // that explain a log; zmk passes none).
  std::vector<DuplicateMark>* marks = nullptr;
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
  std::size_t start = record.BaseCallCode / 10;
  std::size_t length = record.BaseCallCode % 10;
  if (record.BaseCallCode == 0 || start == 0 || start > record.Call.size()) return {};
  return record.Call.view().substr(start - 1, std::min(length, kBaseCallLength));
}

// True when the callsign ends in "/R".
bool IsRover(std::string_view call);

// True when contact `i` has everything the contest rules require.
bool IsComplete(const CheckSources& sources, int i);

// Marks the duplicates among contacts 1..count.
void MarkDuplicates(const CheckSources& sources, int count);

}  // namespace zmk

#endif  // ZMK_SCORING_DUPLICATES_H_
