// zmk-report --cross: reads the logs, cross-checks the contest and writes
// what the options ask for: the results table and the committee's error
// listing of each group on standard output (or JSON Lines with --json),
// the results as CSV, and a log-check report for each log.
#ifndef ZMK_APP_ZMK_REPORT_CROSS_RUN_H_
#define ZMK_APP_ZMK_REPORT_CROSS_RUN_H_

#include <cstdio>

#include "app/zmk-report/options.h"
#include "explain/data_file.h"
#include "platform/env.h"
#include "platform/thread_starter.h"

namespace zmk {

// Gives the exit status: 0 when every log was read and every output
// written, 1 when one was not (each named on `err`). Its threads come from
// `threads`.
int RunCross(Env& env, ThreadStarter& threads, const ReportOptions& options,
             const ReportSetup& setup, std::FILE* out, std::FILE* err);

}  // namespace zmk

#endif  // ZMK_APP_ZMK_REPORT_CROSS_RUN_H_
