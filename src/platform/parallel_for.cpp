// The jobs handed out by an atomic counter.
#include "platform/parallel_for.h"

#include <algorithm>
#include <atomic>

namespace zmk {

void ParallelFor(ThreadStarter& starter, std::size_t count, unsigned threads,
                 const std::function<void(std::size_t)>& job) {
  if (threads == 0) threads = starter.MachineThreads();
  // No more threads than jobs: 8 threads for 3 jobs become 3, and a count of 0 ends in the loop
  // below, which runs nothing.
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
  if (threads <= 1) {
    for (std::size_t k = 0; k < count; ++k) job(k);
    return;
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k; (k = next++) < count;) {
      try {
        job(k);
      } catch (...) {
        // Every later fetch now yields at least `count`, so other threads stop after their current
        // job.
        next = count;
        throw;
      }
    }
  };
  starter.Run(threads, work, [&](unsigned) { work(); });
}

}  // namespace zmk
