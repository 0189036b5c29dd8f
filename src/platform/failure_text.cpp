/*
 * Turns the numbers a failed file operation leaves behind into words, in two ways. FailureText
 * prefers the system's error number and falls back on the DOS number when SystemErrorText comes
 * back empty. The wording for inputs goes through NotOpenedText and CannotBeReadText, which look
 * only at the system's number. ReportFailureText builds on that input wording, and WhyNotRead gets
 * its error by trying the open. Nothing is kept between calls.
 */
#include "platform/failure_text.h"

#include <cerrno>
#include <cstring>

#include "platform/limits.h"

namespace zmk {

namespace {

// Fills the location of the RunError that WhyNotRead catches; NotOpenedText does not print it.
constexpr const char* kLocation = "WhyNotRead";

// What the system's error number says, in words of our own where they say
// more; empty when there is none.
std::string SystemErrorText(int system_error) {
  switch (system_error) {
    case ENAMETOOLONG:
      return "the name is too long";
    case EIO:
      return "a read or write error of the disk";
    case EXDEV:
      return "the temporary file and the name are on different file systems";
    case EFBIG:
      return "the file would exceed the file-size limit (ulimit -f)";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EPIPE:
      return "the program reading it went away (broken pipe)";
    case ENXIO:
      return "no program is reading the named pipe";
    case EROFS:
      return "the file system is read-only";
    case EISDIR:
      return RefusalText(OutputTarget::Refusal::kDirectory);
    // Empty text sends FailureText on to the DOS number: code 101 with ENOSPC reads "the disk is
    // full", code 101 with 0 "write error or disk full".
    case 0:
    case kNotARegularFile:
      return {};
    default:
      return std::strerror(system_error);
  }
}

}  // namespace

std::string RefusalText(OutputTarget::Refusal refusal) {
  switch (refusal) {
    case OutputTarget::Refusal::kDirectory:
      return "it is a directory";
    case OutputTarget::Refusal::kInput:
      return "it is one of the files read";
    case OutputTarget::Refusal::kSocket:
      return "it is a socket";
    case OutputTarget::Refusal::kBlockDevice:
      return "it is a block device";
    case OutputTarget::Refusal::kNone:
      break;
  }
  return "access denied";
}

std::string CannotBeReadText(const RunError& error) {
  // The two values that are no errno are taken out before strerror, which would word 0 as a
  // success.
  if (error.system_error == 0) return "cannot be read";
  if (error.system_error == kNotARegularFile) return "cannot be read: not a regular file";
  return std::string("cannot be read: ") + std::strerror(error.system_error);
}

std::string DosErrorText(int code) {
  switch (code) {
    case kErrFileNotFound:
    case kErrPathNotFound:
      return "its directory is not there";
    case kErrTooManyOpenFiles:
      return "too many open files";
    case kErrAccessDenied:
      return "access denied";
    case kErrDiskRead:
      return "read error";
    case kErrDiskWrite:
      return "write error or disk full";
    case kErrOutOfMemory:
      return "out of memory";
    default:
      return "error " + std::to_string(code);
  }
}

std::string FailureText(const RunError& error) {
  std::string text = SystemErrorText(error.system_error);
  return text.empty() ? DosErrorText(error.code) : text;
}

std::string NotOpenedText(const RunError& error) {
  // EACCES goes on to "cannot be read: Permission denied"; ENOENT, or no system number at all, is
  // "not found" whatever the DOS code.
  if (error.system_error != 0 && error.system_error != ENOENT) return CannotBeReadText(error);
  return "not found";
}

std::string ReportFailureText(const ReportFailure& failure) {
  using What = ReportFailure::What;
  const RunError& error = failure.error;
  // Shared by the three kinds that quote zmk's last line: code 5 at WriteLog gives zmk would end
  // with "Runtime error 5 at WriteLog."
  std::string ends = "zmk would end with \"" + RunErrorLine(error) + "\"";
  switch (failure.what) {
    case What::kNotOpened:
      return NotOpenedText(error) + (failure.data_file ? " (zmk prints \"  File not found\")" : "");
    case What::kNotRead:
      return CannotBeReadText(error);
    case What::kZmkWouldEnd:
      return ends;
    case What::kCountryList: {
      // DOS number 2 counts as absence only when there is no system number; with EACCES beside it
      // the list is reported as unreadable.
      bool absent = error.system_error == ENOENT ||
                    (error.system_error == 0 && error.code == kErrFileNotFound);
      return ends + ": the country list " + failure.detail +
             (absent ? " is not there" : " " + CannotBeReadText(error));
    }
    case What::kLayoutNotOpened:
      return "layout file " + failure.detail;
    case What::kLayoutNotRead:
      return "the layout file cannot be read (" + ends + ")";
    case What::kOutOfMemory:
      return "out of memory";
    case What::kInWords:
      break;
  }
  return failure.detail;
}

std::string WhyNotRead(Env& env, const std::string& name) {
  try {
    // The open itself is the test, and its RunError is caught here so that the run goes on.
    env.OpenForReading(name, kLocation)->Close();
  } catch (const RunError& error) {
    return NotOpenedText(error);
  }
  return "cannot be read";  // it can now: it changed since
}

}  // namespace zmk
