// A cross-checked contest as its outputs read it: the logs as the
// cross-check holds them, what the reader found in each, the options, the
// result; and where the listings find the raw text of a line.
// Tested through the outputs that read it (render/contest/outputs_test.cpp).
#ifndef ZMK_CROSS_CONTEST_H_
#define ZMK_CROSS_CONTEST_H_

#include <cstdint>
#include <string>
#include <vector>

#include "cross/log.h"
#include "cross/result.h"
#include "explain/log_report.h"

namespace zmk {

struct CrossContest {
  std::vector<CrossLog> logs;  // in the order they were named
  // What reading each log found (the reader's findings of a REG1TEST log,
  // the file findings of a data file), by log.
  std::vector<std::vector<Finding>> reading;
  // What the one-log check found of each REG1TEST log's claims (each claim
  // key, the own call, the records), by log, for its log-check report;
  // empty when no report is written.
  std::vector<std::vector<Finding>> claims;
  CrossOptions options;
  CrossResult result;
};

// The raw text of line `line` (from 1) of the file of log `log`, without
// its line end, as the file holds it (for people: escape it to show it).
class RawLineSource {
 public:
  virtual ~RawLineSource() = default;
  virtual std::string Line(std::uint32_t log, LineNumber line) = 0;
};

}  // namespace zmk

#endif  // ZMK_CROSS_CONTEST_H_
