// The duplicate pass: of the contacts made with one station (one base
// callsign) all but one are marked D, so that they neither count nor
// appear in the log. A rover ("/R") may be worked again from a new locator.
#ifndef ZMK_SCORING_DUPLICATES_H_
#define ZMK_SCORING_DUPLICATES_H_

#include <algorithm>
#include <string>
#include <string_view>

#include "model/contest_rules.h"
#include "model/qso_table.h"
#include "scoring/exchange_db.h"

namespace zmk {

// What the checking passes read.
struct CheckSources {
  Env& env;  // working memory is reserved through it
  QsoTable& table;
  const ContestRules& rules;
  const ExchangeDatabase& exchange;
};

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
