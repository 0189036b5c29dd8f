/*
 * Writes a finished block of bytes to an output file and turns failures into words.
 * WriteReportFile refuses the log's name before it touches the Env, then writes through a
 * BufferedWriter and catches what that throws, so a caller sees only false and a reason.
 */
#include "report/report_file.h"

#include <new>

#include "platform/buffered_writer.h"
#include "platform/dos_names.h"
#include "platform/limits.h"
#include "platform/run_error.h"

namespace zmk {

namespace {

constexpr const char* kLocation = "WriteReportFile";

// Compares the last component, after either kind of slash and in any case, so "LOGS\zmk.log"
// matches too.
bool NamesTheLog(const std::string& name) {
  std::size_t slash = name.find_last_of("/\\");
  return EqualIgnoringCase(slash == std::string::npos ? name : name.substr(slash + 1),
                           "ZMK.LOG");
}

}  // namespace

std::string DosErrorText(int code) {
  switch (code) {
    case kErrFileNotFound:
    case kErrPathNotFound:
      return "its directory is not there";
    case kErrTooManyOpenFiles:
      return "too many open files";
    case kErrAccessDenied:
      return "access denied (or it is a directory, or one of the files read)";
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

bool WriteReportFile(Env& env, const std::string& name, std::string_view bytes,
                     std::string& failure) {
  if (NamesTheLog(name)) {
    failure = "not written: ZMK.LOG is zmk's log, which zmk-report never writes";
    return false;
  }
  try {
    BufferedWriter file(env.ReplaceFile(name, kLocation));
    file.Write(bytes.data(), bytes.size());
    // Has to come last: an exception from the steps above skips it, so an incomplete file is not
    // committed.
    file.Commit();
  } catch (const RunError& error) {
    failure = "cannot be written: " + DosErrorText(error.code);
    return false;
  } catch (const std::bad_alloc&) {
    failure = "cannot be written: out of memory";
    return false;
  }
  return true;
}

}  // namespace zmk
