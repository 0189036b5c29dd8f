// What a long run is doing, for a person who watches it: on a terminal,
// once the run has lasted a second, one line on standard error that each
// step updates in place ("zmk-report: reading logs: 1200 of 10000"), at
// most ten times a second, and that is cleared when the run ends; nothing
// at all when standard error is not a terminal. Steps may report from any
// thread.
#ifndef ZMK_APP_ZMK_REPORT_PROGRESS_H_
#define ZMK_APP_ZMK_REPORT_PROGRESS_H_

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

namespace zmk {

class Progress {
 public:
  // The seconds since some start, as a clock that only goes forward.
  using Clock = std::function<double()>;

  // Shows on `err` when `terminal` says it is one; `clock` tells the time
  // (by default the system's steady clock).
  Progress(std::FILE* err, bool terminal, Clock clock = {});
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // The run is at `done` of `total` of the step `what` ("reading logs").
  void Show(const std::string& what, std::uint64_t done, std::uint64_t total);
  // Clears the line, if one is shown; the run's own output follows.
  void Clear();

 private:
  std::FILE* err_;
  bool terminal_;
  Clock clock_;
  double start_ = 0;
  double shown_at_ = -1;   // when the line was last written; -1: never
  std::size_t width_ = 0;  // the length of the line shown
  std::mutex lock_;
};

// Whether `file` is a terminal.
bool IsTerminal(std::FILE* file);

}  // namespace zmk

#endif  // ZMK_APP_ZMK_REPORT_PROGRESS_H_
