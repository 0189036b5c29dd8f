// How ZMK.LOG is replaced: whole or not at all, by a new file renamed over
// the name. A link, pipe or other file named ZMK.LOG is replaced, never
// written through; a name that is one of the run's inputs is refused; no
// input open can block; runs at the same time never mix their logs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "workspace.h"
#include "zmk_runner.h"

namespace zmk_test {
namespace {

namespace fs = std::filesystem;

const std::string kRefused = Lines({kBanner, "Runtime error 5 at WriteLog."});

void Link(const Workspace& w, const std::string& target, const std::string& name) {
  fs::remove(w.path(name));
  fs::create_symlink(target, w.path(name));
}

void HardLink(const Workspace& w, const std::string& target, const std::string& name) {
  fs::remove(w.path(name));
  fs::create_hard_link(w.path(target), w.path(name));
}

TEST(SafeOutput, WhateverIsNamedZmkLogIsReplacedNotWrittenThrough) {
  const std::string database = "root/DATABASE/DVLIM.VOE";
  struct Case {
    const char* what;
    std::function<void(const Workspace&)> set_up;
    const char* log_name;  // the name the new log takes
  };
  const Case cases[] = {
      {"a link to the data file", [](auto& w) { Link(w, "LOG.DAT", "ZMK.LOG"); },
       "ZMK.LOG"},
      {"a link zmk.log to the data file",
       [](auto& w) {
         fs::remove(w.path("ZMK.LOG"));
         Link(w, "LOG.DAT", "zmk.log");
       },
       "zmk.log"},
      {"a link to the layout file", [](auto& w) { Link(w, "ZMK.INI", "ZMK.LOG"); },
       "ZMK.LOG"},
      {"a link to the database", [&](auto& w) { Link(w, database, "ZMK.LOG"); },
       "ZMK.LOG"},
      {"a link to nothing", [](auto& w) { Link(w, "NOWHERE", "ZMK.LOG"); }, "ZMK.LOG"},
      {"a named pipe",
       [](auto& w) {
         fs::remove(w.path("ZMK.LOG"));
         ASSERT_EQ(mkfifo(w.path("ZMK.LOG").c_str(), 0600), 0);
       },
       "ZMK.LOG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace w;
    c.set_up(w);
    auto before = Snapshot(w.dir.path());
    RunOptions options;
    options.drive_root = w.root();
    options.timeout_seconds = 10;
    RunResult run = RunBinary(ZMK_BINARY, w.dir.path(), {"LOG.DAT"}, options);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.out, Lines({kBanner}));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(IsRegularFile(w.path(c.log_name)));
    EXPECT_EQ(w.dir.Read(c.log_name), WorkspaceLog(300));
    auto after = Snapshot(w.dir.path());
    before.erase(std::string("/") + c.log_name);
    after.erase(std::string("/") + c.log_name);
    EXPECT_EQ(after, before);  // every input, and where each link leads, unchanged
  }
}

TEST(SafeOutput, AnInputNamedZmkLogIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const Workspace&)> set_up;
    const char* data_file;
  };
  const Case cases[] = {
      {"a hard link to the data file", [](auto& w) { HardLink(w, "LOG.DAT", "ZMK.LOG"); },
       "LOG.DAT"},
      {"a hard link to the layout file",
       [](auto& w) { HardLink(w, "ZMK.INI", "ZMK.LOG"); }, "LOG.DAT"},
      {"a hard link to the database",
       [](auto& w) { HardLink(w, "root/DATABASE/DVLIM.VOE", "ZMK.LOG"); }, "LOG.DAT"},
      {"the data file is ZMK.LOG",
       [](auto& w) {
         fs::copy_file(w.path("LOG.DAT"), w.path("ZMK.LOG"),
                       fs::copy_options::overwrite_existing);
       },
       "ZMK.LOG"},
      {"the data file is a link to ZMK.LOG",
       [](auto& w) {
         fs::copy_file(w.path("LOG.DAT"), w.path("ZMK.LOG"),
                       fs::copy_options::overwrite_existing);
         fs::create_symlink("ZMK.LOG", w.path("d.lnk"));
       },
       "d.lnk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace w;
    c.set_up(w);
    auto before = Snapshot(w.dir.path());
    RunResult run = RunZmk(w.dir.path(), {c.data_file}, w.root());
    EXPECT_EQ(run.out, kRefused);
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(Snapshot(w.dir.path()), before);  // nothing changed, no file left
  }
}

// A link through which the run opened an input stands where that input is
// looked for: replacing it would put the log there. Refused, and nothing
// changes.
TEST(SafeOutput, ALinkAnInputWasOpenedThroughIsRefused) {
  const char kCountries[] = "Q1,Test Land,1,EU,14,28,51.0,-10.0,-1.0,Q;\n";
  struct Case {
    const char* what;
    std::function<void(const Workspace&)> set_up;
    const char* data_file;
  };
  const Case cases[] = {
      {"the data file named through a link ZMK.LOG",
       [](auto& w) { Link(w, "LOG.DAT", "ZMK.LOG"); }, "ZMK.LOG"},
      {"the data file named through a link that leads through ZMK.LOG",
       [](auto& w) {
         Link(w, "LOG.DAT", "ZMK.LOG");
         Link(w, "ZMK.LOG", "D1.DAT");
       },
       "D1.DAT"},
      {"the country list named ZMK.LOG, a link to it",
       [&](auto& w) {
         w.dir.Write("cty.csv", kCountries);
         w.dir.Write("ZMK.INI", std::string(kWorkspaceLayout) + "COUNTRYFILE=ZMK.LOG\r\n");
         Link(w, "cty.csv", "ZMK.LOG");
       },
       "LOG.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace w;
    c.set_up(w);
    auto before = Snapshot(w.dir.path());
    RunResult run = RunZmk(w.dir.path(), {c.data_file}, w.root());
    EXPECT_EQ(run.out, kRefused);
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(Snapshot(w.dir.path()), before);
  }
}

// In a directory it cannot write, zmk ends before anything is written, and
// zmk-report, asked what zmk would do, says so. Run as another user, so
// that the directory's mode holds.
TEST(SafeOutput, ADirectoryThatCannotBeWritten) {
  Workspace w;
  fs::copy_file(ZMK_BINARY, w.path("zmk"));
  fs::copy_file(ZMK_REPORT_BINARY, w.path("zmk-report"));
  ASSERT_EQ(chmod(w.path("zmk").c_str(), 0755), 0);
  ASSERT_EQ(chmod(w.path("zmk-report").c_str(), 0755), 0);
  fs::remove(w.path("ZMK.LOG"));
  ASSERT_EQ(chmod(w.dir.path().c_str(), 0555), 0);
  auto before = Snapshot(w.dir.path());
  RunOptions options;
  options.drive_root = w.root();
  options.as_other_user = true;
  RunResult zmk = RunBinary(w.path("zmk"), w.dir.path(), {"LOG.DAT"}, options);
  EXPECT_EQ(zmk.out, kRefused);
  EXPECT_EQ(zmk.status, 5);
  RunResult report = RunBinary(w.path("zmk-report"), w.dir.path(), {"LOG.DAT"}, options);
  EXPECT_EQ(report.err,
            "zmk-report: LOG.DAT: zmk would end with \"Runtime error 5 at WriteLog.\"\n");
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(Snapshot(w.dir.path()), before);
  ASSERT_EQ(chmod(w.dir.path().c_str(), 0755), 0);
}

// Another user's link in a directory everyone may write to (mode 1777)
// leads to a file that only root may write; root converts there.
TEST(SafeOutput, PlantedLinkInASharedDirectory) {
  TempDir elsewhere;
  elsewhere.Write("secret", "only root writes here\n");
  ASSERT_EQ(chmod((elsewhere.path() + "/secret").c_str(), 0600), 0);
  Workspace w;
  ASSERT_EQ(chmod(w.dir.path().c_str(), 01777), 0);
  Link(w, elsewhere.path() + "/secret", "ZMK.LOG");
  if (geteuid() == 0) {
    ASSERT_EQ(lchown(w.path("ZMK.LOG").c_str(), 65534, 65534), 0);
  }
  RunResult run = RunZmk(w.dir.path(), {"LOG.DAT"}, w.root());
  EXPECT_EQ(run.out, Lines({kBanner}));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(IsRegularFile(w.path("ZMK.LOG")));
  EXPECT_EQ(elsewhere.Read("secret"), "only root writes here\n");
  w.ExpectInputsUnchanged();
}

// The data file becomes a pipe between the test that it exists and the
// opening.
TEST(SafeOutput, AnInputThatBecameAPipeIsNotWaitedFor) {
  Workspace w;
  RunOptions options;
  options.drive_root = w.root();
  options.timeout_seconds = 10;
  RunResult run = RunBinary(ZMK_FAULT_BINARY, w.dir.path(),
                            {"fifo", "1", "LoadDataFile", "--", "LOG.DAT"}, options);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.out, Lines({kBanner, "Runtime error 2 at LoadDataFile."}));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(w.dir.Read("LOG.DAT.orig"), w.data);
  w.ExpectEarlierLogKept();
}

// Logs of eight writes each: with the log written in place, about every
// other round left the first part of one log and the rest of the other.
TEST(SafeOutput, RunsAtTheSameTimeNeverMixTheirLogs) {
  const int contacts = 1000;
  Workspace w(contacts);
  w.dir.Write("OTHER.DAT", WorkspaceData(contacts, "R"));
  const std::string logs[] = {WorkspaceLog(contacts), WorkspaceLog(contacts, "R")};
  RunOptions options;
  options.drive_root = w.root();
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::unique_ptr<StartedRun>> runs;
    runs.reserve(50);
    for (int k = 0; k < 50; ++k) {
      runs.push_back(std::make_unique<StartedRun>(
          ZMK_BINARY, w.dir.path(),
          std::vector<std::string>{k % 2 ? "OTHER.DAT" : "LOG.DAT"}, options));
    }
    for (auto& run : runs) EXPECT_EQ(run->Wait().status, 0);
    std::string log = w.dir.Read("ZMK.LOG");
    EXPECT_TRUE(log == logs[0] || log == logs[1])
        << "a log of " << log.size() << " bytes";
    w.ExpectOnly({"ZMK.INI", "LOG.DAT", "OTHER.DAT", "root", "ZMK.LOG"});
  }
}

}  // namespace
}  // namespace zmk_test
