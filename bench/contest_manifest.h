// What the cross-check of a synthetic contest must find, from the
// manifest.json that make_contest writes beside the logs: for every line of
// every file its status, its partner and the classes on it with the log
// each is charged to. An injected error sets the lines it shows on (a line
// left out: the other side's line, not in log); a line without a partner
// that no error explains is with an outsider, a station that sent no log,
// and stays unpaired; every other line is confirmed with the line it was
// made with.
#ifndef ZMK_BENCH_CONTEST_MANIFEST_H_
#define ZMK_BENCH_CONTEST_MANIFEST_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zmk {

// kOutsider: no_log, a contact with a station that sent no log, which
// scores.
enum class ExpectedStatus : std::uint8_t { kConfirmed, kError, kNil, kOutsider };
const char* ExpectedStatusName(ExpectedStatus status);
// Whether `status` is one that `expected` stands for.
bool IsExpectedStatus(ExpectedStatus expected, std::string_view status);

// A class on a line: its name and the file (its index) it is charged to.
using ExpectedClass = std::pair<std::string, std::int32_t>;

struct ExpectedLine {
  ExpectedStatus status = ExpectedStatus::kConfirmed;
  std::int32_t partner_file = -1;  // -1: no partner
  std::int32_t partner_line = 0;
  std::int32_t injected = -1;  // the injected error it shows, by index; -1: none
};

struct ExpectedContest {
  std::vector<std::string> files;  // the names, as in the directory
  std::unordered_map<std::string, std::int32_t> file_index;
  std::int32_t first_record_line = 0;
  std::vector<std::vector<ExpectedLine>> lines;  // by file, by record
  // Of each injected error: its classes, sorted.
  std::vector<std::vector<ExpectedClass>> injected;
};

// Reads `path`; false, with `error`, when it cannot be read or has not the
// shape make_contest writes.
bool ReadManifest(const std::string& path, ExpectedContest& expected, std::string& error);

}  // namespace zmk

#endif  // ZMK_BENCH_CONTEST_MANIFEST_H_
