// Where every thread of zmk-report is started. The pools (ParallelFor,
// RenderInOrder) take their threads from the run's one ThreadStarter, which
// is handed down to them. The system may start fewer threads than a pool
// asks for (a limit on a user's processes, no memory for another stack):
// the pool then runs on those it got, down to the calling thread alone, and
// the starter keeps the shortfall, which the run reports at its end. Tests
// put a starter of their own in its place, to refuse starts on request.
#ifndef ZMK_PLATFORM_THREAD_STARTER_H_
#define ZMK_PLATFORM_THREAD_STARTER_H_

#include <functional>
#include <mutex>
#include <thread>

namespace zmk {

class ThreadStarter {
 public:
  // A pool that ran on fewer threads than it asked for.
  struct Shortfall {
    unsigned ran = 0;    // the calling thread and those started
    unsigned asked = 0;  // 0: no pool fell short
  };

  ThreadStarter() = default;
  virtual ~ThreadStarter() = default;
  ThreadStarter(const ThreadStarter&) = delete;
  ThreadStarter& operator=(const ThreadStarter&) = delete;

  // The threads the machine runs at once, at least 1.
  virtual unsigned MachineThreads() const;

  // Starts up to `wanted - 1` threads that run `work`, and meanwhile runs
  // `own(started)` on the calling thread, `started` being the number
  // started; returns once every one has returned. The first exception to
  // leave `work` or `own`, on whichever thread, is thrown again then.
  void Run(unsigned wanted, const std::function<void()>& work,
           const std::function<void(unsigned started)>& own);

  // Of the pools that fell short, the one that ran on the fewest threads.
  Shortfall shortfall() const;

 protected:
  // Starts `work` on a thread of its own into `thread`; false when the
  // system starts none.
  virtual bool Start(const std::function<void()>& work, std::thread& thread);

 private:
  void NoteShortfall(unsigned ran, unsigned asked);

  mutable std::mutex lock_;
  Shortfall shortfall_;
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_THREAD_STARTER_H_
