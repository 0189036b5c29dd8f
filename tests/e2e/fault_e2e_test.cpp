// Failing file operations and memory shortage end the run with the
// run-time error line and the DOS number as exit status; the inputs are
// never changed, an earlier ZMK.LOG is kept whole and no temporary file is
// left, wherever the run ended. zmk-report's cross-check runs on the
// threads the system gives and ends with a message when memory runs short
// on any of them.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>

#include "testing/cross_contest_texts.h"
#include "workspace.h"
#include "zmk_runner.h"

namespace zmk_test {
namespace {

RunResult RunWithFault(const Workspace& w, const std::vector<std::string>& plan) {
  std::vector<std::string> args = plan;
  args.push_back("--");
  args.push_back("LOG.DAT");
  RunOptions options;
  options.drive_root = w.root();
  return RunBinary(ZMK_FAULT_BINARY, w.dir.path(), args, options);
}

TEST(Faults, EachFailingOperation) {
  struct Case {
    std::vector<std::string> plan;
    int status;
    const char* location;
  };
  const Case cases[] = {
      {{"open", "1", "LoadLayout"}, 2, "LoadLayout"},
      {{"read", "1", "LoadLayout"}, 100, "LoadLayout"},
      {{"close", "1", "LoadLayout"}, 100, "LoadLayout"},
      // the data file vanished, or became unreadable, after the existence test
      {{"open", "1", "LoadDataFile"}, 2, "LoadDataFile"},
      {{"open", "1", "LoadDataFile", "5"}, 5, "LoadDataFile"},
      {{"read", "2", "LoadDataFile"}, 100, "LoadDataFile"},
      {{"close", "1", "LoadDataFile"}, 100, "LoadDataFile"},
      {{"open", "1", "LoadExchangeDatabase"}, 2, "LoadExchangeDatabase"},
      {{"read", "1", "LoadExchangeDatabase"}, 100, "LoadExchangeDatabase"},
      {{"memory", "1", "ReserveQsoTable"}, 203, "ReserveQsoTable"},
      {{"memory", "1", "MarkDuplicates"}, 203, "MarkDuplicates"},
      {{"memory", "1", "FindNewExchanges"}, 203, "FindNewExchanges"},
      {{"memory", "1", "WriteLog"}, 203, "WriteLog"},
      // the new log: creating it, its first and its second write (the disk
      // full at once or midway), a short write and then a failing one,
      // closing it and putting it in place
      {{"open", "1", "WriteLog"}, 5, "WriteLog"},
      {{"write", "1", "WriteLog"}, 101, "WriteLog"},
      {{"write", "2", "WriteLog"}, 101, "WriteLog"},
      {{"short", "1", "WriteLog"}, 101, "WriteLog"},
      {{"close", "1", "WriteLog"}, 101, "WriteLog"},
      {{"rename", "1", "WriteLog"}, 5, "WriteLog"},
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
    w.ExpectEarlierLogKept();
    w.ExpectOnly();
  }
}

// A signal that ends the program while it writes the new log: the file is
// removed, the earlier log kept.
TEST(Faults, ASignalDuringTheWrite) {
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                     SIGXCPU, SIGVTALRM, SIGPROF}) {
    for (const char* n : {"1", "2"}) {  // the first and the second write
      SCOPED_TRACE(std::string(strsignal(signal)) + ", write " + n);
      Workspace w;
      RunResult run = RunWithFault(w, {"signal", n, "WriteLog", std::to_string(signal)});
      EXPECT_EQ(run.signal, signal);
      EXPECT_EQ(run.out, "");  // the console is written at the end, which never came
      w.ExpectInputsUnchanged();
      w.ExpectEarlierLogKept();
      w.ExpectOnly();
    }
  }
  // A signal the program was started with ignored (nohup) stays ignored.
  Workspace w;
  RunOptions options;
  options.drive_root = w.root();
  options.ignored_signals = {SIGHUP};
  RunResult run = RunBinary(ZMK_FAULT_BINARY, w.dir.path(),
                            {"signal", "1", "WriteLog", std::to_string(SIGHUP), "--",
                             "LOG.DAT"},
                            options);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(w.dir.Read("ZMK.LOG"), WorkspaceLog(300));
  w.ExpectOnly();
}

