// The duplicate pass: of the contacts made with one station (one base
// callsign) all but one are marked D, so that they neither count nor
// appear in the log. A rover ("/R") may be worked again from a new locator.
#ifndef ZMK_SCORING_DUPLICATES_H_
#define ZMK_SCORING_DUPLICATES_H_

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
std::string_view BaseCall(const QsoTable& table, int i);

// True when the callsign ends in "/R".
bool IsRover(const std::string& call);

// True when contact `i` has everything the contest rules require.
bool IsComplete(const CheckSources& sources, int i);

// Marks the duplicates among contacts 1..count.
void MarkDuplicates(const CheckSources& sources, int count);

}  // namespace zmk

#endif  // ZMK_SCORING_DUPLICATES_H_
