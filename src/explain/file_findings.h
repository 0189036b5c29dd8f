// Findings about a data file itself, each with its fix: a first line that
// is not the header (and why), no contacts marker, no contact lines, a
// Ctrl-Z before the end, contact lines that are never read.
// Tested through tests/e2e/report_e2e_test.cpp.
#ifndef ZMK_EXPLAIN_FILE_FINDINGS_H_
#define ZMK_EXPLAIN_FILE_FINDINGS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "explain/log_report.h"
#include "model/loaded_log.h"
#include "platform/byte_facts.h"
#include "text/shown_text.h"

namespace zmk {

// The findings of the data file `file`, loaded (explained) as `log`.
void FindDataFileFindings(const Cp437Table& cp437, const std::string& file,
                          const LoadedLog& log, std::vector<Finding>& findings);

}  // namespace zmk

#endif  // ZMK_EXPLAIN_FILE_FINDINGS_H_
