#include "app/zmk-report/cli.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "app/zmk-report/cross_run.h"
#include "app/zmk-report/log_files.h"
#include "app/zmk-report/options.h"
#include "explain/data_file.h"
#include "explain/layout_findings.h"
#include "explain/reg1test_report.h"
#include "model/country_list.h"
#include "model/layout.h"
#include "platform/failure_text.h"
#include "platform/run_error.h"
#include "reg1test/charset.h"
#include "render/edi/edi_export.h"
#include "render/json/json_report.h"
#include "render/map/svg_map.h"
#include "render/report_file.h"
#include "render/text/summary_table.h"
#include "render/text/text_report.h"
#include "text/file_utils.h"
#include "text/shown_text.h"

#ifndef ZMK_VERSION
#define ZMK_VERSION "unknown"
#endif

namespace zmk {

namespace {

constexpr const char* kProgram = kReportProgram;

void Complain(std::FILE* err, const std::string& name, const std::string& what) {
  std::fprintf(err, "%s: %s: %s\n", kProgram, ShowName(name).c_str(), what.c_str());
}

// The layout in force and what comes with it, for every data file.
struct LoadedSetup {
  Cp437Table cp437;
  std::optional<LayoutConfig> layout;
  CountryList countries;
};

void Complain(std::FILE* err, const ReportFailure& failure) {
  Complain(err, failure.file, ReportFailureText(failure));
}

// Loads the layout, its country list and its findings into `setup`. False
// with the exit status in `status` when the run cannot go on.
bool LoadSetup(Env& env, const ReportOptions& options, LoadedSetup& loaded,
               ReportSetup& setup, std::FILE* err, int& status) {
  std::string name = options.layout_file.empty() ? "ZMK.INI" : options.layout_file;
  try {
    LayoutConfig layout;
    LayoutCheck check(setup.cp437, name);
    ByteFacts bytes;
    if (!LoadLayoutFrom(env, name, layout, &check, &bytes)) {
      if (options.layout_file.empty()) return true;  // no layout: still a report
      ReportFailure failure;
      failure.what = ReportFailure::What::kLayoutNotOpened;
      failure.file = name;
      failure.detail = WhyNotRead(env, name);
      Complain(err, failure);
      status = kReportUsage;
      return false;
    }
    loaded.layout = layout;
    setup.layout = &*loaded.layout;
    setup.layout_file = name;
    check.Finish(layout, bytes, setup.layout_findings);
  } catch (const RunError& error) {
    ReportFailure failure;
    failure.what = ReportFailure::What::kLayoutNotRead;
    failure.file = name;
    failure.error = error;
    Complain(err, failure);
    status = kReportFileFailed;
    return false;
  }
  if (setup.layout->COUNTRYFILE.empty()) return true;
  try {
    LoadCountryFile(env, setup.layout->COUNTRYFILE, loaded.countries);
    setup.countries = &loaded.countries;
  } catch (const RunError& error) {
    setup.country_error = error;
  }
  return true;
}

// A file an option asks for that was not written, and why.
struct Unwritten {
  std::string name;
  std::string why;
};

// Draws the map of `report` and writes it to `file`.
void WriteMap(Env& env, const Cp437Table& cp437, const LogReport& report,
              const std::string& file, std::vector<Unwritten>& unwritten) {
  std::string svg;
  std::string failure;
  if (!DrawSquareMap(cp437, report, svg, failure)) {
    unwritten.push_back({file, failure + "; nothing written"});
  } else if (!WriteReportFile(env, file, svg, failure)) {
    unwritten.push_back({file, failure});
  }
}

// Writes the REG1TEST export of `report` to `file`, and counts in the
// findings the bytes it wrote as "?".
void WriteExport(Env& env, const Cp437Table& cp437, const std::string& name,
                 LogReport& report, const std::string& file,
                 std::vector<Unwritten>& unwritten) {
  if (report.contacts.empty()) {
    unwritten.push_back(
        {file,
         "the log has no contacts, so there is nothing to export; nothing written"});
    return;
  }
  EdiFile edi = RenderEdi(report, name, ZMK_VERSION);
  std::string failure;
  if (!WriteReportFile(env, file, edi.bytes, failure)) {
    unwritten.push_back({file, failure});
    return;
  }
  if (edi.left_out > 0) {
    report.findings.push_back(
        {file, "edi_skipped",
         std::to_string(edi.left_out) +
             (edi.left_out == 1 ? " contact" : " contacts") +
             " without a callsign or a real date and time left out of the export (its "
             "[Remarks] name each); CQSOs and CQSOP count the records written",
         edi.left_out});
  }
  if (edi.no_own_locator) {
    report.findings.push_back(
        {file, "edi_no_own_locator",
         "PWWLo is empty in the export: zmk does not take the own locator " +
             ShowText(cp437, report.own_locator_written) +
             " (it takes 6 or 8 characters). Fix: give OWNWWL as 6 characters"});
  }
  if (edi.replaced > 0 || edi.semicolons > 0) {
    std::vector<std::string> parts;
    if (edi.replaced > 0) {
      parts.push_back(std::to_string(edi.replaced) +
                      (edi.replaced == 1 ? " byte" : " bytes") + " outside printable ASCII");
    }
    if (edi.semicolons > 0) {
      parts.push_back(std::to_string(edi.semicolons) + " \";\" inside a header value");
    }
    std::string text = parts[0] + (parts.size() > 1 ? " and " + parts[1] : "");
    report.findings.push_back({file, "edi_not_ascii",
                               text + " written as \"?\" in the export",
                               edi.replaced + edi.semicolons});
  }
}

// Writes the files the options ask for, prints the report of data file
// `name` (unless an output took standard output), then says which files
// were not written; false when one was not.
bool WriteAndPrint(Env& env, const Cp437Table& shown, const ReportOptions& options,
                   const std::string& name, LogReport& report, std::FILE* out,
                   std::FILE* err) {
  std::vector<Unwritten> unwritten;
  if (!options.svg_file.empty()) {
    report.map = PlaceContacts(report);
    report.map->file = options.svg_file;
    WriteMap(env, shown, report, options.svg_file, unwritten);
  }
  if (!options.edi_file.empty()) WriteExport(env, shown, name, report, options.edi_file, unwritten);
  if (!options.output_on_standard_output) {
    std::string block = options.json ? RenderJsonReport(shown, report)
                                     : RenderTextReport(shown, report);
    std::fwrite(block.data(), 1, block.size(), out);
  }
  for (const Unwritten& file : unwritten) Complain(err, file.name, file.why);
  return unwritten.empty();
}

// One log explained into `report`, or why not: where the explanation of
// the files hands each log's result back, a run-time error or memory
// shortage met on the way among it.
bool ExplainLog(Env& env, const ReportSetup& setup, LogFile& file, LogReport& report,
                ReportFailure& failure) {
  if (file.outcome == LogFile::Outcome::kFailed) {
    failure = file.failure;
    return false;
  }
  failure.file = file.name;
  if (file.kind == LogKind::kDataFile && setup.layout != nullptr && setup.country_error) {
    failure.what = ReportFailure::What::kCountryList;
    failure.error = *setup.country_error;
    failure.detail = ShowName(setup.layout->COUNTRYFILE);
    return false;
  }
  const bool edi = file.kind == LogKind::kReg1Test;
  try {
    if (edi) {
      return ExplainReg1TestFile(*setup.utf8_texts, setup.charset, setup.countries, file.name,
                                 ReadWholeLog(file), report, failure);
    }
    LogBytes bytes(file);
    ExplainDataFile(env, setup, file.name, bytes, report);
  } catch (const RunError& error) {
    failure.what = edi ? ReportFailure::What::kNotRead : ReportFailure::What::kZmkWouldEnd;
    failure.error = error;
    return false;
  } catch (const std::bad_alloc&) {
    failure.what = ReportFailure::What::kOutOfMemory;
    return false;
  }
  return true;
}

// Explains each log: its report block on `out`, the files its options ask
// for, and, after several logs in text, the summary table.
int ExplainLogs(Env& env, const ReportOptions& options, const ReportSetup& setup,
                std::FILE* out, std::FILE* err) {
  int status = kReportOk;
  const bool rows_wanted = !options.json && !options.output_on_standard_output;
  std::vector<SummaryRow> rows;
  std::size_t logs = 0;
  for (const NamedFile& named : ListNamedFiles(env, options.logs)) {
    // Each data file is a run of zmk of its own: its inputs are the layout
    // and the country list, named to the Env, and the files it opens.
    env.ForgetInputs();
    NameSetupInputs(env, setup);
    LogFile file = OpenLogFile(env, named);
    if (file.outcome == LogFile::Outcome::kSkipped) {
      Complain(err, file.name, "skipped: " + file.skipped);
      continue;
    }
    ++logs;
    const Cp437Table& shown = file.kind == LogKind::kReg1Test ? *setup.utf8_texts : setup.cp437;
    LogReport report;
    ReportFailure failure;
    if (!ExplainLog(env, setup, file, report, failure)) {
      Complain(err, failure);
      status = kReportFileFailed;
      continue;
    }
    if (!WriteAndPrint(env, shown, options, file.name, report, out, err)) {
      status = kReportFileFailed;
    }
    if (rows_wanted) rows.push_back(SummarizeReport(shown, report));
  }
  // The summary table ends the text report of several logs.
  if (logs > 1 && !rows.empty()) {
    std::string table = RenderSummaryTable(rows);
    std::fwrite(table.data(), 1, table.size(), out);
  }
  return status;
}

// The cross-check, and what fell short: memory, on whichever thread, ends
// it; fewer threads than asked for only slow it, which is said at its end.
int CrossCheckLogs(Env& env, ThreadStarter& threads, const ReportOptions& options,
                   const ReportSetup& setup, std::FILE* out, std::FILE* err) {
  int status = kReportFileFailed;
  try {
    status = RunCross(env, threads, options, setup, out, err);
  } catch (const std::bad_alloc&) {
    std::fprintf(err, "%s: out of memory\n", kProgram);
  }
  ThreadStarter::Shortfall shortfall = threads.shortfall();
  if (shortfall.asked > 0) {
    std::fprintf(err,
                 "%s: ran on %u of the %u threads asked for: the system would start no "
                 "more\n",
                 kProgram, shortfall.ran, shortfall.asked);
  }
  return status;
}

// --help and --version.
int ShowHelpOrVersion(const ReportOptions& options, std::FILE* out) {
  if (options.help) {
    std::fprintf(out, "%s%s", ReportUsage(), ReportHelp());
  } else {
    std::fprintf(out, "%s %s\n", kProgram, ZMK_VERSION);
  }
  return kReportOk;
}

// What both modes that read logs share: the code page, the character set
// of REG1TEST texts, the layout and its country list. False, with the
// exit status in `status`, when the run cannot go on.
bool PrepareSetup(Env& env, const ReportOptions& options, LoadedSetup& loaded,
                  ReportSetup& setup, std::FILE* err, int& status) {
  if (!MakeCp437Table(loaded.cp437)) {
    std::fprintf(err, "%s: this system cannot convert code page 437 to UTF-8 (iconv)\n",
                 kProgram);
    status = kReportFileFailed;
    return false;
  }
  if (std::string why = options.charset.empty() ? "" : CharsetProblem(options.charset);
      !why.empty()) {
    std::fprintf(err, "%s: --charset %s: %s\n%s", kProgram,
                 ShowName(options.charset).c_str(), why.c_str(), ReportUsage());
    status = kReportUsage;
    return false;
  }
  return LoadSetup(env, options, loaded, setup, err, status);
}

}  // namespace

int RunReport(Env& env, ThreadStarter& threads, int argc, char** argv, std::FILE* out,
              std::FILE* err) {
  ReportOptions options;
  std::string error;
  if (!ParseReportOptions(argc, argv, options, error) ||
      (!options.help && !options.version && !CheckOutputs(env, options, error))) {
    std::fprintf(err, "%s: %s\n%s", kProgram, ShowName(error).c_str(), ReportUsage());
    return kReportUsage;
  }
  if (options.help || options.version) return ShowHelpOrVersion(options, out);
  LoadedSetup loaded;
  const Cp437Table utf8 = Utf8TextTable();
  ReportSetup setup{loaded.cp437, nullptr, {}, nullptr, std::nullopt, {}, &utf8, options.charset};
  int status = kReportOk;
  if (!PrepareSetup(env, options, loaded, setup, err, status)) return status;
  status = options.cross ? CrossCheckLogs(env, threads, options, setup, out, err)
                         : ExplainLogs(env, options, setup, out, err);
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "%s: standard output: %s\n", kProgram, std::strerror(errno));
    return kReportFileFailed;
  }
  return status;
}

}  // namespace zmk
