// The one way a run ends on a failing file operation or a memory shortage:
// a RunError carrying the DOS error number and the name of the operation
// that failed, thrown where the failure is seen and caught once, in
// RunProgram, which prints the run-time error line.
// Tested through buffered_writer_test.cpp and tests/e2e/fault_e2e_test.cpp.
#ifndef ZMK_PLATFORM_RUN_ERROR_H_
#define ZMK_PLATFORM_RUN_ERROR_H_

#include <string>

#include "platform/limits.h"

namespace zmk {

struct RunError {
  int code = 0;          // DOS error number, also the exit status
  std::string location;  // the operation that failed, e.g. "WriteLog"
  // The system's error number (errno) behind it, for tools that say what
  // happened in words; 0 when there is none. zmk prints only the DOS number.
  int system_error = 0;
};

// The system_error of an input that opened but is no regular file (a pipe,
// a device, a socket), which is never read: no errno value says so.
inline constexpr int kNotARegularFile = -1;

// Throws a RunError.
[[noreturn]] void FailRun(int code, const char* location, int system_error = 0);

// Maps an errno value of a failed open to its DOS error number.
int DosErrorForOpen(int errno_value);

// The console line that reports the error: "Runtime error 5 at WriteLog."
std::string RunErrorLine(const RunError& error);

}  // namespace zmk

#endif  // ZMK_PLATFORM_RUN_ERROR_H_
