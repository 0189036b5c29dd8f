#include "scoring/check.h"

#include "model/qso_table.h"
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

std::unique_ptr<CheckedDataFile> LoadAndCheck(Env& env, DataFileSource source,
                                              const DataFileLoad& load) {
  // Default-initialised, as the tables were on zmk's stack: what the
  // reading does not fill is never read.
  std::unique_ptr<CheckedDataFile> file(new CheckedDataFile);
  LoadedLog& log = file->log;
  if (load.reserve_table) ReserveQsoTable(env, log.table);
  if (source.bytes != nullptr) {
    LoadDataFile(*source.bytes, load.countries, log, load.reading);
  } else {
    LoadDataFile(env, *source.name, load.countries, log, load.reading);
  }
  SetUpExchange(env, log.rules, file->exchange);
  if (log.count > 0) {
    CheckLog({env, log.table, log.rules, file->exchange}, log.count, load.countries != nullptr,
             file->checked);
  }
  return file;
}

}  // namespace zmk
