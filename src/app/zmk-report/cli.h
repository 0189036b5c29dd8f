// The zmk-report program: its command line, the layout and country list
// shared by the data files, and one report block per data file on
// standard output; a line on standard error for each file that fails.
#ifndef ZMK_APP_ZMK_REPORT_CLI_H_
#define ZMK_APP_ZMK_REPORT_CLI_H_

#include <cstdio>
#include <string>
#include <vector>

#include "app/zmk-report/options.h"
#include "platform/env.h"
#include "platform/thread_starter.h"

namespace zmk {

// Runs the program with its files found and written through `env` and its
// threads started by `threads`; the report goes to `out`, complaints to
// `err`. Gives the exit status.
int RunReport(Env& env, ThreadStarter& threads, int argc, char** argv, std::FILE* out,
              std::FILE* err);

}  // namespace zmk

#endif  // ZMK_APP_ZMK_REPORT_CLI_H_
