// Explains one REG1TEST log: reads it through the Env and checks it the
// IARU Region 1 way into the report's facts. No ZMK.LOG is judged and no
// layout is needed; the country list of the layout in force is used.
#ifndef ZMK_EXPLAIN_REG1TEST_REPORT_H_
#define ZMK_EXPLAIN_REG1TEST_REPORT_H_

#include <string>

#include "explain/data_file.h"
#include "explain/log_report.h"
#include "platform/env.h"

namespace zmk {

// Explains the REG1TEST log `name` into `report`. False, with `failure`
// saying why, when the file cannot be read.
bool ExplainReg1TestFile(Env& env, const ReportSetup& setup, const std::string& name,
                         LogReport& report, std::string& failure);

}  // namespace zmk

#endif  // ZMK_EXPLAIN_REG1TEST_REPORT_H_
