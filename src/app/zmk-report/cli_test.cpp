/*
 * Runs the whole report program in memory and checks its exit status, its text on both streams and
 * the files it leaves behind. A test fills an in-memory Env with logs and perhaps a layout, hands
 * it with a command line to Report, then looks at the returned ReportRun and at the same Env,
 * which keeps what the run wrote. Outputs named "-" land in the Env's standard_output, apart from
 * the report text captured in ReportRun::out. The tests go from single logs to the cross-check,
 * then to which files an output may replace and how often a log is opened.
 */
#include "app/zmk-report/cli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "testing/contact_line.h"
#include "testing/counting_env.h"
#include "testing/cross_contest_texts.h"
#include "testing/exchange_record.h"
#include "testing/memory_env.h"

namespace zmk {
namespace {

// What one run gave back. The status starts at -1, which no test expects, so it can't pass for a
// result.
struct ReportRun {
  int status = -1;
  std::string out, err;
};

// zmk-report with `args`, its files in `env`.
ReportRun Report(MemoryEnv& env, std::vector<std::string> args) {
  ThreadStarter threads;
  // The program name takes the place of argv[0]. It has to go in before the pointers are
  // collected, since inserting into args moves its strings.
  args.insert(args.begin(), "zmk-report");
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  // The closing null follows the C convention for argv and isn't counted: argc below is
  // args.size(), not argv.size().
  argv.push_back(nullptr);
  char* out_text = nullptr;
  char* err_text = nullptr;
  std::size_t out_size = 0;
  std::size_t err_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  std::FILE* err = open_memstream(&err_text, &err_size);
  ReportRun run;
  run.status = RunReport(env, threads, static_cast<int>(args.size()), argv.data(), out, err);
  // open_memstream sets the buffer pointer and size only on a flush or close, so both streams are
  // closed before the texts are copied. The buffers then belong to the caller, hence the free
  // calls.
  std::fclose(out);
  std::fclose(err);
  run.out.assign(out_text, out_size);
  run.err.assign(err_text, err_size);
  std::free(out_text);
  std::free(err_text);
  return run;
}

MemoryEnv Log() {
  MemoryEnv env;
  env.files["ZMK.INI"] = "CALLPOS=1\r\nTOTALLINELENGTH=14\r\n";
  env.files["LOG.DAT"] = "[Dravik Data]\r\nOWNCALL=Q9ABC\r\nOWNWWL=JO62QM\r\nMAXQSOPOINTS=99\r\n"
                         "[QSORecords]\r\n" +
                         Contact("QA1X", "JO62PL") + "\r\n" + Contact("QA1X", "JO62PL") +
                         "\r\n";
  return env;
}

// The runner through the in-memory Env: the report, the outputs where
// their names say, the refusals and zmk's verdict on ZMK.LOG.
TEST(RunReport, OutputsAndVerdictsThroughTheEnv) {
  MemoryEnv env = Log();
  ReportRun text = Report(env, {"LOG.DAT"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out.rfind("== LOG.DAT ==\n", 0), 0u);
  EXPECT_NE(text.out.find("  line 7  #2 1200  QA1X  duplicate of line 6 (same station QA1X)\n"),
            std::string::npos);

  // With "-" as an output, WriteAndPrint leaves out the report block so that the export isn't
  // mixed with it; the export goes through the Env, not through `out`.
  ReportRun to_stdout = Report(env, {"--edi", "-", "LOG.DAT"});
  EXPECT_EQ(to_stdout.status, 0);
  EXPECT_EQ(to_stdout.out, "");  // the export took standard output
  EXPECT_EQ(env.standard_output.rfind("[REG1TEST;1]\r\n", 0), 0u);

  ReportRun to_file = Report(env, {"--svg", "MAP.SVG", "LOG.DAT"});
  EXPECT_EQ(to_file.status, 0);
  EXPECT_EQ(env.files["MAP.SVG"].rfind("<?xml", 0), 0u);

  // ZMK.INI is read without being named, as the default layout, and so counts as an input. Only
  // that output fails: the status is 1, and no usage text follows the message.
  ReportRun onto_input = Report(env, {"--edi", "ZMK.INI", "LOG.DAT"});
  EXPECT_EQ(onto_input.status, 1);
  EXPECT_EQ(onto_input.err, "zmk-report: ZMK.INI: cannot be written: it is one of the files read\n");

  // Two outputs can't share standard output. This ends as a usage error, status 2, unlike the 1
  // for a file that failed.
  ReportRun twice = Report(env, {"--edi", "-", "--svg", "-", "LOG.DAT"});
  EXPECT_EQ(twice.status, 2);

  // Set last because it stays in force for every later run on this env. The error comes up while a
  // data file is explained, so it is told as the way zmk itself would end.
  env.read_only = true;
  ReportRun read_only = Report(env, {"LOG.DAT"});
  EXPECT_EQ(read_only.status, 1);
  EXPECT_EQ(read_only.err,
            "zmk-report: LOG.DAT: zmk would end with \"Runtime error 5 at WriteLog.\"\n");
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

// A contest of the small hand-made logs, as files of "logs/".
MemoryEnv Contest() {
  // The modification times are carried over along with the texts, under the same file names.
  MemoryEnv env;
  for (const TextLog& log : SmallContestLogs()) {
    env.files[log.file] = log.text;
    env.modified[log.file] = log.modified;
  }
  return env;
}

TEST(RunReportCross, TheReportsDirectoryIsMadeBeforeTheCsvThatGoesIntoIt) {
  MemoryEnv env = Contest();
  // Nothing in env lies under "out" at the start, and --csv names a file in the directory that
  // --lcr asks for.
  ReportRun run = Report(env, {"--cross", "--lcr", "out", "--csv", "out/results.csv", "logs"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(env.files.count("out/results.csv"), 1u);
  EXPECT_EQ(env.files.count("out/S51A.edi.lcr.txt"), 1u);
  EXPECT_NE(run.out.find("Results: Test, 432 MHz, weekend of 2016-05-07\n"),
            std::string::npos);
}

TEST(RunReportCross, ALogCheckReportNeverReplacesTheCsv) {
  MemoryEnv env = Contest();
  // The CSV takes the very name that the log check report of S52B.edi would get in "out". The CSV
  // stays, that one report is refused with status 1, and the report of S51A is still written.
  ReportRun run = Report(env, {"--cross", "--lcr", "out", "--csv", "out/S52B.edi.lcr.txt", "logs"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("out/S52B.edi.lcr.txt: cannot be written: it is the --csv file"),
            std::string::npos);
  EXPECT_EQ(env.files["out/S52B.edi.lcr.txt"].rfind("weekend,band,rank,", 0), 0u);
  EXPECT_EQ(env.files.count("out/S51A.edi.lcr.txt"), 1u);
}

TEST(RunReportCross, ACheckLogIsReadOnceHoweverItIsNamed) {
  MemoryEnv env = Contest();
  env.files["other/S57K.edi"] = MakeTextLog("other/S57K.edi", "S57K", "JN76TO", "SINGLE",
                                            {{"1400", "S52B", "001", "009", "JN76PO", ""}})
                                    .text;
  // S51A.edi is named three ways: as a check log with a doubled slash, through its directory, and
  // by itself. It must count once, and its role as a check log wins, so it is unranked.
  ReportRun run = Report(env, {"--cross", "--json", "--check-log", "other/S57K.edi",
                               "--check-log", "logs//S51A.edi", "logs", "logs/S51A.edi"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::size_t logs = 0;
  // The search resumes one character past each match; without the ++at it would find the same
  // match forever.
  for (std::size_t at = 0; (at = run.out.find("\"kind\":\"log\"", at)) != std::string::npos; ++at) {
    ++logs;
  }
  // S57K.edi from "other" is one of the nine, which leaves eight for "logs", S51A.edi among them.
  EXPECT_EQ(logs, 9u);
  EXPECT_NE(run.out.find("\"file\":\"S57K.edi\",\"call\":\"S57K\",\"weekend\":"
                         "\"2016-05-07\",\"band\":\"432 MHz\",\"section\":\"single\","
                         "\"ranked\":false"),
            std::string::npos);
  EXPECT_NE(run.out.find("\"file\":\"S51A.edi\",\"call\":\"S51A\",\"weekend\":"
                         "\"2016-05-07\",\"band\":\"432 MHz\",\"section\":\"single\","
                         "\"ranked\":false"),
            std::string::npos);
}

// Every file a run reads is one of its inputs, which no output replaces,
// whatever the mode: the layout, its country list, a data file and its
// exchange database, a check log and the logs.
TEST(RunReportCross, NoOutputReplacesAFileTheRunRead) {
  struct Case {
    std::vector<std::string> args;
    // The file the output would overwrite: its key in env.files and also the name the refusal must
    // give.
    std::string input;
  };
  const std::vector<std::string> cross = {"--cross", "--check-log", "other/S57K.edi",
                                          "--layout", "setup/zmk.ini"};
  const std::vector<std::string> logs = {"logs", "data/Q9ABC.DAT"};
  // Takes args by value, so the shared `cross` list stays as it is from case to case.
  auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // Most cases name the input outright as an output. The one with --lcr reaches it indirectly: the
  // layout is read from the name that the log check report of S51A.edi would get. The exchange
  // database is an input only when data/Q9ABC.DAT is read, so its cases name that log too.
  const Case cases[] = {
      {with(cross, {"--csv", "setup/zmk.ini", "logs"}), "setup/zmk.ini"},
      {with(cross, {"--csv", "CTY.CSV", "logs"}), "CTY.CSV"},
      {with(cross, {"--csv", "\\DATABASE\\DVLIM.VOE", "logs", "data/Q9ABC.DAT"}),
       "\\DATABASE\\DVLIM.VOE"},
      {with(cross, {"--csv", "data/Q9ABC.DAT", "logs", "data/Q9ABC.DAT"}), "data/Q9ABC.DAT"},
      {with(cross, {"--csv", "other/S57K.edi", "logs"}), "other/S57K.edi"},
      {with(cross, {"--csv", "logs/S52B.edi", "logs"}), "logs/S52B.edi"},
      {{"--cross", "--layout", "out/S51A.edi.lcr.txt", "--lcr", "out", "logs"},
       "out/S51A.edi.lcr.txt"},
      {{"--layout", "setup/zmk.ini", "--edi", "setup/zmk.ini", "data/Q9ABC.DAT"},
       "setup/zmk.ini"},
      {{"--layout", "setup/zmk.ini", "--edi", "CTY.CSV", "data/Q9ABC.DAT"}, "CTY.CSV"},
      {{"--layout", "setup/zmk.ini", "--svg", "\\DATABASE\\DVLIM.VOE", "data/Q9ABC.DAT"},
       "\\DATABASE\\DVLIM.VOE"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE(line);
    MemoryEnv env = Contest();
    // COUNTRYFILE is what makes CTY.CSV an input. The same text is stored under both layout names,
    // so either --layout option finds a valid layout.
    const std::string layout = "CALLPOS=1\r\nTOTALLINELENGTH=14\r\nCOUNTRYFILE=CTY.CSV\r\n";
    env.files["setup/zmk.ini"] = layout;
    env.files["out/S51A.edi.lcr.txt"] = layout;
    env.files["CTY.CSV"] = "S5,Slovenia,499,EU,15,28,46.00,-14.00,-1.0,S5;\r\n";
    env.files["\\DATABASE\\DVLIM.VOE"] = ExchangeRecord("LIM", 0) + ExchangeRecord("AB", 0);
    env.files["data/Q9ABC.DAT"] =
        "[Dravik Data]\r\nOWNCALL=Q9ABC\r\nOWNWWL=JN76TO\r\nBand=E\r\n"
        "OPTIONALEXCHANGETYPE=LIM\r\n[QSORecords]\r\n" +
        Contact("S51A", "JN76TO") + "\r\n";
    env.files["other/S57K.edi"] =
        MakeTextLog("other/S57K.edi", "S57K", "JN76TO", "SINGLE",
                    {{"1400", "S52B", "001", "009", "JN76PO", ""}})
            .text;
    // A copy, not a reference, as the run could change the entry in place.
    const std::string before = env.files[c.input];
    ReportRun run = Report(env, c.args);
    EXPECT_EQ(run.status, 1);
    // Searched for rather than compared whole, since a run may have more to say on standard error.
    EXPECT_NE(run.err.find(c.input + ": cannot be written: it is one of the files read\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(env.files[c.input], before);
  }
}

TEST(RunReportCross, TheCsvOnStandardOutputTakesThePlaceOfTheText) {
  MemoryEnv env = Contest();
  ReportRun run = Report(env, {"--cross", "--csv", "-", "logs"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(env.standard_output.rfind("weekend,band,rank,", 0), 0u);
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

// Each log is opened once to read it, in every mode: a failed open is the
// reason, tried no second time; the cross-check opens a log again only to
// show its lines. A directory's file that is no log is opened once too, and
// is none of the run's inputs, which an output may replace.
TEST(RunReport, EachLogIsOpenedOnceForItsBytes) {
  struct Case {
    std::vector<std::string> args;
    // Two only for the cross-check in text, which opens a log again to show its lines; with --json
    // the limit stays one.
    std::size_t most;  // opens of each log
  };
  const Case cases[] = {
      {{"LOG.DAT"}, 1},
      {{"logs/S51A.edi"}, 1},
      {{"absent.edi"}, 1},
      {{"--json", "logs", "LOG.DAT"}, 1},
      {{"--cross", "--json", "logs", "LOG.DAT", "absent.edi"}, 1},
      {{"--cross", "logs", "LOG.DAT"}, 2},
      {{"--cross", "--json", "--csv", "logs/NOTES.TXT", "logs"}, 1},
  };
  for (const Case& c : cases) {
    CountingEnv env;
    // Only the files are taken over, so there is no ZMK.INI here; a missing default layout doesn't
    // stop a run.
    env.files = Contest().files;
    env.files["LOG.DAT"] = Log().files["LOG.DAT"];
    env.files["logs/NOTES.TXT"] = "not a log\r\n";
    std::string line;
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE(line);
    // The result is dropped on purpose: a case such as absent.edi fails, and only the number of
    // opens matters here.
    Report(env, c.args);
    std::map<std::string, std::size_t> opens;
    for (const std::string& name : env.opened) ++opens[name];
    // With no opens recorded, the loop below would pass without checking anything.
    EXPECT_GT(opens.size(), 0u);
    for (const auto& [name, count] : opens) {
      // The layout is not a log, so its opens are outside the limit.
      if (name == "ZMK.INI") continue;
      // NOTES.TXT is held to one open even where logs may have two, because a file that is no log
      // has no lines to show later.
      EXPECT_LE(count, name == "logs/NOTES.TXT" ? 1 : c.most) << name;
    }
  }
  CountingEnv env;
  env.files = Contest().files;
  env.files["logs/NOTES.TXT"] = "not a log\r\n";
  // The counterpart of NoOutputReplacesAFileTheRunRead: NOTES.TXT was opened while the directory
  // was listed but turned out to be no log, so the CSV may take its place.
  ReportRun run = Report(env, {"--cross", "--csv", "logs/NOTES.TXT", "logs"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(env.files["logs/NOTES.TXT"].rfind("weekend,band,rank,", 0), 0u);
}

}  // namespace
}  // namespace zmk
