// The files zmk-report writes on request (a map, an export), by the rules
// for its output names: "-" and any name that leads to its standard output
// are written through descriptor 1; a name that leads to another descriptor
// the program was started with, a character device or a named pipe is
// written through; a socket, a block device, a directory, one of the run's
// inputs and ZMK.LOG in any case are refused; any other name is replaced
// whole, a new file renamed over it.
#ifndef ZMK_REPORT_REPORT_FILE_H_
#define ZMK_REPORT_REPORT_FILE_H_

#include <string>
#include <string_view>

#include "platform/env.h"
#include "platform/run_error.h"

namespace zmk {

// Writes `bytes` to `name` through `env`, which knows every input of the
// run. False, with `failure` saying why, when the name is refused or the
// file cannot be written; nothing is left of a file that failed.
bool WriteReportFile(Env& env, const std::string& name, std::string_view bytes,
                     std::string& failure);

// Why a name is refused as an output, in words ("it is a socket").
std::string RefusalText(OutputTarget::Refusal refusal);

// What a failed file operation means, in words: what the system said when
// it is known, else what the DOS error number means.
std::string FailureText(const RunError& error);

// Why an input could not be read, in words: "cannot be read", with what
// the system said when it is known ("cannot be read: Permission denied").
std::string CannotBeReadText(const RunError& error);

// What a DOS error number of a failed file operation means, in words.
std::string DosErrorText(int code);

}  // namespace zmk

#endif  // ZMK_REPORT_REPORT_FILE_H_
