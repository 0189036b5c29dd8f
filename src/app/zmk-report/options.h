// zmk-report's command line: its options, the usage rules of the output
// names, and the usage and help texts.
// Tested in cli_test.cpp and tests/e2e/report_outputs_e2e_test.cpp.
#ifndef ZMK_APP_ZMK_REPORT_OPTIONS_H_
#define ZMK_APP_ZMK_REPORT_OPTIONS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/band.h"
#include "platform/env.h"

namespace zmk {

inline constexpr const char* kReportProgram = "zmk-report";

struct ReportOptions {
  bool json = false;
  std::string layout_file;  // empty: ZMK.INI in the current directory, if any
  std::string svg_file;     // the map to write; empty: none
  std::string edi_file;     // the REG1TEST export to write; empty: none
  std::string charset;      // of REG1TEST texts not in UTF-8; empty: Latin-1
  std::vector<std::string> logs;  // data files, REG1TEST logs, directories
  bool output_on_standard_output = false;  // "-" or the like: no report printed
  // The cross-check of a contest, and its options.
  bool cross = false;
  int window = 10;             // minutes
  bool penalty_both = false;
  bool remove_unique = false;
  bool remove_busted = false;
  std::optional<std::int64_t> period_start, period_end;  // UTC minutes; END exclusive
  std::string contest;
  std::vector<std::string> check_logs;
  // --band-multiplier BAND=N: by band letter ("A" first), 1 where not set;
  // `multiplied` marks the bands given.
  std::array<std::int64_t, kBandCount> band_multipliers{1, 1, 1, 1, 1, 1, 1, 1,
                                                        1, 1, 1, 1, 1, 1, 1, 1};
  std::array<bool, kBandCount> multiplied{};
  std::string csv_file;  // the results table as CSV; empty: none
  std::string lcr_dir;   // where the log-check reports go; empty: none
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

// The usage rules of the output names, which need to know where each one
// lands (through `env`): at most one on standard output, and none there
// with --json; no two of one place. Sets output_on_standard_output.
bool CheckOutputs(Env& env, ReportOptions& options, std::string& error);

// The usage line, and the help that follows it for --help.
const char* ReportUsage();
const char* ReportHelp();

}  // namespace zmk

#endif  // ZMK_APP_ZMK_REPORT_OPTIONS_H_
