/*
 * Walks the log once and compares each contact with the current survivor of its station, found
 * through a table keyed by the packed base callsign. FirstMissing supplies the completeness test
 * that decides which of the two loses, and Mark writes the outcome into the loser's status and
 * flags. The survivor moves on when a later contact wins or when a rover shows up from a new
 * locator.
 */
#include "scoring/duplicates.h"

#include <algorithm>

#include "platform/limits.h"
#include "scoring/value_table.h"

namespace zmk {

bool IsRover(std::string_view call) {
  return call.size() >= 2 && call.substr(call.size() - 2) == "/R";
}

// The order of the tests matters: the first one that fails is what the duplicate pass keeps as the
// reason an earlier contact lost.
Missing FirstMissing(const CheckSources& sources, int i) {
  const QsoRecord& record = sources.table.records[i];
  const QsoDetail& detail = sources.table.details[i];
  const ContestRules& rules = sources.rules;
  if (record.Call.size() < 3) return Missing::kCall;
  if (record.Call.size() == 5 && record.Call == "ERROR") return Missing::kErrorCall;
  if (record.Country == 0) return Missing::kCountry;
  if (rules.RSTUSED == 1) {
    if (record.RstSent == 0) return Missing::kReportSent;
    if (record.RstReceived == 0) return Missing::kReportReceived;
  }
  if (rules.QSOUSED == 1 && detail.QsoNoReceived == 0) return Missing::kSerial;
  if (rules.WWLUSED == 1 && !IsValidLocator(rules.WWLTYPE, detail.WwlReceived)) {
    return Missing::kLocator;
  }
  // Only 0 fails here. LookupExchange gives -1 when no database applies, so in list mode any value
  // passes.
  if (!rules.OPTIONALEXCHANGETYPE.empty() &&
      LookupExchange(sources.exchange, detail.OptExchangeReceived,
                     rules.INSERTOPTIONALEXCHANGE) == 0) {
    return Missing::kExchangeInDatabase;
  }
  return Missing::kNothing;
}

bool IsComplete(const CheckSources& sources, int i) {
  return FirstMissing(sources, i) == Missing::kNothing;
}

namespace {

// Keeps in the flags of `loser` what the duplicate pass decided of it.
void Mark(QsoTable& table, int loser, int kept, bool rover) {
  SetStatus(table, loser, "D");
  QsoFlags& flags = table.details[loser].Flags;
  SetFlagBits(flags, kLostToMask, kLostToShift, static_cast<QsoFlags>(kept));
  if (rover) flags |= kRoverPairFlag;
}

}  // namespace

void MarkDuplicates(const CheckSources& sources, int count) {
  if (count == 0) return;
  QsoTable& table = sources.table;
  // For each station, the survivor of its contacts so far: each contact is
  // compared with the survivor of the earlier contacts of its station.
  ValueTable survivors(sources.env, count, kMarkDuplicatesLocation);
  for (int cur = 1; cur <= count; ++cur) {
    const QsoRecord& record = table.records[cur];
    std::uint16_t& survivor = survivors.IndexOf(BaseCallValue(table, cur));
    // Contacts count from 1, so 0 is free to mean that the station has not been seen yet.
    if (survivor == 0) {
      survivor = static_cast<std::uint16_t>(cur);
      continue;
    }
    int earlier = survivor;
    Missing lacked = FirstMissing(sources, earlier);
    // The later contact wins only when it is complete and the earlier one is not. With two
    // complete or two incomplete contacts the earlier one stays.
    bool cur_wins = lacked != Missing::kNothing && IsComplete(sources, cur);
    int loser = cur_wins ? earlier : cur;
    bool rover = IsRover(table.records[earlier].Call) || IsRover(record.Call);
    // One call of the pair ending in /R is enough. The locator is compared with the survivor's
    // only, so a rover worked from A, B and A again keeps all three contacts.
    if (rover && table.details[earlier].WwlReceived.view() !=
                     table.details[cur].WwlReceived.view()) {
      survivor = static_cast<std::uint16_t>(cur);  // a rover from a new locator
      continue;
    }
    Mark(table, loser, cur_wins ? cur : earlier, rover);
    if (cur_wins) {
      SetFlagBits(table.details[earlier].Flags, kLackedMask, kLackedShift,
                  static_cast<QsoFlags>(lacked));
      survivor = static_cast<std::uint16_t>(cur);
    }
  }
}

}  // namespace zmk
