// What a failed file operation means, in the words zmk-report says it:
// what the system said when it is known, else what the DOS error number
// means; and why a name is refused as an output. Tested through
// report_file_test.cpp and the end-to-end tests of the outputs.
#ifndef ZMK_PLATFORM_FAILURE_TEXT_H_
#define ZMK_PLATFORM_FAILURE_TEXT_H_

#include <string>

#include "platform/env.h"
#include "platform/run_error.h"

namespace zmk {

// Why a name is refused as an output, in words ("it is a socket").
std::string RefusalText(OutputTarget::Refusal refusal);

// What a failed file operation means, in words: what the system said when
// it is known, else what the DOS error number means.
std::string FailureText(const RunError& error);

// Why an input could not be read, in words: "cannot be read", with what
// the system said when it is known ("cannot be read: Permission denied").
std::string CannotBeReadText(const RunError& error);

// Why the file `name`, which FileExists does not take, cannot be read, as
// the system said it: "not found", or "cannot be read: Permission denied",
// "cannot be read: not a regular file", ...
std::string WhyNotRead(Env& env, const std::string& name);

// What a DOS error number of a failed file operation means, in words.
std::string DosErrorText(int code);

}  // namespace zmk

#endif  // ZMK_PLATFORM_FAILURE_TEXT_H_
