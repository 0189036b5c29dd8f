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

namespace zmk {

// Runs one conversion with the command-line arguments `args` (without the
// program name). Returns the exit status of the program's own outcomes,
// always 0; a failing file operation or memory shortage throws RunError.
int RunConversion(Env& env, Console& console, const std::vector<std::string>& args);

// The checking passes in their order: duplicates, then the multipliers, then
// the new-multiplier flags of `state` for contacts 1..count.
void CheckLog(const CheckSources& check, int count, RunState& state);

}  // namespace zmk

#endif  // ZMK_DRIVER_RUN_H_
