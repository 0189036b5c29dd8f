#include "app/zmk-report/options.h"

#include <getopt.h>

#include <set>
#include <string_view>
#include <utility>

#include "cross/log.h"
#include "reg1test/log.h"

namespace zmk {

namespace {

constexpr const char* kUsage =
    "Usage: zmk-report [--json] [--layout FILE] [--charset NAME] [--svg MAP.svg]\n"
    "                  [--edi LOG.EDI] LOG...\n"
    "       zmk-report --cross [--window MIN] [--penalty receiver|both]\n"
    "                  [--unique count|remove] [--busted count|remove]\n"
    "                  [--period START END] [--contest TEXT] [--check-log FILE]...\n"
    "                  [--json] [--csv FILE] [--lcr DIR] LOG...\n";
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
    "\n"
    "  --cross         cross-check a contest: every log against every other, the\n"
    "                  results table and the errors of each weekend and band\n"
    "  --window MIN    the time tolerance in minutes (default 10)\n"
    "  --penalty receiver|both  who loses a contact with an error (default:\n"
    "                  the receiving station)\n"
    "  --unique count|remove    whether a call no other log names scores\n"
    "  --busted count|remove    whether a probably busted call scores\n"
    "  --period START END       UTC yyyymmddhhmm, up to the minute before END:\n"
    "                           contacts outside score 0\n"
    "  --contest TEXT  rank only the logs whose TName holds TEXT\n"
    "  --check-log FILE  match FILE but do not rank it (the one option that may\n"
    "                  be given more than once)\n"
    "  --csv FILE      also write the results table as CSV\n"
    "  --lcr DIR       also write a log-check report for each log into DIR\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "\n"
    "Exit status: 0 when every log was reported; 1 when one could not be read,\n"
    "or zmk would end with a run-time error on a data file; 2 for a usage error.\n";

}  // namespace

const char* ReportUsage() { return kUsage; }
const char* ReportHelp() { return kHelp; }

namespace {

// The options, by their getopt codes: none a character, so that getopt's
// optopt tells an option given a value it does not take (its code) from
// an unknown short option (the character).
enum OptionCode : int {
  kJson = 1000,
  kLayout,
  kSvg,
  kEdi,
  kCharset,
  kCross,
  kWindow,
  kPenalty,
  kUnique,
  kBusted,
  kPeriod,
  kContest,
  kCheckLog,
  kCsv,
  kLcr,
  kShowHelp,
  kShowVersion,
};

constexpr option kOptions[] = {{"json", no_argument, nullptr, kJson},
                               {"layout", required_argument, nullptr, kLayout},
                               {"svg", required_argument, nullptr, kSvg},
                               {"edi", required_argument, nullptr, kEdi},
                               {"charset", required_argument, nullptr, kCharset},
                               {"cross", no_argument, nullptr, kCross},
                               {"window", required_argument, nullptr, kWindow},
                               {"penalty", required_argument, nullptr, kPenalty},
                               {"unique", required_argument, nullptr, kUnique},
                               {"busted", required_argument, nullptr, kBusted},
                               {"period", required_argument, nullptr, kPeriod},
                               {"contest", required_argument, nullptr, kContest},
                               {"check-log", required_argument, nullptr, kCheckLog},
                               {"csv", required_argument, nullptr, kCsv},
                               {"lcr", required_argument, nullptr, kLcr},
                               {"help", no_argument, nullptr, kShowHelp},
                               {"version", no_argument, nullptr, kShowVersion},
                               {nullptr, 0, nullptr, 0}};

// "--json" for kJson.
std::string OptionName(int code) {
  for (const option& o : kOptions) {
    if (o.name != nullptr && o.val == code) return std::string("--") + o.name;
  }
  return {};
}

// A UTC moment yyyymmddhhmm as a minute since 1970; false when it is none.
bool ParseMoment(const char* text, std::int64_t& minute) {
  std::string_view moment = text;
  if (moment.size() != 12 || moment.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  auto date = static_cast<std::int32_t>(std::stol(std::string(moment.substr(0, 8))));
  int time = std::stoi(std::string(moment.substr(8)));
  if (!IsRealDate(date) || !IsRealTime(time)) return false;
  minute = MinuteOf(date, time);
  return true;
}

// --period START END, END the first minute after the period; false, with
// `error` naming the value that is wrong, when they are no such period.
bool ParsePeriod(int argc, char** argv, ReportOptions& options, std::string& error) {
  std::int64_t start = 0, end = 0;
  auto not_a_moment = [&](const char* which, const char* text) {
    error = std::string("--period ") + which + " \"" + text +
            "\" is not a UTC time yyyymmddhhmm";
    return false;
  };
  if (!ParseMoment(optarg, start)) return not_a_moment("START", optarg);
  if (optind >= argc) {
    error = "--period takes START END: END is missing";
    return false;
  }
  if (!ParseMoment(argv[optind], end)) return not_a_moment("END", argv[optind]);
  if (end <= start) {
    error = std::string("--period END ") + argv[optind] + " is not after START " +
            optarg + " (END is the first minute after the period)";
    return false;
  }
  ++optind;  // END
  options.period_start = start;
  options.period_end = end;
  return true;
}

// The option of `code` with its value `value`; false, with `error`, when
// the value is not one it takes.
bool TakeOption(int code, const std::string& value, int argc, char** argv,
                ReportOptions& options, std::string& error) {
  auto needs = [&](const char* what) {
    error = "option " + OptionName(code) + " needs " + what;
    return false;
  };
  switch (code) {
    case kJson:
      options.json = true;
      return true;
    case kLayout:
    case kSvg:
    case kEdi:
      if (value.empty()) return needs("a file name");
      (code == kLayout ? options.layout_file
       : code == kSvg  ? options.svg_file
                       : options.edi_file) = value;
      return true;
    case kCharset:
      if (value.empty()) return needs("a character set's name");
      options.charset = value;
      return true;
    case kCross:
      options.cross = true;
      return true;
    case kWindow:
      if (value.empty() || value.size() > 4 ||
          value.find_first_not_of("0123456789") != std::string::npos) {
        error = "--window takes the minutes, 0 to 9999, not \"" + value + "\"";
        return false;
      }
      options.window = std::stoi(value);
      return true;
    case kPenalty:
      if (value != "receiver" && value != "both") {
        error = "--penalty takes receiver or both, not \"" + value + "\"";
        return false;
      }
      options.penalty_both = value == "both";
      return true;
    case kUnique:
      if (value != "count" && value != "remove") {
        error = "--unique takes count or remove, not \"" + value + "\"";
        return false;
      }
      options.remove_unique = value == "remove";
      return true;
    case kBusted:
      if (value != "count" && value != "remove") {
        error = "--busted takes count or remove, not \"" + value + "\"";
        return false;
      }
      options.remove_busted = value == "remove";
      return true;
    case kPeriod:
      return ParsePeriod(argc, argv, options, error);
    case kContest:
      if (value.empty()) return needs("a text to look for in TName");
      options.contest = value;
      return true;
    case kCheckLog:
      if (value.empty()) return needs("a file name");
      options.check_logs.push_back(value);
      return true;
    case kCsv:
      if (value.empty()) return needs("a file name");
      options.csv_file = value;
      return true;
    case kLcr:
      if (value.empty()) return needs("a directory");
      options.lcr_dir = value;
      return true;
    default:
      return false;
  }
}

// What is wrong with the argument getopt did not take (`c` '?' or ':'),
// naming it as written.
std::string WrongArgument(int c, char** argv) {
  if (c == ':') return "option " + OptionName(optopt) + " needs an argument";
  if (optopt >= kJson) return "option " + OptionName(optopt) + " takes no argument";
  if (optopt != 0) return std::string("unknown option -") + static_cast<char>(optopt);
  std::string given = argv[optind - 1];
  std::string name = given.substr(2, given.find('=') - 2);
  int matches = 0;
  for (const option& o : kOptions) {
    matches +=
        o.name != nullptr && std::string_view(o.name).substr(0, name.size()) == name;
  }
  if (matches > 1) return "option " + given + " is ambiguous";
  return "unknown option " + given;
}

// The rules of the command line as a whole, once it is read.
bool CheckCombination(ReportOptions& options, bool cross_only_given, std::string& error) {
  if (options.logs.empty()) {
    error = "no log named";
    return false;
  }
  if (options.cross) {
    if (!options.svg_file.empty() || !options.edi_file.empty()) {
      error = std::string(options.svg_file.empty() ? "--edi" : "--svg") +
              " is not for --cross, which checks many logs";
      return false;
    }
    return true;
  }
  if (cross_only_given) {
    error = "--window, --penalty, --unique, --busted, --period, --contest, --check-log, "
            "--csv and --lcr are for --cross";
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

}  // namespace

bool ParseReportOptions(int argc, char** argv, ReportOptions& options,
                        std::string& error) {
  optind = 0;  // start afresh, as for a new program
  opterr = 0;  // the messages are ours
  bool cross_only_given = false;
  std::set<int> given;
  int c;
  while ((c = getopt_long(argc, argv, ":hV", kOptions, nullptr)) != -1) {
    if (c == '?' || c == ':') {
      error = WrongArgument(c, argv);
      return false;
    }
    int code = c == 'h' ? kShowHelp : c == 'V' ? kShowVersion : c;
    if (code == kShowHelp || code == kShowVersion) {
      (code == kShowHelp ? options.help : options.version) = true;
      return true;
    }
    // Only --check-log names a file each time it is given.
    if (code != kCheckLog && !given.insert(code).second) {
      error = "option " + OptionName(code) + " is given twice";
      return false;
    }
    if (!TakeOption(code, optarg != nullptr ? optarg : "", argc, argv, options, error)) {
      return false;
    }
    cross_only_given |= code >= kWindow && code <= kLcr;
  }
  for (int i = optind; i < argc; ++i) options.logs.emplace_back(argv[i]);
  return CheckCombination(options, cross_only_given, error);
}

bool CheckOutputs(Env& env, ReportOptions& options, std::string& error) {
  struct Named {
    const char* option;
    const std::string& file;
  };
  const Named outputs[] = {
      {"--svg", options.svg_file}, {"--edi", options.edi_file}, {"--csv", options.csv_file}};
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
