// The zmk-report program: its command line, the layout and country list
// shared by the data files, and one report block per data file on
// standard output; a line on standard error for each file that fails.
#ifndef ZMK_REPORT_REPORT_CLI_H_
#define ZMK_REPORT_REPORT_CLI_H_

#include <cstdio>
#include <string>
#include <vector>

#include "platform/env.h"

namespace zmk {

struct ReportOptions {
  bool json = false;
  std::string layout_file;  // empty: ZMK.INI in the current directory, if any
  std::string svg_file;     // the map to write; empty: none
  std::string edi_file;     // the REG1TEST export to write; empty: none
  std::vector<std::string> data_files;
  bool output_on_standard_output = false;  // "-" or the like: no report printed
  bool help = false;
  bool version = false;
};

// Exit statuses.
constexpr int kReportOk = 0;
constexpr int kReportFileFailed = 1;
constexpr int kReportUsage = 2;

// Reads the command line; false, with `error` saying why, on a usage error.
bool ParseReportOptions(int argc, char** argv, ReportOptions& options,
                        std::string& error);

// Runs the program with its files found and written through `env`; the
// report goes to `out`, complaints to `err`. Gives the exit status.
int RunReport(Env& env, int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace zmk

#endif  // ZMK_REPORT_REPORT_CLI_H_
