#include "scoring/multipliers.h"

#include <string>

#include "scoring/sort_table.h"

namespace zmk {

namespace {

// The value of a contact that does not count in a pass. A group of this
// value is never listed.
const char kPlaceholder[] = "[[[[";

// Lists, for each distinct value, the earliest contact of 1..count that
// carries it. `value_of(i)` gives the value of contact i, or the
// placeholder when it does not count.
template <typename ValueOf>
std::vector<std::uint16_t> ListFirstOfEachValue(Env& env, int count, const char* location,
                                                ValueOf value_of) {
  std::vector<std::uint16_t> list;
  if (count == 0) return list;
  SortTable sorted = ReserveSortTable(env, count, location);
  for (int i = 1; i <= count; ++i) {
    sorted.push_back({value_of(i), static_cast<std::uint16_t>(i)});
  }
  SortKeys(sorted);
  auto entries = static_cast<std::size_t>(count);
  ReserveOrFail(env, entries * sizeof(std::uint16_t), location,
                [&] { list.reserve(entries); });
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    bool starts_group = k == 0 || sorted[k].value != sorted[k - 1].value;
    if (starts_group && sorted[k].value != kPlaceholder) list.push_back(sorted[k].index);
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
  lists.NewCountryList =
      ListFirstOfEachValue(sources.env, count, "FindNewCountries", [&](int i) {
        std::uint16_t country = table.records[i].Country;
        return Counts(table, i) && country != 0 ? std::to_string(country) : kPlaceholder;
      });
}

void FindNewExchanges(const CheckSources& sources, int count, MultiplierLists& lists) {
  const QsoTable& table = sources.table;
  lists.NewExchangeList =
      ListFirstOfEachValue(sources.env, count, "FindNewExchanges", [&](int i) {
        const std::string& value = table.details[i].OptExchangeReceived;
        return Counts(table, i) && !value.empty() ? value : std::string(kPlaceholder);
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
  lists.NewSquareList =
      ListFirstOfEachValue(sources.env, count, "FindNewSquares", [&](int i) {
        const std::string& locator = table.details[i].WwlReceived;
        return Counts(table, i) && !locator.empty() ? locator.substr(0, 4)
                                                    : std::string(kPlaceholder);
      });
}

}  // namespace zmk
