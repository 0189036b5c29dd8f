// Explains one data file: loads and checks it with zmk's own code, in
// zmk's order, listening to the reader, and gathers the report's facts.
// Tested in render/text/text_report_test.cpp and
// tests/e2e/report_e2e_test.cpp.
#ifndef ZMK_EXPLAIN_DATA_FILE_H_
#define ZMK_EXPLAIN_DATA_FILE_H_

#include <optional>
#include <string>
#include <vector>

#include "explain/log_report.h"
#include "model/country_list.h"
#include "model/layout.h"
#include "platform/env.h"
#include "platform/run_error.h"
#include "text/shown_text.h"

namespace zmk {

// What the report's data files share: the layout in force and what comes
// with it.
struct ReportSetup {
  const Cp437Table& cp437;
  const LayoutConfig* layout = nullptr;    // null: no layout file
  std::string layout_file;                 // its name, when there is one
  const CountryList* countries = nullptr;  // the list the layout names, loaded
  std::optional<RunError> country_error;   // the list could not be loaded
  std::vector<Finding> layout_findings;
  const Cp437Table* utf8_texts = nullptr;  // shows the texts of REG1TEST logs
  std::string charset;  // REG1TEST fields not in UTF-8 are in it; empty: Latin-1
};

// Makes the layout file and the country list inputs of the run that `env`
// holds, as the files read for every log are.
void NameSetupInputs(Env& env, const ReportSetup& setup);

// Explains the data file `name`, opened already as `file` (which it reads
// to its end and closes), into `report`. Where zmk would end with a
// run-time error on it, so does the explanation (RunError); a memory
// shortage throws std::bad_alloc.
void ExplainDataFile(Env& env, const ReportSetup& setup, const std::string& name,
                     ByteSource& file, LogReport& report);

}  // namespace zmk

#endif  // ZMK_EXPLAIN_DATA_FILE_H_
