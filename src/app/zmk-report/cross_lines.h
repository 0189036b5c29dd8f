// The raw lines the listings of a cross-check show, read again from the
// logs' files once the checking is done, each cut into its lines by its
// format's own line cursor: only the lines that a listing names (those not
// simply confirmed, their partners, the lines a hint names), each file read
// once, so that the cross-check itself need not hold any line's text.
// Tested in cross_lines_test.cpp and through the listings and log-check
// reports of tests/e2e/report_cross_e2e_test.cpp.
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

// Keeps the lines `wanted` (sorted, from 1) of `bytes`, a data file's (its
// lines as the data file's reader counts them: ended by CR, an LF after it
// belonging to the end, the file ended by a Ctrl-Z) or a REG1TEST log's
// (ended by CR LF, LF or CR), in `kept`, by number.
void KeepLines(const std::string& bytes, bool data_file, const std::vector<LineNumber>& wanted,
               std::unordered_map<LineNumber, std::string>& kept);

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
