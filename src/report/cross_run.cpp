/*
 * Runs a whole cross-check: loads the logs, checks them against each other, prints the outcome,
 * and writes the CSV and log-check reports where asked. RunCross holds the contest that each later
 * step reads, and the order of its steps matters, because the directory must exist before the CSV
 * and the CSV's place must be known before the reports. A file that cannot be read or written is
 * reported and changes the returned status, but the remaining work still goes on.
 */
#include "report/cross_run.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "report/cross_csv.h"
#include "report/cross_json.h"
#include "report/cross_lcr.h"
#include "report/cross_lines.h"
#include "report/cross_listing.h"
#include "report/cross_load.h"
#include "report/cross_results.h"
#include "report/report_file.h"
#include "report/shown_text.h"

namespace zmk {

namespace {

void Complain(std::FILE* err, const std::string& name, const std::string& what) {
  std::fprintf(err, "%s: %s: %s\n", kReportProgram, ShowName(name).c_str(), what.c_str());
}

CrossOptions OptionsOf(const ReportOptions& options) {
  CrossOptions cross;
  cross.window = options.window;
  cross.penalty_both = options.penalty_both;
  cross.remove_unique = options.remove_unique;
  cross.period_start = options.period_start;
  cross.period_end = options.period_end;
  cross.contest = options.contest;
  cross.check_logs = options.check_logs;
  return cross;
}

// Makes the directory `dir` and those above it, where absent.
bool MakeDirectories(Env& env, const std::string& dir, int& error) {
  // The search starts at 1 so that a leading slash does not ask for an empty name: "/a/b" makes
  // "/a", then "/a/b".
  for (std::size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1)) {
    // A slash right after another adds no new directory and is passed over, as in "a//b".
    if (dir[slash - 1] != '/' && !env.MakeDirectory(dir.substr(0, slash), error)) return false;
  }
  return env.MakeDirectory(dir, error);
}

// Writes the log-check reports into the directory `dir`; a report that
// would land where the CSV did (`csv`) is not written.
bool WriteLogCheckReports(Env& env, const CrossContest& contest, RawLineSource& lines,
                          const std::string& dir, const OutputTarget& csv,
                          std::FILE* err) {
  // One failed report does not stop the others; it only makes the final answer false.
  bool written = true;
  // back() needs a non-empty `dir`; RunCross calls this only when one was given.
  std::string prefix = dir.back() == '/' ? dir : dir + "/";
  std::vector<std::string> names = LogCheckReportNames(contest);
  for (std::uint32_t log = 0; log < contest.logs.size(); ++log) {
    std::string name = prefix + names[log];
    // Places are compared rather than names, so two spellings of one file can be recognised as the
    // same. An empty place means there is no CSV to protect.
    if (!csv.place.empty() && env.LookAtOutput(name).place == csv.place) {
      Complain(err, name, "cannot be written: it is the --csv file");
      written = false;
      continue;
    }
    std::string failure;
    if (!WriteReportFile(env, name, RenderLogCheckReport(contest, lines, log), failure)) {
      Complain(err, name, failure);
      written = false;
    }
  }
  return written;
}

// The JSON Lines, or each group's results table and error listing.
void PrintContest(ThreadStarter& threads, const CrossContest& contest, bool json,
                  RawLineSource* lines, std::FILE* out) {
  // This branch does not touch `lines`, which may be null when JSON is printed.
  if (json) {
    WriteCrossJson(
        contest, [&](std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); },
        0, &threads);
    return;
  }
  for (std::uint32_t group = 0; group < contest.result.groups.size(); ++group) {
    // `lines` must be set here; RunCross creates the store whenever the output is not JSON.
    std::string text =
        RenderResultsTable(contest, group) + RenderErrorListing(contest, *lines, group);
    std::fwrite(text.data(), 1, text.size(), out);
  }
}

}  // namespace

int RunCross(Env& env, ThreadStarter& threads, const ReportOptions& options,
             const ReportSetup& setup, std::FILE* out, std::FILE* err) {
  CrossContest contest;
  contest.options = OptionsOf(options);
  CrossLoad load =
      LoadCrossLogs(env, threads, setup, options.logs, options.check_logs, contest);
  // Skipped logs are only mentioned, whereas failed ones also make the exit status
  // kReportFileFailed.
  for (const auto& [name, why] : load.skipped) Complain(err, name, "skipped: " + why);
  for (const auto& [name, why] : load.failed) Complain(err, name, why);
  // The check still runs on the logs that did load.
  int status = load.failed.empty() ? kReportOk : kReportFileFailed;
  contest.result = CrossCheck(contest.logs, contest.options, 0, &threads);
  // The known inputs are replaced by the files of the contest's logs before any output is looked
  // at or written.
  env.ForgetInputs();
  for (const CrossLog& log : contest.logs) env.NameInput(log.file);

  // Log lines are needed for the printed listings and for the log-check reports. JSON without a
  // report directory needs neither, and the store stays null.
  bool listings = !options.json || !options.lcr_dir.empty();
  std::unique_ptr<CrossLineStore> lines;
  if (listings) lines = std::make_unique<CrossLineStore>(env, contest);
  if (!options.output_on_standard_output)
    PrintContest(threads, contest, options.json, lines.get(), out);
  // The reports' directory is made first: the CSV may go into it.
  bool lcr = !options.lcr_dir.empty();
  int error = 0;
  if (lcr && !MakeDirectories(env, options.lcr_dir, error)) {
    Complain(err, options.lcr_dir,
             std::string("cannot be made: ") + std::strerror(error));
    // Without its directory the log-check reports are given up, but the CSV is still tried.
    lcr = false;
    status = kReportFileFailed;
  }
  OutputTarget csv;
  if (!options.csv_file.empty()) {
    // The place is noted before writing and kept even if writing fails, so a log-check report
    // never takes the CSV's file.
    csv = env.LookAtOutput(options.csv_file);
    std::string failure;
    if (!WriteReportFile(env, options.csv_file, RenderResultsCsv(contest), failure)) {
      Complain(err, options.csv_file, failure);
      status = kReportFileFailed;
    }
  }
  // `lcr` implies a non-empty lcr_dir, for which `lines` was created above, so the dereference
  // holds.
  if (lcr && !WriteLogCheckReports(env, contest, *lines, options.lcr_dir, csv, err)) {
    status = kReportFileFailed;
  }
  return status;
}

}  // namespace zmk
