// The cross-check of a contest as JSON Lines, for programs: one object per
// group, in the order of the result's groups, then one object per log, in
// the order of the files' names (the base name, then the name as given),
// set-aside logs among them, each with its findings and its contact lines.
// Every object is one line, by fixed keys:
//
//   {"kind":"group","weekend":"2016-05-07","band":"432 MHz","logs":N,
//    "pairs":P,"confirmed":C,"errors":{"time":n,"locator":n,"exchange":n,
//    "serial":n,"call":n},"nil":n,"duplicate":n,"busted":n,"no_log":n,
//    "unique":n,"invalid":n}
//   {"kind":"log","file":..,"call":..,"weekend":..,"band":..,"section":..,
//    "ranked":b,"set_aside":b,"claimed":{"contacts":n|null,"score":n},
//    "final":{"contacts":n,"score":n},"rank":n|null,
//    "findings":[{"code":..,"text":..}],"contacts":[{"line":n,"call":..,
//    "date":yyyymmdd|null,"time":hhmm|null,"status":..,"unique":b,
//    "classes":[{"class":..,"charged_to":file}],"notes":[..],
//    "partner":{"file":..,"line":n}|null,"dt":n|null,"points":n}]}
//
// A group counts its matched logs, its pairs once each, the pairs that
// have each class (once, even when it is charged to both logs), and its
// lines of each status. A class stands on both lines of its pair, once for
// each log it is charged to. A set-aside log lists no contacts. Texts are
// UTF-8 as read.
#ifndef ZMK_RENDER_CONTEST_JSON_H_
#define ZMK_RENDER_CONTEST_JSON_H_

#include <functional>
#include <string_view>

#include "cross/contest.h"
#include "platform/thread_starter.h"

namespace zmk {

// Writes the lines of `contest` through `write`, in pieces of many lines,
// as they are made: the logs are rendered on `threads` threads (0: as many
// as the machine has), the pieces handed to `write` in order on the
// calling thread. The threads come from `starter` (none: the system's,
// its shortfall untold). The bytes do not depend on the threads.
void WriteCrossJson(const CrossContest& contest,
                    const std::function<void(std::string_view)>& write, unsigned threads = 0,
                    ThreadStarter* starter = nullptr);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_JSON_H_