// zmk-report's map, written over an earlier one: a failing write, a full
// disk, the file-size limit and a signal each leave the earlier map whole
// and nothing else behind.
TEST(Faults, TheReportsOutput) {
  struct Case {
    const char* what;
    std::vector<std::string> plan;  // empty: zmk-report itself
    long file_size_limit;
    int status;
    int signal;
    std::string err;
  };
  const std::string earlier = "the earlier map";
  const std::string refused = "zmk-report: MAP.SVG: cannot be written: ";
  const Case cases[] = {
      {"a failing write", {"write", "1", "WriteReportFile"}, -1, 1, 0,
       refused + "write error or disk full\n"},
      {"a failing rename", {"rename", "1", "WriteReportFile"}, -1, 1, 0,
       refused + "access denied\n"},
      {"the file-size limit (EFBIG)", {}, 8192, 1, 0,
       refused + "the file would exceed the file-size limit (ulimit -f)\n"},
      {"SIGTERM during the write", {"signal", "1", "WriteReportFile"}, -1, -1, SIGTERM, ""},
      {"SIGINT during the write", {"signal", "1", "WriteReportFile", "2"}, -1, -1, SIGINT,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("LOG.DAT", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/LOG.DAT"));
    dir.Write("ZMK.INI", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/ZMK.INI"));
    dir.Write("MAP.SVG", earlier);
    std::vector<std::string> args = c.plan;
    if (!args.empty()) args.push_back("--");
    for (const char* arg : {"--svg", "MAP.SVG", "LOG.DAT"}) args.emplace_back(arg);
    RunOptions options;
    options.file_size_limit = c.file_size_limit;
    RunResult run = RunBinary(c.plan.empty() ? ZMK_REPORT_BINARY : ZMK_REPORT_FAULT_BINARY,
                              dir.path(), args, options);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.signal, c.signal);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(dir.Read("MAP.SVG"), earlier);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"LOG.DAT", "ZMK.INI", "MAP.SVG"}));
  }
}

// `count` REG1TEST logs in logs/ of `dir` (S50A.edi, S51A.edi, ...), each
// working the next station.
void WriteSmallContest(const TempDir& dir, int count) {
  auto call = [](int n) {
    return "S5" + std::to_string(n % 10) + std::string(1, static_cast<char>('A' + n / 10));
  };
  for (int n = 0; n < count; ++n) {
    dir.Write("logs/" + call(n) + ".edi",
              "[REG1TEST;1]\r\nTName=Test\r\nTDate=20160507;20160508\r\nPCall=" + call(n) +
                  "\r\nPWWLo=JN76TO\r\nPBand=432 MHz\r\nPSect=SINGLE\r\n"
                  "[QSORecords;1]\r\n160507;1400;" + call((n + 1) % count) +
                  ";1;59;001;59;001;;JN76TO;1;;;;\r\n");
  }
}

