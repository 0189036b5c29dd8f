// zmk_report_fault: zmk-report with one planned failure, for the fault
// tests.
//
//   zmk_report_fault OPERATION N [LOCATION [CODE]] -- ARGS...
//
// runs zmk-report with ARGS in the current directory, the N-th OPERATION
// failing as for zmk_fault. Two more operations fail what no Env sees, the
// threads: "threads N" starts N threads and refuses every start after
// them, as a limit on a user's processes does; "thread-memory N" fails the
// first allocation made on the N-th thread started, as a shortage of memory
// would (starting it waits until that allocation, or the thread's end, so
// that the shortage falls in the first job the thread takes). Here the
// machine runs 4 threads at once, whatever it is.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/zmk-report/cli.h"
#include "platform/disk_env.h"
#include "platform/thread_starter.h"
#include "testing/fault_env.h"

namespace {

constexpr unsigned kPlannedMachineThreads = 4;

// The thread that is to run short, and the start that waits for it to.
struct Shortage {
  std::mutex lock;
  std::condition_variable over;
  bool happened = false;

  void Happen() {
    std::lock_guard<std::mutex> guard(lock);
    happened = true;
    over.notify_all();
  }
};

// Set on the thread whose next allocation fails.
thread_local Shortage* planned_shortage = nullptr;

// Fails the allocation when this thread is planned to run short.
void FailWhenPlanned() {
  Shortage* shortage = planned_shortage;
  if (shortage == nullptr) return;
  planned_shortage = nullptr;
  shortage->Happen();
  throw std::bad_alloc();
}

class PlannedThreads : public zmk::ThreadStarter {
 public:
  // `allowed`: the threads started before every start is refused (-1: no
  // limit); `short_thread`: the thread, by its number from 1, that runs
  // short (0: none).
  PlannedThreads(int allowed, int short_thread)
      : allowed_(allowed), short_thread_(short_thread) {}

  unsigned MachineThreads() const override { return kPlannedMachineThreads; }

 protected:
  bool Start(const std::function<void()>& work, std::thread& thread) override {
    const int number = ++started_;
    if (allowed_ >= 0 && number > allowed_) return false;
    if (number != short_thread_) return ThreadStarter::Start(work, thread);
    auto shortage = std::make_shared<Shortage>();
    bool started = ThreadStarter::Start(
        [&work, shortage] {
          planned_shortage = shortage.get();
          try {
            work();
          } catch (...) {
            planned_shortage = nullptr;
            shortage->Happen();
            throw;
          }
          planned_shortage = nullptr;
          shortage->Happen();
        },
        thread);
    if (started) {
      std::unique_lock<std::mutex> guard(shortage->lock);
      shortage->over.wait(guard, [&] { return shortage->happened; });
    }
    return started;
  }

 private:
  const int allowed_;
  const int short_thread_;
  std::atomic<int> started_{0};
};

}  // namespace

// The allocator of this program: the system's, but for the planned shortage.
void* operator new(std::size_t size) {
  FailWhenPlanned();
  for (;;) {
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  std::size_t dashes = 0;
  while (dashes < words.size() && words[dashes] != "--") ++dashes;
  if (dashes < 2 || dashes > 4 || dashes == words.size()) {
    std::fprintf(stderr, "usage: zmk_report_fault OPERATION N [LOCATION [CODE]] -- ARGS...\n");
    return 64;
  }
  zmk::FaultPlan plan;
  std::string location = dashes > 2 ? words[2] : "";
  std::string code = dashes > 3 ? words[3] : "";
  const bool threads = words[0] == "threads" || words[0] == "thread-memory";
  const int n = std::atoi(words[1].c_str());
  if (threads ? dashes != 2 || n < 0
              : !zmk::ParseFaultPlan(words[0], words[1], location, code, plan)) {
    std::fprintf(stderr, "zmk_report_fault: no such plan\n");
    return 64;
  }
  zmk::IgnoreFileSizeSignal();
  const char* root = std::getenv("ZMK_DRIVE_ROOT");
  zmk::DiskEnv disk(root != nullptr && *root != '\0' ? root : "/");
  if (threads) plan.n = std::numeric_limits<int>::max();  // no file operation fails
  zmk::FaultEnv env(disk, plan);
  PlannedThreads starter(words[0] == "threads" ? n : -1, words[0] == "thread-memory" ? n : 0);
  // The report's own arguments, after a program name.
  std::vector<char*> args = {argv[0]};
  for (int i = static_cast<int>(dashes) + 2; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  return zmk::RunReport(env, starter, static_cast<int>(args.size()) - 1, args.data(), stdout,
                        stderr);
}
