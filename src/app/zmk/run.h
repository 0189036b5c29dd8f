// The program's run from the banner to the written log, in its fixed
// order.
// Tested end to end by tests/e2e (conversion, startup, safe output, faults).
#ifndef ZMK_APP_ZMK_RUN_H_
#define ZMK_APP_ZMK_RUN_H_

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/env.h"

namespace zmk {

inline constexpr const char* kRunConversionLocation = "RunConversion";

// Runs one conversion with the command-line arguments `args` (without the
// program name). Returns the exit status of the program's own outcomes,
// always 0; a failing file operation or memory shortage throws RunError.
int RunConversion(Env& env, Console& console, const std::vector<std::string>& args);

// Runs the program with `args` (without the program name) and writes its
// console lines to `out_fd`, a run-time error line included. Returns the
// exit status.
int RunProgram(Env& env, const std::vector<std::string>& args, int out_fd);

}  // namespace zmk

#endif  // ZMK_APP_ZMK_RUN_H_