// zmk-report's outputs with a flush that fails, or a signal while the
// log-check reports wait to be put in place: a file whose bytes could not
// be flushed is a failed write (not put in place, the earlier file kept,
// exit 1 naming it); a directory that cannot be flushed after the rename
// fails the file too; a signal removes every new file, however many.
TEST(Faults, TheReportsFlushes) {
  struct Case {
    const char* what;
    std::vector<std::string> plan;
    std::vector<std::string> args;
    bool reports;  // the outputs: the 40 log-check reports, else the one named last but one
    bool kept;     // the earlier files stay
    int signal;
    std::string why;  // after "zmk-report: NAME: " for each output; empty: no message
  };
  const std::string not_flushed = "cannot be written: a read or write error of the disk";
  const std::string directory =
      "written, but its directory cannot be flushed: a read or write error of the disk";
  const std::vector<std::string> flush = {"flush", "1", "WriteReportFile"};
  const std::vector<std::string> lcr = {"--cross", "--lcr", "out", "logs"};
  const Case cases[] = {
      {"the map", flush, {"--svg", "MAP.SVG", "LOG.DAT"}, false, true, 0, not_flushed},
      {"the export", flush, {"--edi", "OUT.EDI", "LOG.DAT"}, false, true, 0, not_flushed},
      {"the CSV", flush, {"--cross", "--csv", "results.csv", "logs"}, false, true, 0,
       not_flushed},
      {"the reports", {"flush", "1", "FlushFileSystem"}, lcr, true, true, 0, not_flushed},
      {"the map's directory", {"flush", "1", "FlushDirectory"},
       {"--svg", "MAP.SVG", "LOG.DAT"}, false, false, 0, directory},
      {"the reports' directory", {"flush", "1", "FlushDirectory"}, lcr, true, false, 0,
       directory},
      {"a signal at the 30th report", {"signal", "30", "WriteReportFile"}, lcr, true, true,
       SIGTERM, ""},
  };
  const std::string earlier = "the earlier file";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("LOG.DAT", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/LOG.DAT"));
    dir.Write("ZMK.INI", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/ZMK.INI"));
    WriteSmallContest(dir, 40);
    std::set<std::string> outputs;
    if (c.reports) {
      for (const auto& log : std::filesystem::directory_iterator(dir.path() + "/logs")) {
        outputs.insert("out/" + log.path().filename().string() + ".lcr.txt");
      }
    } else {
      outputs.insert(c.args[c.args.size() - 2]);
    }
    std::set<std::string> before;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      before.insert(std::filesystem::relative(entry.path(), dir.path()).string());
    }
    for (const std::string& name : outputs) dir.Write(name, earlier);
    std::vector<std::string> args = c.plan;
    args.emplace_back("--");
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult run = RunBinary(ZMK_REPORT_FAULT_BINARY, dir.path(), args);
    EXPECT_EQ(run.status, c.signal != 0 ? -1 : 1);
    EXPECT_EQ(run.signal, c.signal);
    std::set<std::string> lines;
    for (const std::string& name : outputs) {
      if (!c.why.empty()) lines.insert("zmk-report: " + name + ": " + c.why);
      EXPECT_EQ(dir.Read(name) == earlier, c.kept) << name;
    }
    std::set<std::string> said;
    for (std::size_t at = 0, end; (end = run.err.find('\n', at)) != std::string::npos;
         at = end + 1) {
      said.insert(run.err.substr(at, end - at));
    }
    EXPECT_EQ(said, lines);
    std::set<std::string> after;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      after.insert(std::filesystem::relative(entry.path(), dir.path()).string());
    }
    before.insert(outputs.begin(), outputs.end());
    if (c.reports) before.insert("out");
    EXPECT_EQ(after, before);  // no new file left behind
  }
}

// The small contest's logs of 432 MHz, one group, as files of logs/.
class CrossFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const zmk::TextLog& log : zmk::SmallContestLogs()) {
      if (log.text.find("PBand=432 MHz") != std::string::npos) dir_.Write(log.file, log.text);
    }
  }
  // zmk-report --cross [--json] logs, with the fault `plan` (none: the
  // program itself).
  RunResult Run(const std::vector<std::string>& plan, bool json) {
    std::vector<std::string> args = plan;
    if (!plan.empty()) args.emplace_back("--");
    args.emplace_back("--cross");
    if (json) args.emplace_back("--json");
    args.emplace_back("logs");
    return RunBinary(plan.empty() ? ZMK_REPORT_BINARY : ZMK_REPORT_FAULT_BINARY, dir_.path(),
                     args);
  }
  TempDir dir_;
};

