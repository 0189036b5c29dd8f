// The program's run from the banner to the written log, in its fixed
// order, and the process-wide state that ties the steps together.
#ifndef ZMK_DRIVER_RUN_H_
#define ZMK_DRIVER_RUN_H_

#include <string>
#include <vector>

#include "driver/run_state.h"
#include "platform/console.h"
#include "platform/env.h"
#include "scoring/duplicates.h"
#include "scoring/multipliers.h"

namespace zmk {

// Runs one conversion with the command-line arguments `args` (without the
// program name). Returns the exit status of the program's own outcomes,
// always 0; a failing file operation or memory shortage throws RunError.
int RunConversion(Env& env, Console& console, const std::vector<std::string>& args);

// Runs the program with `args` (without the program name) and writes its
// console lines to `out_fd`, a run-time error line included. Returns the
// exit status.
int RunProgram(Env& env, const std::vector<std::string>& args, int out_fd);

// The checking passes in their order: duplicates, then the multipliers into
// `lists`, then the new-multiplier flags of `state` for contacts 1..count.
void CheckLog(const CheckSources& check, int count, RunState& state,
              MultiplierLists& lists);

inline void CheckLog(const CheckSources& check, int count, RunState& state) {
  MultiplierLists lists;
  CheckLog(check, count, state, lists);
}

}  // namespace zmk

#endif  // ZMK_DRIVER_RUN_H_
