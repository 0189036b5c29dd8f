// The benchmark inputs give the logs zmk has always written: for every
// shape bench/expected-logs.sha256 lists, bench/make_input.py writes the
// input, and zmk must print only its banner and write a ZMK.LOG with the
// SHA-256 recorded there and as many lines as make_input.py says are
// valid. bench/run checks the same before it measures anything; this test
// keeps the check in `make test`.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "zmk_runner.h"

namespace zmk_test {
namespace {

const std::string kSource = ZMK_SOURCE_DIR;

struct RecordedLog {
  std::string sha256;
  std::string shape;
};

// The lines "SHA-256  SHAPE" of bench/expected-logs.sha256.
std::vector<RecordedLog> RecordedLogs() {
  std::vector<RecordedLog> logs;
  std::istringstream in(TempDir::ReadPath(kSource + "/bench/expected-logs.sha256"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    RecordedLog log;
    std::istringstream(line) >> log.sha256 >> log.shape;
    logs.push_back(log);
  }
  return logs;
}

// The python3 of the PATH; empty when there is none.
std::string Python3() {
  RunResult found = RunBinary("/bin/sh", ".", {"-c", "command -v python3"});
  std::string path = found.status == 0 ? found.out : "";
  while (!path.empty() && path.back() == '\n') path.pop_back();
  return path;
}

// The SHA-256 of `name` in `dir`, in hexadecimal, as sha256sum gives it.
std::string Sha256Of(const TempDir& dir, const std::string& name) {
  RunResult summed = RunBinary("/bin/sh", dir.path(), {"-c", "sha256sum < \"$0\"", name});
  std::string sha256;
  std::istringstream(summed.out) >> sha256;
  return sha256;
}

TEST(BenchmarkLogs, EveryRecordedShapeGivesItsLog) {
  const std::vector<RecordedLog> logs = RecordedLogs();
  ASSERT_FALSE(logs.empty()) << "no shape in bench/expected-logs.sha256";
  const std::string python = Python3();
  if (python.empty()) FAIL() << "python3 is missing: install the Debian package python3";
  for (const RecordedLog& recorded : logs) {
    SCOPED_TRACE(recorded.shape);
    TempDir dir;
    RunResult made = RunBinary(
        python, dir.path(),
        {kSource + "/bench/make_input.py", "--shape", recorded.shape, dir.path()});
    if (made.status != 0) {
      ADD_FAILURE() << "make_input.py failed: " << made.err;
      continue;
    }
    RunResult run = RunZmk(dir.path(), {"LOG.DAT"}, dir.path());
    EXPECT_EQ(run.out, Lines({kBanner}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    bool written = false;
    const std::string log = dir.Read("ZMK.LOG", &written);
    if (!written) {
      ADD_FAILURE() << "zmk wrote no ZMK.LOG";
      continue;
    }
    EXPECT_EQ(std::to_string(std::count(log.begin(), log.end(), '\n')) + "\n", made.out)
        << "the lines of ZMK.LOG against the valid contacts make_input.py counts";
    EXPECT_EQ(Sha256Of(dir, "ZMK.LOG"), recorded.sha256);
  }
}

}  // namespace
}  // namespace zmk_test
