#include "app/zmk-report/cross_run.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/zmk-report/cross_lines.h"
#include "app/zmk-report/cross_load.h"
#include "app/zmk-report/progress.h"
#include "cross/attention.h"
#include "cross/check.h"
#include "platform/failure_text.h"
#include "render/contest/across.h"
#include "render/contest/attention.h"
#include "render/contest/csv.h"
#include "render/contest/json.h"
#include "render/contest/lcr.h"
#include "render/contest/listing.h"
#include "render/contest/results.h"
#include "render/ordered_render.h"
#include "render/report_file.h"
#include "text/shown_text.h"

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
  cross.remove_busted = options.remove_busted;
  cross.period_start = options.period_start;
  cross.period_end = options.period_end;
  cross.contest = options.contest;
  cross.band_multipliers.by_band = options.band_multipliers;
  return cross;
}

// Makes the directory `dir` and those above it, where absent.
bool MakeDirectories(Env& env, const std::string& dir, int& error) {
  for (std::size_t slash = dir.find('/', 1); slash != std::string::npos;
       slash = dir.find('/', slash + 1)) {
    if (dir[slash - 1] != '/' && !env.MakeDirectory(dir.substr(0, slash), error)) return false;
  }
  return env.MakeDirectory(dir, error);
}

// The log-check reports are rendered a piece of consecutive logs at a
// time, pieces of about this many lines (a log of more lines is a piece of
// its own): few enough pieces that handing them over costs little, small
// enough that the few in flight take little memory.
constexpr std::size_t kReportPieceLines = 32768;

// Where each piece of the reports begins, by log, and the end.
std::vector<std::uint32_t> ReportPieces(const CrossContest& contest) {
  std::vector<std::uint32_t> starts = {0};
  std::size_t lines = 0;
  for (std::uint32_t log = 0; log < contest.logs.size(); ++log) {
    if (lines > 0 && lines + contest.logs[log].lines.size() > kReportPieceLines) {
      starts.push_back(log);
      lines = 0;
    }
    lines += contest.logs[log].lines.size();
  }
  starts.push_back(static_cast<std::uint32_t>(contest.logs.size()));
  return starts;
}

// Writes the log-check reports into the directory `dir`, rendered on every
// core and put in place together; a report that would land where the CSV
// did (`csv`) is not written.
bool WriteLogCheckReports(Env& env, ThreadStarter& threads, const CrossContest& contest,
                          RawLineSource& lines, const std::string& dir,
                          const OutputTarget& csv, std::FILE* err, Progress& progress) {
  bool written = true;
  std::string prefix = dir.back() == '/' ? dir : dir + "/";
  std::vector<std::string> names = LogCheckReportNames(contest);
  std::vector<OutputTarget> targets(names.size());
  std::vector<bool> wanted(names.size(), true);
  for (std::uint32_t log = 0; log < contest.logs.size(); ++log) {
    targets[log] = env.LookAtOutput(prefix + names[log]);
    if (!csv.place.empty() && targets[log].place == csv.place) {
      Complain(err, prefix + names[log], "cannot be written: it is the --csv file");
      wanted[log] = false;
      written = false;
    }
  }
  std::vector<std::uint32_t> starts = ReportPieces(contest);
  // A piece holds its reports one after another; where each ends, by log,
  // is set by the thread that renders the piece, before it is handed over.
  std::vector<std::size_t> ends(contest.logs.size(), 0);
  ReportFileBatch batch(env);
  std::size_t piece = 0;
  RenderInOrder(
      threads, starts.size() - 1, 0,
      [&](std::size_t k) {
        std::string text;
        for (std::uint32_t log = starts[k]; log < starts[k + 1]; ++log) {
          if (!wanted[log]) continue;
          text += RenderLogCheckReport(contest, lines, log);
          ends[log] = text.size();
        }
        return text;
      },
      [&](std::string_view text) {
        std::size_t at = 0;
        for (std::uint32_t log = starts[piece]; log < starts[piece + 1]; ++log) {
          if (!wanted[log]) continue;
          std::string failure;
          if (!batch.Add(prefix + names[log], targets[log], text.substr(at, ends[log] - at),
                         failure)) {
            Complain(err, prefix + names[log], failure);
            written = false;
          }
          at = ends[log];
        }
        progress.Show("writing log-check reports", starts[piece + 1],
                      contest.logs.size());
        ++piece;
      });
  progress.Clear();
  for (const auto& [name, failure] : batch.Commit()) {
    Complain(err, name, failure);
    written = false;
  }
  return written;
}

