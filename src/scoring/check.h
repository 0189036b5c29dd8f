// The checking of a loaded log: its passes in their order, into the
// CheckedLog they leave; and a data file loaded and checked, as zmk does
// it, in one step that zmk, the explainer and the cross-check all take.
// Tested through the passes' own tests, new_flags_test.cpp and
// check_test.cpp.
#ifndef ZMK_SCORING_CHECK_H_
#define ZMK_SCORING_CHECK_H_

#include <memory>
#include <string>

#include "model/country_list.h"
#include "model/data_file.h"
#include "model/loaded_log.h"
#include "platform/byte_source.h"
#include "platform/env.h"
#include "scoring/checked_log.h"
#include "scoring/exchange_db.h"

namespace zmk {

// The checking passes in their order over contacts 1..count: duplicates,
// the multipliers, then the new-multiplier flags. `has_country_list` says
// whether a country list is in force (the country pass runs either way).
void CheckLog(const CheckSources& sources, int count, bool has_country_list,
              CheckedLog& checked);

// A data file loaded and checked: the log, its optional-exchange database
// and what the checking passes left (nothing when the log has no contact).
struct CheckedDataFile {
  LoadedLog log;
  ExchangeDatabase exchange;
  CheckedLog checked;
};

// How a data file is loaded: with the country list in force (or none), as
// zmk reads it or explained, and whether the table is reserved whole
// first, as zmk does (a shortage then ends the run at ReserveQsoTable).
struct DataFileLoad {
  const CountryList* countries = nullptr;
  Reading reading = Reading::kPlain;
  bool reserve_table = false;
};

// Where a data file is read from: the file of a name, opened by
// LoadDataFile as zmk opens it, or bytes read already.
struct DataFileSource {
  const std::string* name = nullptr;
  ByteSource* bytes = nullptr;
};

// zmk's steps from the table to the checked log: the table reserved (when
// `load` says so), the data file read from `source`, the optional exchange
// set up, and, when the log has contacts, the checking passes. A failing
// file operation or a memory shortage ends the run (RunError).
std::unique_ptr<CheckedDataFile> LoadAndCheck(Env& env, DataFileSource source,
                                              const DataFileLoad& load);

}  // namespace zmk

#endif  // ZMK_SCORING_CHECK_H_
