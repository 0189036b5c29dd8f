// The logs of a cross-check, read: each REG1TEST log and data file that
// the command line names (directories standing for their logs, a file
// named twice, by any names, read once) into the cross-check's form, the
// REG1TEST logs parsed on all the machine's cores, with what reading found
// in each.
// Tested in cross_run_test.cpp, cli_test.cpp and by
// tests/e2e/report_cross_e2e_test.cpp.
#ifndef ZMK_APP_ZMK_REPORT_CROSS_LOAD_H_
#define ZMK_APP_ZMK_REPORT_CROSS_LOAD_H_

#include <string>
#include <utility>
#include <vector>

#include "app/zmk-report/progress.h"
#include "cross/contest.h"
#include "explain/data_file.h"
#include "platform/env.h"
#include "platform/failure_text.h"
#include "platform/thread_starter.h"

namespace zmk {

struct CrossLoad {
  // The names skipped (in a directory, files that are no log) and why.
  std::vector<std::pair<std::string, std::string>> skipped;
  // The logs that could not be read and why; the others are in the contest.
  std::vector<ReportFailure> failed;
};

// Reads the logs `names` into contest.logs and contest.reading, parsing on
// threads from `starter`, each file opened once (ReadLogFile); a log in
// `check_logs` is marked a check log. A log that memory runs short for is
// one that could not be read.
// With `claims`, each REG1TEST log's claims are checked as the one-log
// check does (for the log-check reports). `progress`, when given, shows
// the logs read.
CrossLoad LoadCrossLogs(Env& env, ThreadStarter& starter, const ReportSetup& setup,
                        const std::vector<std::string>& names,
                        const std::vector<std::string>& check_logs, CrossContest& contest,
                        bool claims = false, Progress* progress = nullptr);

}  // namespace zmk

#endif  // ZMK_APP_ZMK_REPORT_CROSS_LOAD_H_
