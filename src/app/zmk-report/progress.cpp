/*
 * Keeps one status line on a terminal by rewriting it after a carriage return. Show leaves it
 * alone while the clock says it is too early; Clear blanks it and resets the state, so a later
 * Show can draw again. Both change that state under the lock.
 */
#include "app/zmk-report/progress.h"

#include <unistd.h>

#include <chrono>

namespace zmk {

namespace {

constexpr double kQuietSeconds = 1.0;  // a run shorter than this shows nothing
constexpr double kEverySeconds = 0.1;  // the line changes at most so often

double SteadySeconds() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool IsTerminal(std::FILE* file) {
  return ::isatty(::fileno(file)) == 1;
}

Progress::Progress(std::FILE* err, bool terminal, Clock clock)
    : err_(err),
      terminal_(terminal),
      clock_(clock ? std::move(clock) : Clock(SteadySeconds)) {
  if (terminal_) start_ = clock_();
}

Progress::~Progress() {
  Clear();
}

void Progress::Show(const std::string& what, std::uint64_t done, std::uint64_t total) {
  if (!terminal_) return;
  std::lock_guard<std::mutex> guard(lock_);
  double now = clock_();
  if (now - start_ < kQuietSeconds) return;
  // The last step is let through at once, so the full count is seen even 0.01 seconds after the
  // line before.
  if (shown_at_ >= 0 && now - shown_at_ < kEverySeconds && done < total) return;
  std::string line = "zmk-report: " + what + ": " + std::to_string(done) + " of " +
                     std::to_string(total);
  std::string padded = line;
  // Spaces cover what a longer line before left; width_ then takes the length without them.
  if (padded.size() < width_) padded.append(width_ - padded.size(), ' ');
  std::fprintf(err_, "\r%s", padded.c_str());
  std::fflush(err_);
  width_ = line.size();
  shown_at_ = now;
}

void Progress::Clear() {
  if (!terminal_) return;
  std::lock_guard<std::mutex> guard(lock_);
  if (shown_at_ < 0) return;
  std::fprintf(err_, "\r%s\r", std::string(width_, ' ').c_str());
  std::fflush(err_);
  shown_at_ = -1;
  width_ = 0;
}

}  // namespace zmk
