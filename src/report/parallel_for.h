// Work split by index over threads: job(k) for every k of 0..count-1, each
// run by whichever thread is free. The jobs must touch disjoint data (or
// only read what is shared); what they leave behind does not depend on
// the number of threads nor on which thread ran which job.
#ifndef ZMK_REPORT_PARALLEL_FOR_H_
#define ZMK_REPORT_PARALLEL_FOR_H_

#include <cstddef>
#include <functional>

namespace zmk {

// The threads the machine runs at once, at least 1.
unsigned MachineThreads();

// Runs job(0)..job(count - 1) on `threads` threads (0: MachineThreads();
// 1: in order, on the calling thread) and returns when all have ended. An
// exception from a job stops the jobs not yet begun and is thrown again,
// once every thread has ended.
void ParallelFor(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t)>& job);

}  // namespace zmk

#endif  // ZMK_REPORT_PARALLEL_FOR_H_
