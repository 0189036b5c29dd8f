#include "scoring/duplicates.h"

#include <algorithm>

#include "platform/limits.h"
#include "scoring/sort_table.h"

namespace zmk {

std::string_view BaseCall(const QsoTable& table, int i) {
  const QsoRecord& record = table.records[i];
  std::size_t start = record.BaseCallCode / 10;
  std::size_t length = record.BaseCallCode % 10;
  if (record.BaseCallCode == 0 || start == 0 || start > record.Call.size()) return {};
  return std::string_view(record.Call)
      .substr(start - 1, std::min(length, kBaseCallLength));
}

bool IsRover(const std::string& call) {
  return call.size() >= 2 && call.compare(call.size() - 2, 2, "/R") == 0;
}

bool IsComplete(const CheckSources& sources, int i) {
  const QsoRecord& record = sources.table.records[i];
  const QsoDetail& detail = sources.table.details[i];
  const ContestRules& rules = sources.rules;
  if (record.Call.size() < 3) return false;
  if (record.Call.size() == 5 && record.Call == "ERROR") return false;
  if (record.Country == 0) return false;
  if (rules.RSTUSED == 1 && (record.RstSent == 0 || record.RstReceived == 0))
    return false;
  if (rules.QSOUSED == 1 && detail.QsoNoReceived == 0) return false;
  if (rules.WWLUSED == 1 && !IsValidLocator(rules.WWLTYPE, detail.WwlReceived)) {
    return false;
  }
  if (!rules.OPTIONALEXCHANGETYPE.empty()) {
    return LookupExchange(sources.exchange, detail.OptExchangeReceived,
                          rules.INSERTOPTIONALEXCHANGE) != 0;
  }
  return true;
}

void MarkDuplicates(const CheckSources& sources, int count) {
  if (count == 0) return;
  QsoTable& table = sources.table;
  SortTable sorted = ReserveSortTable(sources.env, count, "MarkDuplicates");
  for (int i = 1; i <= count; ++i) {
    sorted.push_back({SortValue(BaseCall(table, i)), static_cast<std::uint16_t>(i)});
  }
  SortKeys(sorted);

  // Each contact is compared with the survivor of the earlier contacts of
  // its station, which is always earlier in the log than it.
  std::size_t survivor = 0;  // position in `sorted`
  for (std::size_t k = 1; k < sorted.size(); ++k) {
    if (sorted[k].value != sorted[survivor].value) {
      survivor = k;
      continue;
    }
    int earlier = sorted[survivor].index;
    int cur = sorted[k].index;
    bool cur_wins = !IsComplete(sources, earlier) && IsComplete(sources, cur);
    int loser = cur_wins ? earlier : cur;
    if (IsRover(table.records[earlier].Call) || IsRover(table.records[cur].Call)) {
      if (table.details[earlier].WwlReceived != table.details[cur].WwlReceived) {
        survivor = k;  // a rover from a new locator: not a duplicate
        continue;
      }
    }
    SetStatus(table, loser, "D");
    if (cur_wins) survivor = k;
  }
}

}  // namespace zmk
