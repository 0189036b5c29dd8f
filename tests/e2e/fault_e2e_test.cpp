// Failing file operations and memory shortage end the run with the
// run-time error line and the DOS number as exit status; the inputs are
// never changed and a run that ends before writing leaves ZMK.LOG alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "zmk_runner.h"

namespace zmk_test {
namespace {

const char kLayout[] = "CALLPOS=1\r\nTOTALLINELENGTH=10\r\n";

// A data file of `contacts` contacts with an exchange database; over 4096
// bytes from about 70 contacts on, so that it takes several reads.
std::string DataFile(int contacts) {
  std::string data =
      "[Dravik Data]\r\nOPTIONALEXCHANGETYPE=LIM\r\nBand=C\r\n[QSORecords]\r\n";
  for (int i = 1; i <= contacts; ++i) {
    data += "19931102;1200;Q" + std::to_string(i) + "AA;1;59;;59;" + std::to_string(i) +
            ";AB;JO62QM;;1;1;1;;;;;V;\r\n";
  }
  return data;
}

std::string Database() {
  std::string bytes(
      "\x03LIM\0\0\0\0\x02"
      "AB\0\0\0\0\x01",
      16);
  return bytes;
}

// The inputs of a conversion, with a log left by an earlier run.
struct Workspace {
  TempDir dir;
  std::string data;
  Workspace(int contacts = 100) : data(DataFile(contacts)) {
    dir.Write("ZMK.INI", kLayout);
    dir.Write("LOG.DAT", data);
    dir.Write("root/DATABASE/DVLIM.VOE", Database());
    dir.Write("ZMK.LOG", "earlier log\r\n");
  }
  std::string root() const { return dir.path() + "/root"; }

  void ExpectInputsUnchanged() const {
    EXPECT_EQ(dir.Read("ZMK.INI"), kLayout);
    EXPECT_EQ(dir.Read("LOG.DAT"), data);
    EXPECT_EQ(dir.Read("root/DATABASE/DVLIM.VOE"), Database());
  }
};

RunResult RunWithFault(const Workspace& w, const std::vector<std::string>& plan) {
  std::vector<std::string> args = plan;
  args.push_back("--");
  args.push_back("LOG.DAT");
  return RunBinary(ZMK_FAULT_BINARY, w.dir.path(), args, w.root());
}

TEST(Faults, EachFailingOperation) {
  struct Case {
    std::vector<std::string> plan;
    int status;
    const char* location;
    bool log_begun;  // ZMK.LOG was created before the failure
  };
  const Case cases[] = {
      {{"open", "1", "LoadLayout"}, 2, "LoadLayout", false},
      {{"read", "1", "LoadLayout"}, 100, "LoadLayout", false},
      {{"close", "1", "LoadLayout"}, 100, "LoadLayout", false},
      // the data file vanished, or became unreadable, after the existence test
      {{"open", "1", "LoadDataFile"}, 2, "LoadDataFile", false},
      {{"open", "1", "LoadDataFile", "5"}, 5, "LoadDataFile", false},
      {{"read", "2", "LoadDataFile"}, 100, "LoadDataFile", false},
      {{"close", "1", "LoadDataFile"}, 100, "LoadDataFile", false},
      {{"open", "1", "LoadExchangeDatabase"}, 2, "LoadExchangeDatabase", false},
      {{"read", "1", "LoadExchangeDatabase"}, 100, "LoadExchangeDatabase", false},
      {{"memory", "1", "ReserveQsoTable"}, 203, "ReserveQsoTable", false},
      {{"memory", "1", "MarkDuplicates"}, 203, "MarkDuplicates", false},
      {{"memory", "1", "FindNewExchanges"}, 203, "FindNewExchanges", false},
      {{"open", "1", "FindBandLetter"}, 2, "FindBandLetter", false},
      {{"read", "1", "FindBandLetter"}, 100, "FindBandLetter", false},
      {{"open", "1", "WriteLog"}, 5, "WriteLog", false},
      {{"write", "40", "WriteLog"}, 101, "WriteLog", true},
      {{"close", "1", "WriteLog"}, 101, "WriteLog", true},
  };
  for (const Case& c : cases) {
    std::string plan;
    for (const std::string& word : c.plan) plan += word + " ";
    SCOPED_TRACE(plan);
    Workspace w;
    RunResult run = RunWithFault(w, c.plan);
    EXPECT_EQ(run.out, Lines({kBanner, "Runtime error " + std::to_string(c.status) +
                                           " at " + c.location + "."}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, c.status);
    w.ExpectInputsUnchanged();
    if (!c.log_begun) {
      EXPECT_EQ(w.dir.Read("ZMK.LOG"), "earlier log\r\n");
    }
  }
}

TEST(Faults, LinesWrittenBeforeAWriteFailureStay) {
  Workspace w;
  RunResult run = RunWithFault(w, {"write", "40", "WriteLog"});
  EXPECT_EQ(run.status, 101);
  std::string log = w.dir.Read("ZMK.LOG");
  std::string expected;
  for (int i = 1; i <= 39; ++i) {
    std::string call = "Q" + std::to_string(i) + "AA";
    expected += call + std::string(10 - call.size(), ' ') + "\r\n";
  }
  EXPECT_EQ(log, expected);
}

TEST(Faults, WithoutAFaultTheSameRunSucceeds) {
  Workspace w;
  RunResult run = RunWithFault(w, {"open", "99"});
  EXPECT_EQ(run.out, Lines({kBanner}));
  EXPECT_EQ(run.status, 0);
  w.ExpectInputsUnchanged();
}

TEST(Faults, DiskFull) {
  Workspace w;
  std::filesystem::remove(w.dir.path() + "/ZMK.LOG");
  std::filesystem::create_symlink("/dev/full", w.dir.path() + "/ZMK.LOG");
  RunResult run = RunZmk(w.dir.path(), {"LOG.DAT"}, w.root());
  EXPECT_EQ(run.out, Lines({kBanner, "Runtime error 101 at WriteLog."}));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 101);
  w.ExpectInputsUnchanged();
}

TEST(Faults, LogIsADirectory) {
  Workspace w;
  std::filesystem::remove(w.dir.path() + "/ZMK.LOG");
  w.dir.MakeDir("ZMK.LOG");
  RunResult run = RunZmk(w.dir.path(), {"LOG.DAT"}, w.root());
  EXPECT_EQ(run.out, Lines({kBanner, "Runtime error 5 at WriteLog."}));
  EXPECT_EQ(run.status, 5);
  w.ExpectInputsUnchanged();
}

}  // namespace
}  // namespace zmk_test