// The JSON Lines, or each group's results table and error listing.
void PrintContest(ThreadStarter& threads, const CrossContest& contest, bool json,
                  RawLineSource* lines, std::FILE* out) {
  if (json) {
    WriteCrossJson(
        contest, [&](std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); },
        0, &threads);
    return;
  }
  auto write = [&](std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); };
  write(RenderNeedingAPerson(contest, NeedingAPerson(contest)));
  // Each weekend's bands, then its table across bands when it has two.
  std::vector<WeekendAcross> weekends = RankAcrossBands(contest);
  std::size_t next = 0;
  const std::vector<CrossGroup>& groups = contest.result.groups;
  for (std::uint32_t group = 0; group < groups.size(); ++group) {
    write(RenderResultsTable(contest, group));
    WriteErrorListing(contest, *lines, group, write);
    bool last =
        group + 1 == groups.size() || groups[group + 1].weekend != groups[group].weekend;
    if (!last) continue;
    for (; next < weekends.size() && weekends[next].weekend <= groups[group].weekend;
         ++next) {
      if (weekends[next].weekend == groups[group].weekend &&
          weekends[next].groups.size() > 1) {
        write(RenderAcrossBands(contest, weekends[next]));
      }
    }
  }
}

}  // namespace

int RunCross(Env& env, ThreadStarter& threads, const ReportOptions& options,
             const ReportSetup& setup, std::FILE* out, std::FILE* err) {
  CrossContest contest;
  contest.options = OptionsOf(options);
  Progress progress(err, IsTerminal(err));
  CrossLoad load = LoadCrossLogs(env, threads, setup, options.logs, options.check_logs,
                                 contest, !options.lcr_dir.empty(), &progress);
  for (const auto& [name, why] : load.skipped) Complain(err, name, "skipped: " + why);
  for (const ReportFailure& failure : load.failed) {
    Complain(err, failure.file, ReportFailureText(failure));
  }
  int status = load.failed.empty() ? kReportOk : kReportFileFailed;
  contest.result = CrossCheck(contest.logs, contest.options, 0, &threads,
                              [&](std::size_t done, std::size_t total) {
                                progress.Show("matching groups of logs", done, total);
                              });

  bool listings = !options.json || !options.lcr_dir.empty();
  std::unique_ptr<CrossLineStore> lines;
  if (listings) lines = std::make_unique<CrossLineStore>(env, contest, threads);
  progress.Clear();  // the output follows on a terminal too
  if (!options.output_on_standard_output)
    PrintContest(threads, contest, options.json, lines.get(), out);
  // The reports' directory is made first: the CSV may go into it.
  bool lcr = !options.lcr_dir.empty();
  int error = 0;
  if (lcr && !MakeDirectories(env, options.lcr_dir, error)) {
    Complain(err, options.lcr_dir,
             std::string("cannot be made: ") + std::strerror(error));
    lcr = false;
    status = kReportFileFailed;
  }
  OutputTarget csv;
  if (!options.csv_file.empty()) {
    csv = env.LookAtOutput(options.csv_file);
    std::string failure;
    if (!WriteReportFile(env, options.csv_file, RenderResultsCsv(contest), failure)) {
      Complain(err, options.csv_file, failure);
      status = kReportFileFailed;
    }
  }
  if (lcr && !WriteLogCheckReports(env, threads, contest, *lines, options.lcr_dir, csv,
                                   err, progress)) {
    status = kReportFileFailed;
  }
  return status;
}

}  // namespace zmk
