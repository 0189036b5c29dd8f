/*
 * Turns a command line into reports and an exit status. RunReport parses the arguments, checks
 * where the requested outputs land, loads the code page table and the layout once, and then takes
 * the data files in order, finishing one before it starts the next. The layout and country list
 * live in one LoadedSetup, and the ReportSetup handed to the other steps points into it. A data
 * file that fails raises the exit status and the loop goes on, while a usage error or an
 * unreadable layout ends the run before the first data file.
 */
#include "report/report_cli.h"

#include <getopt.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "model/layout.h"
#include "model/country_list.h"
#include "platform/run_error.h"
#include "report/edi_export.h"
#include "report/explain.h"
#include "report/json_report.h"
#include "report/layout_findings.h"
#include "report/report_file.h"
#include "report/shown_text.h"
#include "report/svg_map.h"
#include "report/summary_table.h"
#include "report/text_report.h"
#include "util/file_utils.h"

#ifndef ZMK_VERSION
// Lets a build that defines no version still compile. The value is printed by --version and handed
// to RenderEdi for the export.
#define ZMK_VERSION "unknown"
#endif

namespace zmk {

namespace {

constexpr const char* kProgram = "zmk-report";
// Printed after the message of a usage error and also above kHelp, which therefore does not repeat
// it.
constexpr const char* kUsage =
    "Usage: zmk-report [--json] [--layout FILE] [--svg MAP.svg] [--edi LOG.EDI] "
    "DATAFILE...\n";
// The exit statuses at the end of this text are those of kReportOk, kReportFileFailed and
// kReportUsage; change them together.
constexpr const char* kHelp =
    "Explains contest-logger data files the way zmk converts them: why each\n"
    "contact counts or not, the claimed totals, the distances, the multipliers\n"
    "and what is wrong with the files themselves. No file is written but the\n"
    "one an option asks for.\n"
    "\n"
    "  --json          one JSON object per data file, one per line\n"
    "  --layout FILE   the layout file (default: ZMK.INI in the current\n"
    "                  directory, when there is one)\n"
    "  --svg FILE      also write a map of the worked squares (one data file)\n"
    "  --edi FILE      also write the checked log as REG1TEST (one data file)\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "\n"
    "Exit status: 0 when every data file was reported; 1 when one could not be\n"
    "read, or zmk would end with a run-time error on it; 2 for a usage error.\n";

// Gives one line such as "zmk-report: ZMK.INI: layout file not found". The name is escaped here,
// but `what` is printed as it comes.
void Complain(std::FILE* err, const std::string& name, const std::string& what) {
  std::fprintf(err, "%s: %s: %s\n", kProgram, ShowName(name).c_str(), what.c_str());
}

// The layout in force and what comes with it, for every data file.
struct LoadedSetup {
  // The ReportSetup holds plain pointers to this layout and the list below, so the object must
  // stay in place for as long as that setup is used.
  std::optional<LayoutConfig> layout;
  CountryList countries;
};

// Loads the layout, its country list and its findings into `setup`. False
// with the exit status in `status` when the run cannot go on.
bool LoadSetup(Env& env, const ReportOptions& options, LoadedSetup& loaded,
               ReportSetup& setup, std::FILE* err, int& status) {
  std::string name = options.layout_file.empty() ? "ZMK.INI" : options.layout_file;
  try {
    LayoutConfig layout;
    // The loader is given both the check and the byte facts, and Finish turns them into findings,
    // so it has to come after the load.
    LayoutCheck check(setup.cp437, name);
    ByteFacts bytes;
    if (!LoadLayoutFrom(env, name, layout, &check, &bytes)) {
      // Only the default name may be missing; setup.layout then stays null. A file named with
      // --layout that is not found ends the run with status 2.
      if (options.layout_file.empty()) return true;  // no layout: still a report
      Complain(err, name, "layout file not found");
      status = kReportUsage;
      return false;
    }
    // The local `layout` is gone when the try block ends, and setup keeps only a pointer, so it
    // must point at this longer-lived copy.
    loaded.layout = layout;
    setup.layout = &*loaded.layout;
    setup.layout_file = name;
    check.Finish(layout, bytes, setup.layout_findings);
  } catch (const RunError& error) {
    Complain(err, name,
             "the layout file cannot be read (zmk would end with \"" +
                 RunErrorLine(error) + "\")");
    // A layout that is there but cannot be read counts as a failed file (1), not as a usage error
    // (2).
    status = kReportFileFailed;
    return false;
  }
  // setup.layout is not null here: both ways of having no layout have returned above.
  if (setup.layout->COUNTRYFILE.empty()) return true;
  try {
    LoadCountryFile(env, setup.layout->COUNTRYFILE, loaded.countries);
    setup.countries = &loaded.countries;
  } catch (const RunError& error) {
    // A country list that fails does not end the run. The error is kept for the reports,
    // setup.countries stays null, and the data files are still explained.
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
  // Both steps put their reason in `failure`. The file is touched only after the whole map has
  // been drawn, so a log that cannot be mapped leaves an existing file as it was.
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
  // The findings below describe the export, so they are added only once it has been written; a
  // failed write returns first.
  if (!WriteReportFile(env, file, edi.bytes, failure)) {
    unwritten.push_back({file, failure});
    return;
  }
  if (edi.left_out > 0) {
    report.findings.push_back(
        {file, "edi_skipped",
         std::to_string(edi.left_out) +
             (edi.left_out == 1 ? " contact" : " contacts") +
             " without a callsign or a date left out of the export (its [Remarks] name "
             "each); CQSOs and CQSOP count the records written",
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
    // The enclosing condition ensures at least one part, so parts[0] exists. With 2 replaced bytes
    // and 1 semicolon the text begins "2 bytes outside printable ASCII and 1 ";" inside a header
    // value", and the finding counts 3.
    std::string text = parts[0] + (parts.size() > 1 ? " and " + parts[1] : "");
    report.findings.push_back({file, "edi_not_ascii",
                               text + " written as \"?\" in the export",
                               edi.replaced + edi.semicolons});
  }
}

// Writes the files the options ask for, prints the report of data file
// `name` (unless an output took standard output), then says which files
// were not written; false when one was not.
bool WriteAndPrint(Env& env, const ReportSetup& setup, const ReportOptions& options,
                   const std::string& name, LogReport& report, std::FILE* out,
                   std::FILE* err) {
  // The order of the steps matters: the map and the export come before the rendering because they
  // set report.map and add findings, which the rendered report is to include. Failures are
  // collected meanwhile, so the complaints follow the report block.
  std::vector<Unwritten> unwritten;
  if (!options.svg_file.empty()) {
    // Set before the drawing, so the report carries the placed and skipped counts even when the
    // map itself cannot be drawn or written.
    report.map = PlaceContacts(report);
    report.map->file = options.svg_file;
    WriteMap(env, setup.cp437, report, options.svg_file, unwritten);
  }
  if (!options.edi_file.empty()) WriteExport(env, setup.cp437, name, report, options.edi_file, unwritten);
  if (!options.output_on_standard_output) {
    std::string block = options.json ? RenderJsonReport(setup.cp437, report)
                                     : RenderTextReport(setup.cp437, report);
    // The result is not looked at here; RunReport checks the stream once, after the last file.
    std::fwrite(block.data(), 1, block.size(), out);
  }
  for (const Unwritten& file : unwritten) Complain(err, file.name, file.why);
  return unwritten.empty();
}

// The usage rules of the output names, which need to know where each one
// lands: at most one on standard output, and none there with --json; no
// two of one place.
bool CheckOutputs(Env& env, ReportOptions& options, std::string& error) {
  // Holds references into `options`, so the table below pairs each option with its file name
  // without copying it.
  struct Named {
    const char* option;
    const std::string& file;
  };
  const Named outputs[] = {{"--svg", options.svg_file}, {"--edi", options.edi_file}};
  std::vector<std::pair<const char*, OutputTarget>> targets;
  for (const Named& output : outputs) {
    // An empty name means the option was not given, so there is nothing to compare.
    if (output.file.empty()) continue;
    OutputTarget target = env.LookAtOutput(output.file);
    bool on_standard_output = target.kind == OutputTarget::Kind::kStandardOutput;
    if (on_standard_output && options.json) {
      error = std::string(output.option) +
              " cannot write to standard output: --json prints the report there";
      return false;
    }
    // Each output is compared with those before it, which covers every pair. With "--svg - --edi
    // -" the second round finds the first target on standard output too and reports "--svg and
    // --edi both write to standard output".
    for (const auto& [option, earlier] : targets) {
      bool both_out =
          on_standard_output && earlier.kind == OutputTarget::Kind::kStandardOutput;
      bool same_place = !on_standard_output && earlier.place == target.place;
      // Two names may differ in place and still lead to one file. An empty `file` in the target
      // must not match another empty one, hence the first test.
      bool same_file = !target.file.empty() && earlier.file == target.file;
      if (both_out || same_place || same_file) {
        error = std::string(option) + " and " + output.option +
                (both_out ? " both write to standard output" : " name the same file");
        return false;
      }
    }
    // Or-ed in, so that a later output to an ordinary file does not clear what an earlier one set.
    options.output_on_standard_output |= on_standard_output;
    targets.emplace_back(output.option, target);
  }
  return true;
}

}  // namespace

bool ParseReportOptions(int argc, char** argv, ReportOptions& options,
                        std::string& error) {
  // The last field is what getopt_long returns for the option. 'j', 'l', 's' and 'e' are absent
  // from the short option string below, so these four have a long form only.
  static const option kOptions[] = {{"json", no_argument, nullptr, 'j'},
                                    {"layout", required_argument, nullptr, 'l'},
                                    {"svg", required_argument, nullptr, 's'},
                                    {"edi", required_argument, nullptr, 'e'},
                                    {"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, 'V'},
                                    {nullptr, 0, nullptr, 0}};
  optind = 0;  // start afresh, as for a new program
  opterr = 0;  // the messages are ours
  int c;
  // The leading colon in ":hV" makes a missing argument come back as ':' instead of '?', which
  // gives it a message of its own.
  while ((c = getopt_long(argc, argv, ":hV", kOptions, nullptr)) != -1) {
    switch (c) {
      case 'j':
        options.json = true;
        break;
      case 'l':
      case 's':
      case 'e': {
        std::string option = std::string("option --") +
                             (c == 'l'   ? "layout"
                              : c == 's' ? "svg"
                                         : "edi");
        std::string& file = c == 'l'   ? options.layout_file
                            : c == 's' ? options.svg_file
                                       : options.edi_file;
        // Refused because an empty string in ReportOptions stands for "not given"; `--svg ""`
        // would otherwise be ignored without a word.
        if (*optarg == '\0') {
          error = option + " needs a file name";
          return false;
        }
        // --layout may be repeated and the last one holds. For the outputs a second name is an
        // error, as the first would silently go unwritten.
        if (c != 'l' && !file.empty()) {
          error = option + " is given twice";
          return false;
        }
        file = optarg;
        break;
      }
      // Returns at once, so what follows on the command line is not examined and no data file is
      // required: "--help --bogus" prints the help. An error before the option is still reported.
      case 'h':
        options.help = true;
        return true;
      case 'V':
        options.version = true;
        return true;
      case ':':
        error = std::string("option ") + argv[optind - 1] + " needs an argument";
        return false;
      default:
        error = std::string("unknown option ") + argv[optind - 1];
        return false;
    }
  }
  // glibc's getopt_long by default moves the operands behind the options, so "A.DAT --json B.DAT"
  // gives two data files here.
  for (int i = optind; i < argc; ++i) options.data_files.emplace_back(argv[i]);
  if (options.data_files.empty()) {
    error = "no data file named";
    return false;
  }
  std::string of = std::to_string(options.data_files.size());
  // The files are processed one after another with the same output name, so a second data file
  // would replace the map of the first. The same holds for --edi below.
  if (!options.svg_file.empty() && options.data_files.size() != 1) {
    error = "--svg draws the map of one data file, not of " + of;
    return false;
  }
  if (!options.edi_file.empty() && options.data_files.size() != 1) {
    error = "--edi exports one data file, not " + of;
    return false;
  }
  return true;
}

// Steps that can end the run come first, from the cheapest on: the arguments, the output names,
// the code page table, the layout. Nothing is printed on `out` before they have passed, except for
// --help and --version.
int RunReport(Env& env, int argc, char** argv, std::FILE* out, std::FILE* err) {
  ReportOptions options;
  std::string error;
  // The outputs are checked only after a successful parse, and not for --help or --version, which
  // write no files and return with the options only partly read.
  if (!ParseReportOptions(argc, argv, options, error) ||
      (!options.help && !options.version && !CheckOutputs(env, options, error))) {
    // The message can quote an argument as typed, so control characters in it are escaped before
    // they reach the terminal.
    std::fprintf(err, "%s: %s\n%s", kProgram, ShowName(error).c_str(), kUsage);
    return kReportUsage;
  }
  if (options.help) {
    std::fprintf(out, "%s%s", kUsage, kHelp);
    return kReportOk;
  }
  if (options.version) {
    std::fprintf(out, "%s %s\n", kProgram, ZMK_VERSION);
    return kReportOk;
  }
  Cp437Table cp437;
  if (!MakeCp437Table(cp437)) {
    std::fprintf(err, "%s: this system cannot convert code page 437 to UTF-8 (iconv)\n",
                 kProgram);
    return kReportFileFailed;
  }
  LoadedSetup loaded;
  // Starts with no layout and no countries; LoadSetup fills in pointers into `loaded`, which is
  // declared first and so destroyed last.
  ReportSetup setup{cp437, nullptr, {}, nullptr, std::nullopt, {}};
  int status = kReportOk;
  if (!LoadSetup(env, options, loaded, setup, err, status)) return status;

  // The summary table ends the text report of several files.
  bool summary = !options.json && !options.output_on_standard_output &&
                 options.data_files.size() > 1;
  // Gets a row only for a data file that could be explained. If two of three files fail, the table
  // still appears, with one row.
  std::vector<SummaryRow> rows;
  for (const std::string& name : options.data_files) {
    // Each data file is a run of zmk of its own: its inputs are the layout
    // and the country list, named to the Env, and the files it opens.
    env.ForgetInputs();
    // The inputs have to be named before the outputs are written, because an output name that
    // leads to one of them is refused.
    if (setup.layout != nullptr) env.NameInput(setup.layout_file);
    if (setup.countries != nullptr) env.NameInput(setup.countries->name);
    LogReport report;
    std::string failure;
    // A data file that cannot be explained gets a complaint and no report block; the files after
    // it are still taken.
    if (!ExplainDataFile(env, setup, name, report, failure)) {
      Complain(err, name, failure);
      status = kReportFileFailed;
      continue;
    }
    // A map or export that could not be written makes the status 1, but the data file was still
    // explained and keeps its row in the summary.
    if (!WriteAndPrint(env, setup, options, name, report, out, err)) {
      status = kReportFileFailed;
    }
    if (summary) rows.push_back(SummarizeReport(cp437, report));
  }
  if (!rows.empty()) {
    std::string table = RenderSummaryTable(rows);
    std::fwrite(table.data(), 1, table.size(), out);
  }
  // Buffered output may fail only when it is flushed, and ferror remembers a failure of the
  // earlier writes. This one check covers both, and its status takes the place of whatever the
  // data files gave.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "%s: standard output: %s\n", kProgram, std::strerror(errno));
    return kReportFileFailed;
  }
  return status;
}

}  // namespace zmk
