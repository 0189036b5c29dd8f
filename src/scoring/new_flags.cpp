#include "scoring/new_flags.h"

namespace zmk {

namespace {

void SetExchangeFlagsFromDatabase(const CheckSources& sources,
                                  const MultiplierLists& lists, int count,
                                  FlagArray& flags) {
  std::array<std::uint16_t, kMaxExchangeValues + 1> flagged{};
  for (int i = 1; i <= count; ++i) {
    if (GetStatus(sources.table, i) != 'V') continue;
    int k = lists.ExchangeEntries[i];  // LookupExchange of the contact
    if (k >= 1 && flagged[k] < lists.ExchangeTally[k]) {
      flags[i] = 1;
      ++flagged[k];
    }
  }
}

void SetListed(const std::vector<std::uint16_t>& list, FlagArray& flags) {
  for (std::uint16_t i : list) flags[i] = 1;
}

}  // namespace

void SetNewFlags(const CheckSources& sources, const MultiplierLists& lists, int count,
                 FlagArrays flags) {
  for (int i = 1; i <= count; ++i) {
    flags.NewOptExchangeFlags[i] = 0;
    flags.NewWwlFlags[i] = 0;
    flags.NewDxccFlags[i] = 0;
  }
  if (!sources.rules.OPTIONALEXCHANGETYPE.empty()) {
    if (sources.exchange.ExchangeKind == 0) {
      SetExchangeFlagsFromDatabase(sources, lists, count, flags.NewOptExchangeFlags);
    } else {
      SetListed(lists.NewExchangeList, flags.NewOptExchangeFlags);
    }
  }
  if (sources.rules.WWLUSED > 0) SetListed(lists.NewSquareList, flags.NewWwlFlags);
  SetListed(lists.NewCountryList, flags.NewDxccFlags);
}

}  // namespace zmk
