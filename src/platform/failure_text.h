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

// Why a file could not be opened, by the error of the open: "not found",
// or "cannot be read: Permission denied", "cannot be read: not a regular
// file", ...
std::string NotOpenedText(const RunError& error);

// A failure as zmk-report meets it, made where it happens: what failed,
// the file it failed on and the run-time error behind it (the DOS number,
// the operation, the system's error number). ReportFailureText is the one
// place that puts it into words.
struct ReportFailure {
  enum class What : std::uint8_t {
    kNotOpened,        // a log could not be opened
    kNotRead,          // it opened, but could not be read
    kZmkWouldEnd,      // zmk would end with `error` on the data file
    kCountryList,      // zmk would end with `error`: the country list `detail` cannot be read
    kLayoutNotOpened,  // the layout file named could not be opened (`detail`: why)
    kLayoutNotRead,    // the layout file cannot be read
    kOutOfMemory,
    kInWords,  // `detail` says what (a character set that iconv does not know)
  };
  What what = What::kNotOpened;
  std::string file;
  RunError error;
  std::string detail;
  bool data_file = false;  // kNotOpened: a data file, of which zmk says "File not found"
};

// What went wrong, in words, after the file's name.
std::string ReportFailureText(const ReportFailure& failure);

}  // namespace zmk

#endif  // ZMK_PLATFORM_FAILURE_TEXT_H_
