// The program's own outcomes before any conversion: banner, usage, the
// missing layout file, a missing data file, and DOS names on the command
// line.
#include <gtest/gtest.h>

#include "zmk_runner.h"

namespace zmk_test {
namespace {

// Each test fills its own temporary directory, runs zmk there through RunZmk and hands the result
// to ExpectOutcome, which compares the whole output. Together the tests fix the order of the
// program's checks: the layout file, then the argument count, then the data file. Every outcome
// here has status 0 and an empty standard error, so the printed text alone tells them apart.
const std::vector<std::string> kUsage = {
    kBanner,
    "",
    "  Syntax: ZMK FileName",
    "",
    "     e.g. ZMK C:\\DRAVIK\\DV_C_144\\DV931102\\DV931102.DAT",
    "",
    "  Output is ZMK.LOG in current directory"};

// Both section headers and no contact: a run that finds this file stops at "No QSOs in file",
// which proves the lookup without a conversion.
const char kNoContacts[] = "[Dravik Data]\r\n[QSORecords]\r\n";

void ExpectOutcome(const RunResult& result, const std::vector<std::string>& lines) {
  EXPECT_EQ(result.out, Lines(lines));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

TEST(Startup, UsageForZeroOrTwoArguments) {
  TempDir dir;
  dir.Write("ZMK.INI", "");
  ExpectOutcome(RunZmk(dir.path(), {}), kUsage);
  ExpectOutcome(RunZmk(dir.path(), {"A.DAT", "B.DAT"}), kUsage);
}

TEST(Startup, MissingLayoutWinsOverArgumentCount) {
  TempDir dir;
  // The data file exists, so the layout is the one thing missing when a single argument is given.
  dir.Write("LOG.DAT", kNoContacts);
  const std::vector<std::string> expected = {kBanner, "  Could not load ZMK.INI"};
  ExpectOutcome(RunZmk(dir.path(), {}), expected);
  ExpectOutcome(RunZmk(dir.path(), {"LOG.DAT"}), expected);
  ExpectOutcome(RunZmk(dir.path(), {"LOG.DAT", "X"}), expected);
  EXPECT_FALSE(dir.Exists("ZMK.LOG"));
}

TEST(Startup, LayoutFileFoundInAnyCase) {
  TempDir dir;
  dir.Write("zmk.ini", "");
  ExpectOutcome(RunZmk(dir.path(), {}), kUsage);
}

TEST(Startup, FileNotFound) {
  TempDir dir;
  dir.Write("ZMK.INI", "");
  dir.MakeDir("LOGS");
  dir.Write("LOGS/X.DAT", kNoContacts);
  const std::vector<std::string> expected = {kBanner, "  File not found"};
  // LOGS is a directory, and LOGS\X.DAT exists but is named with a trailing separator; neither may
  // count as a data file.
  for (const char* name : {"MISSING.DAT", "LOGS", "LOGS\\", "LOGS\\X.DAT\\", ""}) {
    SCOPED_TRACE(name);
    ExpectOutcome(RunZmk(dir.path(), {name}), expected);
  }
  EXPECT_FALSE(dir.Exists("ZMK.LOG"));
}

TEST(Startup, DosNamesAreFound) {
  TempDir dir;
  dir.Write("ZMK.INI", "");
  dir.Write("root/Logs/x.dat", kNoContacts);
  dir.Write("work/Contest.Dat", kNoContacts);
  const std::vector<std::string> found = {kBanner, "No QSOs in file"};
  // With a drive root, C:\LOGS\X.DAT and \logs\X.DAT both lead to root/Logs/x.dat, each part
  // matched without regard to case.
  ExpectOutcome(RunZmk(dir.path(), {"C:\\LOGS\\X.DAT"}, dir.path() + "/root"), found);
  ExpectOutcome(RunZmk(dir.path(), {"\\logs\\X.DAT"}, dir.path() + "/root"), found);
  // Relative names start from the working directory, with either slash, and need no drive root.
  ExpectOutcome(RunZmk(dir.path(), {"WORK\\CONTEST.DAT"}), found);
  ExpectOutcome(RunZmk(dir.path(), {"work/contest.dat"}), found);
}

}  // namespace
}  // namespace zmk_test
