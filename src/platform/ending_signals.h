// The temporary files a program is writing, removed should a signal end
// the program before they are put in place: on SIGHUP, SIGINT, SIGQUIT,
// SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM and
// SIGPROF each such file is removed and the program then ends by the
// signal's default action. A signal the program was started with ignored
// (nohup) stays ignored. SIGKILL cannot be caught: it may leave the file.
//
// A signal handler can reach only what the whole process holds, so the
// names of the pending files are the one process-wide table of the
// program; each name is copied into it before the file is written. It
// holds as many files as a run writes before it puts them in place.
// Tested by tests/e2e/fault_e2e_test.cpp and safe_output_e2e_test.cpp.
#ifndef ZMK_PLATFORM_ENDING_SIGNALS_H_
#define ZMK_PLATFORM_ENDING_SIGNALS_H_

#include <signal.h>

#include <string>

namespace zmk {

// Holds the ending signals back for its lifetime, so that a file is created
// and made pending (or put in place and forgotten) in one step.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// A temporary file removed should an ending signal arrive while the object
// lives (the handlers are set up the first time); or a directory, removed
// once the pending files and directories in it are. Made and destroyed
// while the signals are held.
class PendingFile {
 public:
  explicit PendingFile(const std::string& path);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

 private:
  int slot_;  // -1: no room was left, and the file is not removed on a signal
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_ENDING_SIGNALS_H_
