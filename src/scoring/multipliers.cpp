#include "scoring/multipliers.h"

#include <string>

#include "scoring/sort_table.h"

namespace zmk {

namespace {

// The value of a contact that does not count in a pass; a group of this
// value is never listed, so such contacts need not be sorted at all.
const char kPlaceholder[] = "[[[[";

// Lists, for each distinct value, the earliest contact of 1..count that
// carries it, in ascending order of the values. `value_of(i, value)` sets
// the value of contact i and gives false when the contact does not count.
template <typename ValueOf>
std::vector<std::uint16_t> ListFirstOfEachValue(Env& env, int count, const char* location,
                                                ValueOf value_of) {
  std::vector<std::uint16_t> list;
  if (count == 0) return list;
  SortTable sorted = ReserveSortTable(env, count, location);
  const std::uint64_t placeholder = SortValue(kPlaceholder);
  std::string_view value;
  for (int i = 1; i <= count; ++i) {
    if (!value_of(i, value)) continue;
    std::uint64_t packed = SortValue(value);
    // A counting contact whose value is "[[[[" itself would sort into the
    // placeholders' group, which is never listed: it is skipped too.
    if (packed != placeholder) sorted.push_back({packed, static_cast<std::uint16_t>(i)});
  }
  SortKeys(sorted);
  auto entries = static_cast<std::size_t>(count);
  ReserveOrFail(env, entries * sizeof(std::uint16_t), location,
                [&] { list.reserve(entries); });
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    if (k == 0 || sorted[k].value != sorted[k - 1].value) list.push_back(sorted[k].index);
  }
  return list;
}

bool Counts(const QsoTable& table, int i) {
  return GetStatus(table, i) == 'V';
}

}  // namespace

void FindNewCountries(const CheckSources& sources, int count, MultiplierLists& lists) {
  const QsoTable& table = sources.table;
  // No prefix-to-country data is held, so a country is compared by its number.
  std::string tag;
  lists.NewCountryList = ListFirstOfEachValue(
      sources.env, count, "FindNewCountries", [&](int i, std::string_view& value) {
        std::uint16_t country = table.records[i].Country;
        if (!Counts(table, i) || country == 0) return false;
        tag = std::to_string(country);
        value = tag;
        return true;
      });
}

void FindNewExchanges(const CheckSources& sources, int count, MultiplierLists& lists) {
  const QsoTable& table = sources.table;
  lists.NewExchangeList = ListFirstOfEachValue(
      sources.env, count, "FindNewExchanges", [&](int i, std::string_view& value) {
        value = table.details[i].OptExchangeReceived;
        return Counts(table, i) && !value.empty();
      });
  if (sources.exchange.ExchangeKind != 0) return;
  for (int i = 1; i <= count; ++i) {
    int k = LookupExchange(sources.exchange, table.details[i].OptExchangeReceived,
                           sources.rules.INSERTOPTIONALEXCHANGE);
    if (k >= 1 && lists.ExchangeTally[k] < sources.exchange.ExchangeTable[k].limit) {
      ++lists.ExchangeTally[k];
    }
  }
}

void FindNewSquares(const CheckSources& sources, int count, MultiplierLists& lists) {
  const QsoTable& table = sources.table;
  lists.NewSquareList = ListFirstOfEachValue(
      sources.env, count, "FindNewSquares", [&](int i, std::string_view& value) {
        value = std::string_view(table.details[i].WwlReceived).substr(0, 4);
        return Counts(table, i) && !value.empty();
      });
}

}  // namespace zmk