// Fewer threads than asked for, down to none but the calling one: the same
// output, and a line that says so.
TEST_F(CrossFaults, TheThreadsTheSystemGives) {
  const std::regex fewer(
      "zmk-report: ran on [1-3] of the [2-5] threads asked for: the system would start no "
      "more\n");
  for (bool json : {true, false}) {
    RunResult normal = Run({}, json);
    ASSERT_EQ(normal.status, 0) << normal.err;
    for (int starts = 0; starts <= 8; ++starts) {
      SCOPED_TRACE((json ? "JSON, threads " : "text, threads ") + std::to_string(starts));
      RunResult run = Run({"threads", std::to_string(starts)}, json);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, normal.out);
      if (starts == 0) {
        EXPECT_EQ(run.err,
                  "zmk-report: ran on 1 of the 4 threads asked for: the system would start no "
                  "more\n");
      } else if (!run.err.empty()) {
        EXPECT_TRUE(std::regex_match(run.err, fewer)) << run.err;
      }
    }
  }
}

// Memory that runs short on a thread: a log it was reading fails alone, as
// with --json without --cross; anywhere else the run ends; either way with
// a line that says so and exit status 1, never an abort.
TEST_F(CrossFaults, MemoryShortOnAnyThread) {
  RunResult normal = Run({}, true);
  ASSERT_EQ(normal.status, 0) << normal.err;
  RunResult first = Run({"thread-memory", "1"}, true);  // it reads the first log
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.err, "zmk-report: logs/S51A.edi: out of memory\n");
  EXPECT_EQ(first.out.find("\"file\":\"S51A.edi\""), std::string::npos);
  EXPECT_NE(first.out.find("\"file\":\"S52B.edi\""), std::string::npos);
  const std::regex one_log("zmk-report: logs/[A-Za-z0-9_]+\\.edi: out of memory\n");
  int runs_ended = 0;
  for (int thread = 2; thread <= 24; ++thread) {  // reading, matching, the JSON written
    SCOPED_TRACE("thread " + std::to_string(thread));
    RunResult run = Run({"thread-memory", std::to_string(thread)}, true);
    if (run.status == 0) {  // that thread took nothing from the heap, or never started
      EXPECT_EQ(run.out, normal.out);
      continue;
    }
    EXPECT_EQ(run.status, 1);
    if (std::regex_match(run.err, one_log)) continue;  // another log read
    ++runs_ended;
    EXPECT_EQ(run.err, "zmk-report: out of memory\n");
    EXPECT_EQ(normal.out.compare(0, run.out.size(), run.out), 0);  // what was written is right
  }
  EXPECT_GT(runs_ended, 1);
}

TEST(Faults, WithoutAFaultTheSameRunSucceeds) {
  Workspace w;
  RunResult run = RunWithFault(w, {"open", "99"});
  EXPECT_EQ(run.out, Lines({kBanner}));
  EXPECT_EQ(run.status, 0);
  w.ExpectInputsUnchanged();
  EXPECT_EQ(w.dir.Read("ZMK.LOG"), WorkspaceLog(300));
  w.ExpectOnly();
}

TEST(Faults, FileSizeLimitIsADiskFull) {
  // `ulimit -f 1` (1024 bytes), and a limit in the middle of the log.
  for (long limit : {1024L, 40000L}) {
    SCOPED_TRACE(limit);
    Workspace w;
    RunOptions options;
    options.drive_root = w.root();
    options.file_size_limit = limit;
    RunResult run = RunBinary(ZMK_BINARY, w.dir.path(), {"LOG.DAT"}, options);
    EXPECT_EQ(run.out, Lines({kBanner, "Runtime error 101 at WriteLog."}));
    EXPECT_EQ(run.status, 101);
    w.ExpectInputsUnchanged();
    w.ExpectEarlierLogKept();
    w.ExpectOnly();
  }
}

TEST(Faults, LogIsADirectory) {
  Workspace w;
  std::filesystem::remove(w.path("ZMK.LOG"));
  w.dir.MakeDir("ZMK.LOG");
  RunResult run = RunZmk(w.dir.path(), {"LOG.DAT"}, w.root());
  EXPECT_EQ(run.out, Lines({kBanner, "Runtime error 5 at WriteLog."}));
  EXPECT_EQ(run.status, 5);
  w.ExpectInputsUnchanged();
  w.ExpectOnly();
}

}  // namespace
}  // namespace zmk_test
