// The cross-check of a contest, the IARU Region 1 way: the logs of one
// weekend and band form a group; each contact line is paired with the
// other station's line of the same contact (at most one, the same pair
// from both ends), the fields of each pair compared and each difference
// charged to the log that copied it wrongly; every valid line gets one
// status and its points. The result does not depend on the order of the
// logs given.
#ifndef ZMK_CROSS_CHECK_H_
#define ZMK_CROSS_CHECK_H_

#include <cstddef>
#include <functional>
#include <vector>

#include "cross/log.h"
#include "cross/result.h"
#include "platform/thread_starter.h"

namespace zmk {

// Whether a log is a check log, matched but never ranked: one named so
// (CrossLog::check_log) or one whose PSect is CHECKLOG, in any case and
// with any blanks.
bool IsCheckLog(const CrossLog& log);

// On `threads` threads (0: as many as the machine has), which come from
// `starter` (none: the system's, its shortfall untold); the result is the
// same on any number.
// `matched`, when given, is told how many groups are matched, from any
// thread, as each is.
using MatchedGroups = std::function<void(std::size_t done, std::size_t total)>;
CrossResult CrossCheck(const std::vector<CrossLog>& logs, const CrossOptions& options,
                       unsigned threads = 0, ThreadStarter* starter = nullptr,
                       const MatchedGroups& matched = {});

}  // namespace zmk

#endif  // ZMK_CROSS_CHECK_H_
