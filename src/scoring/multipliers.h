// The multiplier passes: for each DXCC country, optional-exchange value and
// WWL square (the first four characters of a locator), the earliest valid
// contact that carries it and how many valid contacts carry it. In database
// mode the exchange pass tallies, per database entry, how many contacts
// carry it, up to the entry's limit.
#ifndef ZMK_SCORING_MULTIPLIERS_H_
#define ZMK_SCORING_MULTIPLIERS_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "scoring/duplicates.h"

namespace zmk {

inline constexpr const char* kFindNewCountriesLocation = "FindNewCountries";
inline constexpr const char* kFindNewExchangesLocation = "FindNewExchanges";
inline constexpr const char* kFindNewSquaresLocation = "FindNewSquares";

// A value of a pass: the earliest contact with status V that carries it,
// and how many contacts with status V carry it.
struct ListedValue {
  std::uint16_t first = 0;
  std::uint16_t count = 0;
  friend bool operator==(const ListedValue& a, const ListedValue& b) {
    return a.first == b.first && a.count == b.count;
  }
};

// The square a contact's locator counts as: its first four characters, as
// written. A contact counts for a square when it is valid and its locator is
// not empty.
inline constexpr std::size_t kSquareLength = 4;
inline std::string_view SquareOf(std::string_view locator) {
  return locator.substr(0, kSquareLength);
}
bool CountsForSquare(const QsoTable& table, int i);

using ExchangeCounts = std::array<std::uint16_t, kMaxExchangeValues + 1>;  // by entry 1..500

struct MultiplierLists {
  // In ascending order of their values.
  std::vector<ListedValue> NewCountryList;
  std::vector<ListedValue> NewExchangeList;
  std::vector<ListedValue> NewSquareList;
  // Database mode: per entry, the contacts the tally counted (any status, up
  // to the entry's limit), and the contacts with status V that carry it.
  ExchangeCounts ExchangeTally{};
  ExchangeCounts ExchangeValid{};
};

void FindNewCountries(const CheckSources& sources, int count, MultiplierLists& lists);
void FindNewSquares(const CheckSources& sources, int count, MultiplierLists& lists);

// In database mode also gives, for each contact 1..count, its entry in the
// database as LookupExchange finds it, for the flag pass (`entries` has
// room for count + 1).
void FindNewExchanges(const CheckSources& sources, int count, MultiplierLists& lists,
                      std::vector<std::int16_t>& entries);

// The tally of the exchange database, contact by contact in log order:
// `seen(i, k, tallied)` for each contact 1..count with its entry k
// (LookupExchange: -1 none applies, 0 not in the database), `tallied` when
// the tally counts it: a contact of any status, while its entry's count is
// below the entry's limit. The counts are left in `tally`.
template <typename Seen>
void WalkExchangeTally(const CheckSources& sources, int count, ExchangeCounts& tally,
                       Seen seen) {
  const ExchangeDatabase& db = sources.exchange;
  for (int i = 1; i <= count; ++i) {
    int k = LookupExchange(db, sources.table.details[i].OptExchangeReceived,
                           sources.rules.INSERTOPTIONALEXCHANGE);
    bool tallied = k >= 1 && tally[k] < db.ExchangeTable[k].limit;
    if (tallied) ++tally[k];
    seen(i, k, tallied);
  }
}

}  // namespace zmk

#endif  // ZMK_SCORING_MULTIPLIERS_H_
