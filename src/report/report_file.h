// The files zmk-report writes on request (a map, an export): each replaces
// a file of its name whole, a new file renamed over it, and never one of
// the run's inputs or ZMK.LOG.
#ifndef ZMK_REPORT_REPORT_FILE_H_
#define ZMK_REPORT_REPORT_FILE_H_

#include <string>
#include <string_view>

#include "platform/env.h"

namespace zmk {

// Writes `bytes` to `name` through `env`, which has opened every input of
// the run. False, with `failure` saying why, when the name is refused
// (ZMK.LOG in any case, a directory, an input) or the file cannot be
// written; nothing is left of a file that failed.
bool WriteReportFile(Env& env, const std::string& name, std::string_view bytes,
                     std::string& failure);

// What a DOS error number of a failed file operation means, in words.
std::string DosErrorText(int code);

}  // namespace zmk

#endif  // ZMK_REPORT_REPORT_FILE_H_
