// The multiplier passes: for each DXCC country, optional-exchange value and
// WWL square (the first four characters of a locator), the earliest valid
// contact that carries it. The exchange pass also tallies, per database
// entry, how many contacts carry it, up to the entry's limit.
#ifndef ZMK_SCORING_MULTIPLIERS_H_
#define ZMK_SCORING_MULTIPLIERS_H_

#include <array>
#include <cstdint>
#include <vector>

#include "scoring/duplicates.h"

namespace zmk {

struct MultiplierLists {
  // Contact indexes in ascending order of their values; room for every contact.
  std::vector<std::uint16_t> NewCountryList;
  std::vector<std::uint16_t> NewExchangeList;
  std::vector<std::uint16_t> NewSquareList;
  std::array<std::uint16_t, kMaxExchangeValues + 1> ExchangeTally{};  // by entry 1..500
  // In database mode, LookupExchange of each contact 1..count as the tally
  // found it, for the flag pass.
  std::vector<std::int16_t> ExchangeEntries;
};

void FindNewCountries(const CheckSources& sources, int count, MultiplierLists& lists);
void FindNewExchanges(const CheckSources& sources, int count, MultiplierLists& lists);
void FindNewSquares(const CheckSources& sources, int count, MultiplierLists& lists);

}  // namespace zmk

#endif  // ZMK_SCORING_MULTIPLIERS_H_
