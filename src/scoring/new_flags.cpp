/*
 * Turns the results of the multiplier passes into flags on the contacts. SetNewFlags first clears
 * the old flags, then marks the listed first contacts, or in database mode hands out exchange
 * flags by entry, so it must run after the passes have filled `checked` and `entries`.
 */
#include "scoring/new_flags.h"

namespace zmk {

namespace {

// Flags the first valid contacts of each entry, as many as its tally. The tally also counts
// contacts that are not valid, so a later valid one can take their place: with limit 3 and CC in
// contacts 4, 5 (a duplicate), 6 and 8, the tally is 3 and contacts 4, 6 and 8 are flagged.
void SetExchangeFlagsFromDatabase(const CheckSources& sources, const MultiplierLists& lists,
                                  const std::vector<std::int16_t>& entries, int count) {
  ExchangeCounts flagged{};
  for (int i = 1; i <= count; ++i) {
    QsoDetail& detail = sources.table.details[i];
    if (!IsValid(detail)) continue;
    int k = entries[i];  // LookupExchange of the contact
    if (k >= 1 && flagged[k] < lists.ExchangeTally[k]) {
      detail.Flags |= kNewExchangeFlag;
      ++flagged[k];
    }
  }
}

void SetListed(const std::vector<ListedValue>& list, QsoTable& table, QsoFlags flag) {
  for (const ListedValue& value : list) table.details[value.first].Flags |= flag;
}

}  // namespace

void SetNewFlags(const CheckSources& sources, const CheckedLog& checked,
                 const std::vector<std::int16_t>& entries, int count) {
  QsoTable& table = sources.table;
  const MultiplierLists& lists = checked.lists;
  for (int i = 1; i <= count; ++i) table.details[i].Flags &= ~kNewFlags;
  if (checked.exchange_pass) {
    if (sources.exchange.ExchangeKind == 0) {
      SetExchangeFlagsFromDatabase(sources, lists, entries, count);
    } else {
      SetListed(lists.NewExchangeList, table, kNewExchangeFlag);
    }
  }
  if (checked.square_pass) SetListed(lists.NewSquareList, table, kNewSquareFlag);
  SetListed(lists.NewCountryList, table, kNewCountryFlag);
}

}  // namespace zmk
