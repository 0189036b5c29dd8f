#include "scoring/multipliers.h"

#include <algorithm>
#include <string>

#include "scoring/value_table.h"

namespace zmk {

namespace {

// The value that the design gives every contact that does not count in a
// pass; its group is never listed, so such contacts are left out at once.
const char kPlaceholder[] = "[[[[";

// Lists, for each distinct value, the earliest contact of 1..count that
// carries it and the number of them, in ascending order of the values.
// `value_of(i, packed)` sets the packed value (SortValue) of contact i and
// gives false when the contact does not count.
template <typename ValueOf>
std::vector<ListedValue> ListFirstOfEachValue(Env& env, int count, const char* location,
                                              ValueOf value_of) {
  std::vector<ListedValue> list;
  const std::uint64_t placeholder = SortValue(kPlaceholder);
  std::uint64_t packed = 0;
  // Nothing is set up until a contact counts (without a country list no
  // contact has a country).
  int i = 1;
  while (i <= count && !(value_of(i, packed) && packed != placeholder)) ++i;
  if (i > count) return list;
  ValueTable first(env, count, location);
  struct Listed {
    std::uint64_t value;
    ListedValue contacts;
  };
  std::vector<Listed> listed;
  auto entries = static_cast<std::size_t>(count);
  ReserveOrFail(env, entries * sizeof(Listed), location, [&] { listed.reserve(entries); });
  for (; i <= count; ++i) {
    if (!value_of(i, packed)) continue;
    // A counting contact whose value is "[[[[" itself would fall into the
    // placeholders' group, which is never listed: it is left out too.
    if (packed == placeholder) continue;
    std::uint16_t& place = first.IndexOf(packed);  // its place in `listed`, + 1
    if (place == 0) {
      listed.push_back({packed, {static_cast<std::uint16_t>(i), 0}});
      place = static_cast<std::uint16_t>(listed.size());
    }
    ++listed[place - 1u].contacts.count;
  }
  std::sort(listed.begin(), listed.end(),
            [](const Listed& a, const Listed& b) { return a.value < b.value; });
  ReserveOrFail(env, listed.size() * sizeof(ListedValue), location,
                [&] { list.reserve(listed.size()); });
  for (const Listed& entry : listed) list.push_back(entry.contacts);
  return list;
}

bool Counts(const QsoTable& table, int i) {
  return IsValid(table.details[i]);
}

}  // namespace

void FindNewCountries(const CheckSources& sources, int count, MultiplierLists& lists) {
  const QsoTable& table = sources.table;
  // No prefix-to-country data is held, so a country is compared by its number.
  std::string tag;
  lists.NewCountryList = ListFirstOfEachValue(
      sources.env, count, kFindNewCountriesLocation, [&](int i, std::uint64_t& packed) {
        std::uint16_t country = table.records[i].Country;
        if (country == 0 || !Counts(table, i)) return false;
        tag = std::to_string(country);
        packed = SortValue(tag);
        return true;
      });
}

void FindNewExchanges(const CheckSources& sources, int count, MultiplierLists& lists,
                      std::vector<std::int16_t>& entries) {
  const QsoTable& table = sources.table;
  // In database mode the flags come from the tally alone: the list, which
  // nothing reads then, is left empty.
  if (sources.exchange.ExchangeKind != 0) {
    lists.NewExchangeList = ListFirstOfEachValue(
        sources.env, count, kFindNewExchangesLocation, [&](int i, std::uint64_t& packed) {
          const auto& exchange = table.details[i].OptExchangeReceived;
          packed = SortValue(exchange);
          return Counts(table, i) && !exchange.empty();
        });
    return;
  }
  lists.NewExchangeList.clear();
  auto room = static_cast<std::size_t>(count) + 1;
  ReserveOrFail(sources.env, room * sizeof(std::int16_t), kFindNewExchangesLocation,
                [&] { entries.assign(room, 0); });
  WalkExchangeTally(sources, count, lists.ExchangeTally, [&](int i, int k, bool) {
    entries[i] = static_cast<std::int16_t>(k);
    if (k >= 1 && Counts(table, i)) ++lists.ExchangeValid[k];
  });
}

bool CountsForSquare(const QsoTable& table, int i) {
  return Counts(table, i) && !table.details[i].WwlReceived.empty();
}

void FindNewSquares(const CheckSources& sources, int count, MultiplierLists& lists) {
  const QsoTable& table = sources.table;
  lists.NewSquareList = ListFirstOfEachValue(
      sources.env, count, kFindNewSquaresLocation, [&](int i, std::uint64_t& packed) {
        const auto& locator = table.details[i].WwlReceived;
        packed = SortValue(locator, kSquareLength);
        return CountsForSquare(table, i);
      });
}

}  // namespace zmk
