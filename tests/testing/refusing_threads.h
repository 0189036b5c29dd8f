// Test helper: a ThreadStarter of a system that starts only so many
// threads in all and refuses every start after them, on a machine of a
// fixed number of threads.
#ifndef ZMK_TESTING_REFUSING_THREADS_H_
#define ZMK_TESTING_REFUSING_THREADS_H_

#include <atomic>
#include <functional>
#include <thread>

#include "platform/thread_starter.h"

namespace zmk {

class RefusingThreads : public ThreadStarter {
 public:
  RefusingThreads(int starts, unsigned machine_threads)
      : left_(starts), machine_threads_(machine_threads) {}

  unsigned MachineThreads() const override { return machine_threads_; }
  int refused() const { return refused_; }

 protected:
  bool Start(const std::function<void()>& work, std::thread& thread) override {
    if (left_-- <= 0) {
      ++refused_;
      return false;
    }
    return ThreadStarter::Start(work, thread);
  }

 private:
  std::atomic<int> left_;
  std::atomic<int> refused_{0};
  const unsigned machine_threads_;
};

}  // namespace zmk

#endif  // ZMK_TESTING_REFUSING_THREADS_H_
