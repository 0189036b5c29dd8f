#include "platform/ending_signals.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace zmk {

namespace {

constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};

// Files written at the same time by one process: a few at most.
constexpr int kSlots = 16;

// A slot is free, taken (its name being written) or pending: the handler
// removes only the files of pending slots.
enum SlotState : int { kFree, kTaken, kPending };

// The one process-wide table (see the header), read by the handler. Zero
// (kFree) before the program starts, as static storage is: nothing of it is
// touched until a file is pending.
std::atomic<int> slot_states[kSlots];  // NOLINT: a signal handler's reach
char slot_paths[kSlots][PATH_MAX];     // NOLINT: a signal handler's reach
std::atomic<bool> handlers_set{false};  // NOLINT: set up once per process

sigset_t EndingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

// Removes the pending files, then ends the program as the signal would
// have without the handler.
void OnEndingSignal(int signal) {
  for (int k = 0; k < kSlots; ++k) {
    if (slot_states[k].load() == kPending) ::unlink(slot_paths[k]);
  }
  struct sigaction fallback;
  std::memset(&fallback, 0, sizeof fallback);
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::raise(signal);  // pending while it is held, delivered as it is let through
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

// Sets the handler for each ending signal that is not ignored.
void SetHandlers() {
  if (handlers_set.exchange(true)) return;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnEndingSignal;
  action.sa_mask = EndingSet();  // one handler at a time
  for (int signal : kEndingSignals) {
    struct sigaction before;
    if (::sigaction(signal, nullptr, &before) != 0) continue;
    if (before.sa_handler == SIG_IGN) continue;  // as the program was started
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t set = EndingSet();
  ::pthread_sigmask(SIG_BLOCK, &set, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

PendingFile::PendingFile(const std::string& path) : slot_(-1) {
  SetHandlers();
  if (path.size() >= PATH_MAX) return;
  for (int k = 0; k < kSlots; ++k) {
    int expected = kFree;
    // Taken, written, then pending: a handler in another thread never sees
    // half a name.
    if (slot_states[k].compare_exchange_strong(expected, kTaken)) {
      std::memcpy(slot_paths[k], path.c_str(), path.size() + 1);
      slot_states[k].store(kPending);
      slot_ = k;
      return;
    }
  }
}

PendingFile::~PendingFile() {
  if (slot_ >= 0) slot_states[slot_].store(kFree);
}

}  // namespace zmk
