// The files zmk-report writes on request (a map, an export), by the rules
// for its output names: "-" and any name that leads to its standard output
// are written through descriptor 1; a name that leads to another descriptor
// the program was started with, a character device or a named pipe is
// written through; a socket, a block device, a directory, one of the run's
// inputs and ZMK.LOG in any case are refused; any other name is replaced
// whole, a new file renamed over it. A file's bytes are on disk before it
// is renamed into place, and its directory is flushed after: should the
// power fail, the name holds the earlier file or the new one, whole.
#ifndef ZMK_RENDER_REPORT_FILE_H_
#define ZMK_RENDER_REPORT_FILE_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/env.h"
#include "platform/run_error.h"

namespace zmk {

// Writes `bytes` to `name` through `env`, which knows every input of the
// run. False, with `failure` saying why, when the name is refused or the
// file cannot be written; nothing is left of a file that failed, and the
// earlier file of that name stays. A file that is in place but whose
// directory cannot be flushed has failed too.
bool WriteReportFile(Env& env, const std::string& name, std::string_view bytes,
                     std::string& failure);

// Report files that are put in place together, as the log-check reports
// of a contest are: each is written to its new file when it is added, then
// Commit puts the bytes of all on disk with one flush of each file system
// that holds one, renames each into place, and flushes each directory.
class ReportFileBatch {
 public:
  explicit ReportFileBatch(Env& env) : env_(env) {}

  // Writes `bytes` as the new file of `name`, which `target` (what
  // LookAtOutput said of it) describes. False, with `failure` saying why,
  // when the name is refused or the file cannot be written.
  bool Add(const std::string& name, const OutputTarget& target, std::string_view bytes,
           std::string& failure);

  // Puts the files added in place, and gives those that failed, each with
  // why: one whose bytes could not be flushed is not renamed (the earlier
  // file stays); one whose directory could not be flushed after the rename
  // is in place but has failed too.
  std::vector<std::pair<std::string, std::string>> Commit();

 private:
  struct File {
    std::string name;
    std::string directory;  // where it is renamed into; empty: written through
    std::unique_ptr<ByteSink> sink;
  };

  Env& env_;
  std::vector<File> files_;
};

}  // namespace zmk

#endif  // ZMK_RENDER_REPORT_FILE_H_
