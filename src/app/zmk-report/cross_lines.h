// The raw lines the listings of a cross-check show, read again from the
// logs' files once the checking is done: only the lines that a listing
// names (those not simply confirmed, their partners, the lines a hint
// names), each file read once, so that the cross-check itself need not
// hold any line's text.
// Tested through the listings and log-check reports of
// tests/e2e/report_cross_e2e_test.cpp.
#ifndef ZMK_APP_ZMK_REPORT_CROSS_LINES_H_
#define ZMK_APP_ZMK_REPORT_CROSS_LINES_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cross/contest.h"
#include "platform/env.h"
#include "platform/thread_starter.h"

namespace zmk {

class CrossLineStore : public RawLineSource {
 public:
  // Reads, through `env`, the lines of `contest`'s files that a listing may
  // show.
  CrossLineStore(Env& env, const CrossContest& contest, ThreadStarter& threads);

  // The line as the file holds it; empty for a line not kept or a file that
  // can no longer be read.
  std::string Line(std::uint32_t log, LineNumber line) override;

 private:
  // By log: its kept lines by number.
  std::vector<std::unordered_map<LineNumber, std::string>> lines_;
};

}  // namespace zmk

#endif  // ZMK_APP_ZMK_REPORT_CROSS_LINES_H_
