// The reasons of each contact: what the reader changed when it stored the
// contact, and why the checking does not count it (or one of its values),
// in plain words and with a stable code each.
// Tested through tests/e2e/report_e2e_test.cpp and
// report_reg1test_e2e_test.cpp.
#ifndef ZMK_EXPLAIN_CONTACT_REASONS_H_
#define ZMK_EXPLAIN_CONTACT_REASONS_H_

#include <string>
#include <vector>

#include "explain/log_report.h"
#include "model/country_list.h"
#include "model/loaded_log.h"
#include "scoring/checked_log.h"
#include "scoring/duplicates.h"
#include "text/shown_text.h"

namespace zmk {

// What the reasons are found from: the checked log and the raw fields.
struct ReasonSources {
  const Cp437Table& cp437;
  const CheckSources& check;  // the table, rules and database, checked
  const CheckedLog& checked;
  const LoadedLog& loaded;             // loaded explained: the reader's notes
  const CountryList* countries;        // the list in force, if any
  std::string database_name;           // the exchange database's file name
};

// The reasons of contacts 1..count, into `contacts` (one entry each, in
// log order, already holding line and index).
void FindReasons(const ReasonSources& sources, int count,
                 std::vector<ContactReport>& contacts);

// "line 3", "lines 3 and 9", "lines 3, 5 and 9".
std::string LineList(const std::vector<LineNumber>& lines);

}  // namespace zmk

#endif  // ZMK_EXPLAIN_CONTACT_REASONS_H_
