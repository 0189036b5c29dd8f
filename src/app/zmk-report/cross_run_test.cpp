#include "app/zmk-report/cross_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/zmk-report/cli.h"
#include "platform/thread_starter.h"
#include "testing/counting_env.h"
#include "testing/cross_contest_texts.h"
#include "testing/temp_dir.h"

namespace zmk {
namespace {

// zmk-report with `args` through `env`; the exit status.
int Report(Env& env, std::vector<std::string> args) {
  args.insert(args.begin(), "zmk-report");
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ThreadStarter threads;
  int status = RunReport(env, threads, static_cast<int>(args.size()), argv.data(), out, err);
  std::fclose(out);
  std::fclose(err);
  return status;
}

// `logs` logs in logs/ of `dir`, each working the next station.
void WriteContest(const TempDir& dir, int logs) {
  auto call = [](int n) {
    return "S5" + std::to_string(n % 10) + std::string(1, static_cast<char>('A' + n / 10));
  };
  for (int n = 0; n < logs; ++n) {
    std::string file = "logs/" + call(n) + ".edi";
    dir.Write(file, MakeTextLog(file, call(n), "JN76TO", "SINGLE",
                                {{"1400", call((n + 1) % logs), "001", "001", "JN76TO", ""}})
                        .text);
  }
}

// The log-check reports are written without reading their directory for
// each: as many directories are read for 40 logs as for 4.
TEST(RunCrossOnDisk, TheReportsDoNotReadTheirDirectoryEach) {
  auto directory_reads = [](int logs) {
    TempDir dir;
    WriteContest(dir, logs);
    dir.MakeDir("out");
    CountingDiskEnv env("/");
    EXPECT_EQ(Report(env, {"--cross", "--lcr", dir.path() + "/out", "--csv",
                           dir.path() + "/out/results.csv", dir.path() + "/logs"}),
              0);
    EXPECT_TRUE(dir.Exists("out/S50A.edi.lcr.txt"));
    EXPECT_TRUE(dir.Exists("out/results.csv"));
    return env.directory_reads;
  };
  EXPECT_EQ(directory_reads(40), directory_reads(4));
}

}  // namespace
}  // namespace zmk
