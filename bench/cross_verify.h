// The JSON Lines of a synthetic contest's cross-check held against what
// its manifest says they must hold: every log there once, every line with
// the status, partner and classes (and the logs charged) expected.
#ifndef ZMK_BENCH_CROSS_VERIFY_H_
#define ZMK_BENCH_CROSS_VERIFY_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "contest_manifest.h"

namespace zmk {

struct VerifyResult {
  std::int64_t logs = 0;            // log objects read
  std::int64_t lines = 0;           // contact lines read
  std::int64_t injected = 0;        // injected errors
  std::int64_t injected_found = 0;  // whose every line is as expected
  std::int64_t other_lines = 0;     // lines no error touches, outsiders apart
  std::int64_t other_confirmed = 0;  // confirmed with the partner expected
  std::int64_t outsiders = 0;       // lines with stations that sent no log
  std::int64_t outsiders_unpaired = 0;  // no_log and scoring, as expected
  std::int64_t wrong = 0;           // lines not as expected, lines and logs missing
  std::vector<std::string> first_wrong;  // the first few, in words
  // By the class expected ("nil" for a line left out): found, and injected.
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> by_class;

  bool ok() const { return wrong == 0 && injected_found == injected; }
};

// Reads the JSON Lines `text` on `threads` threads (0: as many as the
// machine has).
VerifyResult VerifyCrossJson(const ExpectedContest& expected, std::string_view text,
                             unsigned threads);

}  // namespace zmk

#endif  // ZMK_BENCH_CROSS_VERIFY_H_
