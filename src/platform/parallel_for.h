// Work split by index over threads: job(k) for every k of 0..count-1, each
// run by whichever thread is free. The jobs must touch disjoint data (or
// only read what is shared); what they leave behind does not depend on
// the number of threads nor on which thread ran which job.
// Tested in thread_starter_test.cpp and cross/check_test.cpp (any number of
// threads).
#ifndef ZMK_PLATFORM_PARALLEL_FOR_H_
#define ZMK_PLATFORM_PARALLEL_FOR_H_

#include <cstddef>
#include <functional>

#include "platform/thread_starter.h"

namespace zmk {

// Runs job(0)..job(count - 1) on `threads` threads (0: as many as the
// machine has; 1: in order, on the calling thread), as many of them as
// `starter` starts, and returns when all have ended. An exception from a
// job stops the jobs not yet begun and is thrown again, once every thread
// has ended.
void ParallelFor(ThreadStarter& starter, std::size_t count, unsigned threads,
                 const std::function<void(std::size_t)>& job);

}  // namespace zmk

#endif  // ZMK_PLATFORM_PARALLEL_FOR_H_
