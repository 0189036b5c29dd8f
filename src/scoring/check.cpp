#include "scoring/check.h"

#include "scoring/new_flags.h"

namespace zmk {

void CheckLog(const CheckSources& sources, int count, bool has_country_list,
              CheckedLog& checked) {
  checked.exchange_pass = !sources.rules.OPTIONALEXCHANGETYPE.empty();
  checked.square_pass = sources.rules.WWLUSED > 0;
  checked.country_pass = has_country_list;
  MarkDuplicates(sources, count);
  FindNewCountries(sources, count, checked.lists);
  // Working memory of the exchange pass, for the flag pass.
  std::vector<std::int16_t> entries;
  if (checked.exchange_pass) FindNewExchanges(sources, count, checked.lists, entries);
  if (checked.square_pass) FindNewSquares(sources, count, checked.lists);
  SetNewFlags(sources, checked, entries, count);
}

}  // namespace zmk
