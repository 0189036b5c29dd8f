// Runs the built zmk in a fresh temporary directory and captures what it
// prints and its exit status, for the end-to-end tests.
#ifndef ZMK_TESTS_E2E_ZMK_RUNNER_H_
#define ZMK_TESTS_E2E_ZMK_RUNNER_H_

#include <string>
#include <utility>
#include <vector>

#include "testing/temp_dir.h"

namespace zmk_test {

using zmk::TempDir;

struct RunResult {
  std::string out;         // standard output, bytes as printed
  std::string err;         // standard error
  int status = -1;         // exit status; -1 when the program did not exit normally
  int signal = 0;          // the signal that ended it; 0: none
  bool timed_out = false;  // killed after RunOptions::timeout_seconds
};

struct RunOptions {
  std::string drive_root;     // ZMK_DRIVE_ROOT; empty: unset
  long file_size_limit = -1;  // RLIMIT_FSIZE in bytes; -1: none
  int timeout_seconds = 30;   // a run that hangs is killed and fails its test
  // Run as another user than root (uid and gid 65534), so that file modes
  // hold; a run that is not root runs as itself.
  bool as_other_user = false;
  std::vector<int> ignored_signals;  // ignored when the program starts (nohup)
  // Descriptors the program starts with besides 0..2: each file opened
  // for appending (created when absent).
  std::vector<std::pair<int, std::string>> descriptors;
};

// The uid a run with as_other_user has: 65534 when the tests run as root,
// else the tests' own.
unsigned OtherUser();

// Runs `binary` with `args` in directory `cwd`.
RunResult RunBinary(const std::string& binary, const std::string& cwd,
                    const std::vector<std::string>& args, const RunOptions& options = {});

// A run started and not yet waited for, for runs at the same time.
class StartedRun {
 public:
  StartedRun(const std::string& binary, const std::string& cwd,
             const std::vector<std::string>& args, const RunOptions& options = {});
  // Waits for the end of the run, at most the options' timeout.
  RunResult Wait();

 private:
  TempDir capture_;
  int pid_ = -1;
  int timeout_seconds_;
};

// Runs zmk.
RunResult RunZmk(const std::string& cwd, const std::vector<std::string>& args,
                 const std::string& drive_root = "");

// The bytes of a fixture file under tests/fixtures.
std::string Fixture(const std::string& name);

// The console lines joined with CR LF, each ended with CR LF.
std::string Lines(const std::vector<std::string>& lines);

extern const char* const kBanner;

}  // namespace zmk_test

#endif  // ZMK_TESTS_E2E_ZMK_RUNNER_H_
