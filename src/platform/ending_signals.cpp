#include "platform/ending_signals.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>

namespace zmk {

namespace {

constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};

// The files a process has pending at once: a few, or a batch of one a
// log, all written before any is put in place. The table grows by blocks
// of slots, each made when first needed and kept for the life of the
// process, so that the handler only ever reads memory that stays.
constexpr int kBlockSlots = 1024;
constexpr int kBlocks = 4096;

// A slot is free, taken (its name being written) or pending: the handler
// removes only the files of pending slots.
enum SlotState : int { kFree, kTaken, kPending };

struct Slot {
  std::atomic<int> state{kFree};
  char* path = nullptr;       // the name, when pending
  std::size_t capacity = 0;   // the bytes `path` holds
  int next_free = -1;         // the next free slot after this one, once freed
};

struct Block {
  Slot slots[kBlockSlots];
};

// The one process-wide table (see the header), read by the handler. Null
// (no block yet) before the program starts, as static storage is.
std::atomic<Block*> blocks[kBlocks];    // NOLINT: a signal handler's reach
std::atomic<bool> handlers_set{false};  // NOLINT: set up once per process
// The slots never used yet begin at slots_used; the ones freed again are
// linked from first_free. Changed only under table_lock, by the program.
std::mutex table_lock;  // NOLINT: guards the table for the program's threads
int slots_used = 0;     // NOLINT
int first_free = -1;    // NOLINT

Slot& SlotAt(int k) {
  return blocks[k / kBlockSlots].load()->slots[k % kBlockSlots];
}

// A slot for a name of `size` bytes and its end, taken; -1 when the table
// is full or no memory is left for it.
int TakeSlot(std::size_t size) {
  std::lock_guard<std::mutex> guard(table_lock);
  int k = first_free;
  if (k >= 0) {
    first_free = SlotAt(k).next_free;
  } else {
    if (slots_used == kBlocks * kBlockSlots) return -1;
    k = slots_used;
    std::atomic<Block*>& block = blocks[k / kBlockSlots];
    if (block.load() == nullptr) block.store(new (std::nothrow) Block);
    if (block.load() == nullptr) return -1;
    ++slots_used;
  }
  Slot& slot = SlotAt(k);
  if (slot.capacity < size + 1) {
    char* path = new (std::nothrow) char[size + 1];
    if (path == nullptr) {
      slot.next_free = first_free;
      first_free = k;
      return -1;
    }
    delete[] slot.path;
    slot.path = path;
    slot.capacity = size + 1;
  }
  slot.state.store(kTaken);
  return k;
}

void FreeSlot(int k) {
  std::lock_guard<std::mutex> guard(table_lock);
  Slot& slot = SlotAt(k);
  slot.state.store(kFree);
  slot.next_free = first_free;
  first_free = k;
}

sigset_t EndingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

// Runs `remove` on the path of each pending slot; the number it removed.
template <typename Remove>
int RemovePending(Remove remove) {
  int removed = 0;
  for (const std::atomic<Block*>& block : blocks) {
    Block* b = block.load();
    if (b == nullptr) break;  // the blocks are made in order
    for (const Slot& slot : b->slots) {
      if (slot.state.load() == kPending && remove(slot.path) == 0) ++removed;
    }
  }
  return removed;
}

// The deepest a pending directory lies below another.
constexpr int kPendingDepth = 16;

// Removes the pending files, then the pending directories, each once the
// files and directories in it are gone, then ends the program as the
// signal would have without the handler.
void OnEndingSignal(int signal) {
  RemovePending([](const char* path) { return ::unlink(path); });
  for (int pass = 0; pass < kPendingDepth; ++pass) {
    if (RemovePending([](const char* path) { return ::rmdir(path); }) == 0) break;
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
  slot_ = TakeSlot(path.size());
  if (slot_ < 0) return;
  // Taken, written, then pending: a handler in another thread never sees
  // half a name.
  Slot& slot = SlotAt(slot_);
  std::memcpy(slot.path, path.c_str(), path.size() + 1);
  slot.state.store(kPending);
}

PendingFile::~PendingFile() {
  if (slot_ >= 0) FreeSlot(slot_);
}

}  // namespace zmk
