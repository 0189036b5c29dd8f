/*
 * Runs one function on several threads beside the caller's own part and gathers them again. Run
 * starts the threads through the virtual Start, and a refused start is no error: the pool goes on
 * with those it has, and NoteShortfall records it under the lock that shortfall() takes too.
 */
#include "platform/thread_starter.h"

#include <algorithm>
#include <exception>
#include <new>
#include <system_error>
#include <vector>

namespace zmk {

unsigned ThreadStarter::MachineThreads() const {
  return std::max(1u, std::thread::hardware_concurrency());
}

bool ThreadStarter::Start(const std::function<void()>& work, std::thread& thread) {
  try {
    thread = std::thread(work);
  } catch (const std::system_error&) {  // EAGAIN: no more processes for this user
    return false;
  } catch (const std::bad_alloc&) {  // no memory for the thread's state
    return false;
  }
  return true;
}

void ThreadStarter::Run(unsigned wanted, const std::function<void()>& work,
                        const std::function<void(unsigned)>& own) {
  std::mutex lock;
  std::exception_ptr failure;
  auto keep = [&](std::exception_ptr thrown) {
    std::lock_guard<std::mutex> guard(lock);
    if (!failure) failure = std::move(thrown);
  };
  // An exception that left a thread's function would end the program through std::terminate, so it
  // is kept for Run to throw after the joins.
  const std::function<void()> guarded = [&] {
    try {
      work();
    } catch (...) {
      keep(std::current_exception());
    }
  };
  std::vector<std::thread> threads;
  // `wanted` may be 0, and the subtraction would then wrap.
  if (wanted > 1) threads.reserve(wanted - 1);
  while (threads.size() + 1 < wanted) {
    std::thread thread;
    if (!Start(guarded, thread)) break;
    threads.push_back(std::move(thread));
  }
  const auto started = static_cast<unsigned>(threads.size());
  if (started + 1 < wanted) NoteShortfall(started + 1, wanted);
  try {
    own(started);
  } catch (...) {
    keep(std::current_exception());
  }
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

void ThreadStarter::NoteShortfall(unsigned ran, unsigned asked) {
  std::lock_guard<std::mutex> guard(lock_);
  // The fewest threads win, then the larger request: 3 of 8 replaces 3 of 6, 4 of 9 does not.
  bool worse = shortfall_.asked == 0 || ran < shortfall_.ran ||
               (ran == shortfall_.ran && asked > shortfall_.asked);
  if (worse) shortfall_ = {ran, asked};
}

ThreadStarter::Shortfall ThreadStarter::shortfall() const {
  std::lock_guard<std::mutex> guard(lock_);
  return shortfall_;
}

}  // namespace zmk
