// The threads of a pool as the system gives them, through ParallelFor: every
// job done once however few start, the shortfall kept, and a failure on a
// started thread thrown again on the calling one.
#include "platform/thread_starter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

#include "platform/parallel_for.h"
#include "testing/refusing_threads.h"

namespace zmk {
namespace {

TEST(ThreadStarter, EveryJobOnceOnTheThreadsTheSystemGives) {
  struct Case {
    int starts;     // the system starts no more
    unsigned ran;   // the fewest a pool ran on; 0: none fell short
  };
  for (const Case& c : {Case{0, 1}, Case{2, 3}, Case{100, 0}}) {
    SCOPED_TRACE(c.starts);
    RefusingThreads starter(c.starts, 6);
    std::vector<std::atomic<int>> done(500);
    ParallelFor(starter, done.size(), 0, [&](std::size_t k) { ++done[k]; });
    for (const std::atomic<int>& times : done) ASSERT_EQ(times, 1);
    EXPECT_EQ(starter.shortfall().ran, c.ran);
    EXPECT_EQ(starter.shortfall().asked, c.ran == 0 ? 0u : 6u);
  }
}

// Memory that runs short on a started thread ends the pool on the calling
// thread, as it does there.
TEST(ThreadStarter, AFailureOnAStartedThreadIsThrownOnTheCallingOne) {
  ThreadStarter starter;
  std::atomic<bool> started_ran{false};
  EXPECT_THROW(starter.Run(
                   3,
                   [&] {
                     started_ran = true;
                     throw std::bad_alloc();
                   },
                   [&](unsigned started) { EXPECT_EQ(started, 2u); }),
               std::bad_alloc);
  EXPECT_TRUE(started_ran);
  EXPECT_EQ(starter.shortfall().asked, 0u);
}

}  // namespace
}  // namespace zmk
