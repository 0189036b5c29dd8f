#include "report/report_options.h"

#include <getopt.h>

#include <utility>

namespace zmk {

namespace {

constexpr const char* kUsage =
    "Usage: zmk-report [--json] [--layout FILE] [--charset NAME] [--svg MAP.svg]\n"
    "                  [--edi LOG.EDI] LOG...\n";
constexpr const char* kHelp =
    "Explains contest logs: a logger's data file the way zmk converts it, a\n"
    "REG1TEST log the way IARU Region 1 contests judge it: why each contact\n"
    "counts or not, the claimed totals, the distances, the multipliers and what\n"
    "is wrong with the files themselves. A directory stands for its logs. No\n"
    "file is written but the one an option asks for.\n"
    "\n"
    "  --json          one JSON object per log, one per line\n"
    "  --layout FILE   the layout file (default: ZMK.INI in the current\n"
    "                  directory, when there is one)\n"
    "  --charset NAME  the character set of REG1TEST texts that are not UTF-8\n"
    "                  (an iconv name; default: Latin-1)\n"
    "  --svg FILE      also write a map of the worked squares (one log)\n"
    "  --edi FILE      also write the checked log as REG1TEST (one log)\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "\n"
    "Exit status: 0 when every log was reported; 1 when one could not be read,\n"
    "or zmk would end with a run-time error on a data file; 2 for a usage error.\n";

}  // namespace

const char* ReportUsage() { return kUsage; }
const char* ReportHelp() { return kHelp; }

bool ParseReportOptions(int argc, char** argv, ReportOptions& options,
                        std::string& error) {
  static const option kOptions[] = {{"json", no_argument, nullptr, 'j'},
                                    {"layout", required_argument, nullptr, 'l'},
                                    {"svg", required_argument, nullptr, 's'},
                                    {"edi", required_argument, nullptr, 'e'},
                                    {"charset", required_argument, nullptr, 'c'},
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
      case 's':
      case 'e': {
        std::string option = std::string("option --") +
                             (c == 'l'   ? "layout"
                              : c == 's' ? "svg"
                                         : "edi");
        std::string& file = c == 'l'   ? options.layout_file
                            : c == 's' ? options.svg_file
                                       : options.edi_file;
        if (*optarg == '\0') {
          error = option + " needs a file name";
          return false;
        }
        if (c != 'l' && !file.empty()) {
          error = option + " is given twice";
          return false;
        }
        file = optarg;
        break;
      }
      case 'c':
        if (*optarg == '\0') {
          error = "option --charset needs a character set's name";
          return false;
        }
        options.charset = optarg;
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
  for (int i = optind; i < argc; ++i) options.logs.emplace_back(argv[i]);
  if (options.logs.empty()) {
    error = "no log named";
    return false;
  }
  std::string of = std::to_string(options.logs.size());
  if (!options.svg_file.empty() && options.logs.size() != 1) {
    error = "--svg draws the map of one log, not of " + of;
    return false;
  }
  if (!options.edi_file.empty() && options.logs.size() != 1) {
    error = "--edi exports one log, not " + of;
    return false;
  }
  return true;
}

bool CheckOutputs(Env& env, ReportOptions& options, std::string& error) {
  struct Named {
    const char* option;
    const std::string& file;
  };
  const Named outputs[] = {{"--svg", options.svg_file}, {"--edi", options.edi_file}};
  std::vector<std::pair<const char*, OutputTarget>> targets;
  for (const Named& output : outputs) {
    if (output.file.empty()) continue;
    OutputTarget target = env.LookAtOutput(output.file);
    bool on_standard_output = target.kind == OutputTarget::Kind::kStandardOutput;
    if (on_standard_output && options.json) {
      error = std::string(output.option) +
              " cannot write to standard output: --json prints the report there";
      return false;
    }
    for (const auto& [option, earlier] : targets) {
      bool both_out =
          on_standard_output && earlier.kind == OutputTarget::Kind::kStandardOutput;
      bool same_place = !on_standard_output && earlier.place == target.place;
      bool same_file = !target.file.empty() && earlier.file == target.file;
      if (both_out || same_place || same_file) {
        error = std::string(option) + " and " + output.option +
                (both_out ? " both write to standard output" : " name the same file");
        return false;
      }
    }
    options.output_on_standard_output |= on_standard_output;
    targets.emplace_back(output.option, target);
  }
  return true;
}

}  // namespace zmk
