#include "report/report_cli.h"

#include <getopt.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "driver/layout.h"
#include "model/country_list.h"
#include "platform/disk_env.h"
#include "platform/run_error.h"
#include "report/edi_export.h"
#include "report/explain.h"
#include "report/json_report.h"
#include "report/layout_findings.h"
#include "report/report_file.h"
#include "report/shown_text.h"
#include "report/svg_map.h"
#include "report/text_report.h"

#ifndef ZMK_VERSION
#define ZMK_VERSION "unknown"
#endif

namespace zmk {

namespace {

constexpr const char* kProgram = "zmk-report";
constexpr const char* kUsage =
    "Usage: zmk-report [--json] [--layout FILE] [--svg MAP.svg] [--edi LOG.EDI] "
    "DATAFILE...\n";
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

void Complain(std::FILE* err, const std::string& name, const std::string& what) {
  std::fprintf(err, "%s: %s: %s\n", kProgram, ShowName(name).c_str(), what.c_str());
}

// The layout in force and what comes with it, for every data file.
struct LoadedSetup {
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
    bool found = options.layout_file.empty() ? LoadLayout(env, layout)
                                             : LoadLayoutFrom(env, name, layout);
    if (!found) {
      if (options.layout_file.empty()) return true;  // no layout: still a report
      Complain(err, name, "layout file not found");
      status = kReportUsage;
      return false;
    }
    loaded.layout = layout;
    setup.layout = &*loaded.layout;
    setup.layout_file = name;
    FindLayoutFindings(env, setup.cp437, name, layout, setup.layout_findings);
  } catch (const RunError& error) {
    Complain(err, name,
             "the layout file cannot be read (zmk would end with \"" +
                 RunErrorLine(error) + "\")");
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

// Draws and writes the map of `report`; false, with a line on `err`, when
// there is none to draw or it cannot be written.
bool WriteMap(Env& env, const Cp437Table& cp437, const LogReport& report,
              const std::string& name, std::FILE* err) {
  std::string svg;
  std::string failure;
  if (!DrawSquareMap(cp437, report, svg, failure)) {
    Complain(err, name, failure + "; nothing written");
    return false;
  }
  if (!WriteReportFile(env, name, svg, failure)) {
    Complain(err, name, failure);
    return false;
  }
  return true;
}

// Writes the REG1TEST export; false, with a line on `err`, when the log has
// no contacts or the file cannot be written.
bool WriteExport(Env& env, const LogReport& report, const EdiFile& edi,
                 const std::string& name, std::FILE* err) {
  if (report.contacts.empty()) {
    Complain(err, name,
             "the log has no contacts, so there is nothing to export; nothing written");
    return false;
  }
  std::string failure;
  if (!WriteReportFile(env, name, edi.bytes, failure)) {
    Complain(err, name, failure);
    return false;
  }
  return true;
}

// Prints the report of data file `name` and writes the files the options
// ask for; false when one of them is not written.
bool PrintAndWrite(Env& env, const Cp437Table& cp437, const ReportOptions& options,
                   const std::string& name, LogReport& report, std::FILE* out,
                   std::FILE* err) {
  if (!options.svg_file.empty()) {
    report.map = PlaceContacts(report);
    report.map->file = options.svg_file;
  }
  EdiFile edi;
  if (!options.edi_file.empty()) {
    edi = RenderEdi(report, name, ZMK_VERSION);
    if (edi.replaced > 0) {
      report.findings.push_back(
          {ShowName(options.edi_file), "edi_not_ascii",
           std::to_string(edi.replaced) + (edi.replaced == 1 ? " byte" : " bytes") +
               " outside printable ASCII written as \"?\" in the export",
           edi.replaced});
    }
  }
  std::string block =
      options.json ? RenderJsonReport(cp437, report) : RenderTextReport(cp437, report);
  std::fwrite(block.data(), 1, block.size(), out);
  bool written = true;
  if (!options.svg_file.empty()) {
    written = WriteMap(env, cp437, report, options.svg_file, err) && written;
  }
  if (!options.edi_file.empty()) {
    written = WriteExport(env, report, edi, options.edi_file, err) && written;
  }
  return written;
}

}  // namespace

bool ParseReportOptions(int argc, char** argv, ReportOptions& options,
                        std::string& error) {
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
  while ((c = getopt_long(argc, argv, ":hV", kOptions, nullptr)) != -1) {
    switch (c) {
      case 'j':
        options.json = true;
        break;
      case 'l':
        options.layout_file = optarg;
        break;
      case 's':
        options.svg_file = optarg;
        break;
      case 'e':
        options.edi_file = optarg;
        break;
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
  for (int i = optind; i < argc; ++i) options.data_files.emplace_back(argv[i]);
  if (options.data_files.empty()) {
    error = "no data file named";
    return false;
  }
  std::string of = std::to_string(options.data_files.size());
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

int RunReport(int argc, char** argv, const std::string& drive_root, std::FILE* out,
              std::FILE* err) {
  ReportOptions options;
  std::string error;
  if (!ParseReportOptions(argc, argv, options, error)) {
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
  // Names of the files written on request are taken as written; every
  // input is opened through this Env too when there are such files, so
  // that none of them can be replaced.
  DiskEnv setup_env(drive_root, DiskEnv::OutputNames::kAsWritten);
  LoadedSetup loaded;
  ReportSetup setup{cp437, nullptr, {}, nullptr, std::nullopt, {}};
  int status = kReportOk;
  if (!LoadSetup(setup_env, options, loaded, setup, err, status)) return status;

  bool writes_files = !options.svg_file.empty() || !options.edi_file.empty();
  for (const std::string& name : options.data_files) {
    // Without files to write, each data file has an Env of its own, and its
    // record of the files opened goes with it.
    DiskEnv file_env(drive_root);
    Env& env = writes_files ? static_cast<Env&>(setup_env) : file_env;
    LogReport report;
    std::string failure;
    if (!ExplainDataFile(env, setup, name, report, failure)) {
      Complain(err, name, failure);
      status = kReportFileFailed;
      continue;
    }
    if (!PrintAndWrite(env, cp437, options, name, report, out, err))
      status = kReportFileFailed;
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "%s: standard output: %s\n", kProgram, std::strerror(errno));
    return kReportFileFailed;
  }
  return status;
}

}  // namespace zmk
