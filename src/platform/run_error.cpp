/*
 * Throws the error that ends a run, picks the DOS number for a failed open and words the console
 * line.
 */
#include "platform/run_error.h"

#include <cerrno>

#include "platform/limits.h"

namespace zmk {

void FailRun(int code, const char* location, int system_error) {
  throw RunError{code, location, system_error};
}

int DosErrorForOpen(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return kErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kErrPathNotFound;
    case EMFILE:
    case ENFILE:
      return kErrTooManyOpenFiles;
    case ENOMEM:
      return kErrOutOfMemory;
    // A full disk or a used-up quota counts as a write error, 101, even though it was met while
    // opening.
    case ENOSPC:
    case EDQUOT:
      return kErrDiskWrite;
    default:  // EACCES, EPERM, EISDIR, EROFS, ETXTBSY and the rest
      return kErrAccessDenied;
  }
}

std::string RunErrorLine(const RunError& error) {
  return "Runtime error " + std::to_string(error.code) + " at " + error.location + ".";
}

}  // namespace zmk
