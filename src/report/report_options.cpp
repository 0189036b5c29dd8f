/*
 * Reads the command line into ReportOptions and checks it in two stages. ParseReportOptions runs
 * getopt_long, hands the cross-check's options to CrossOption, gathers the remaining arguments as
 * logs and ends with CheckCombination, whose rules depend on the whole line and not on the order
 * of options. CheckOutputs is a separate step for the parsed options, since it needs an Env to
 * learn where each output name leads. Each stage stops at the first error and puts one message in
 * `error`.
 */
#include "report/report_options.h"

#include <getopt.h>

#include <string_view>
#include <utility>

#include "report/cross_log.h"
#include "report/reg1test_log.h"

namespace zmk {

namespace {

constexpr const char* kUsage =
    "Usage: zmk-report [--json] [--layout FILE] [--charset NAME] [--svg MAP.svg]\n"
    "                  [--edi LOG.EDI] LOG...\n"
    "       zmk-report --cross [--window MIN] [--penalty receiver|both]\n"
    "                  [--unique count|remove] [--period START END] [--contest TEXT]\n"
    "                  [--check-log FILE]... [--json] [--csv FILE] [--lcr DIR] LOG...\n";
// The defaults named in this text repeat what ReportOptions starts with, such as window = 10; a
// change to one needs the other changed too.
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
    "  --period START END       UTC yyyymmddhhmm: contacts outside score 0\n"
    "  --contest TEXT  rank only the logs whose TName holds TEXT\n"
    "  --check-log FILE  match FILE but do not rank it\n"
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

// The cross-check's options, by their getopt codes.
enum CrossCode : int {
  // The codes start far above the character codes used for the other options, so the two kinds
  // cannot collide in one switch. ParseReportOptions recognizes them by the range kCross to kLcr,
  // so a new code belongs between these two.
  kCross = 1000,
  kWindow,
  kPenalty,
  kUnique,
  kPeriod,
  kContest,
  kCheckLog,
  kCsv,
  kLcr,
};

// A UTC moment yyyymmddhhmm as a minute since 1970; false when it is none.
bool ParseMoment(const char* text, std::int64_t& minute) {
  std::string_view moment = text;
  // Exactly 12 digits, with no sign or blank, keeps the conversions below from throwing and lets 8
  // digits fit in 32 bits.
  if (moment.size() != 12 || moment.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  // "202405041400" splits into the date 20240504 and the time 1400.
  auto date = static_cast<std::int32_t>(std::stol(std::string(moment.substr(0, 8))));
  int time = std::stoi(std::string(moment.substr(8)));
  // Digits alone do not make a moment: month 13 or hour 25 gets this far. `minute` is left
  // untouched on failure.
  if (!IsRealDate(date) || !IsRealTime(time)) return false;
  minute = MinuteOf(date, time);
  return true;
}

// One of the cross-check's options; false, with `error`, when its value is
// not one it takes.
bool CrossOption(int code, int argc, char** argv, ReportOptions& options, std::string& error) {
  // optarg is null for --cross, which takes no argument, and a std::string must not be built from
  // null.
  std::string value = optarg != nullptr ? optarg : "";
  switch (code) {
    case kCross:
      options.cross = true;
      return true;
    case kWindow:
      // At most four digits keeps stoi within range; a minus sign fails the digit test, so the
      // window is never negative.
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
      // Assigned for both words, so the last --penalty on the line decides: "both" followed by
      // "receiver" ends as false.
      options.penalty_both = value == "both";
      return true;
    case kUnique:
      if (value != "count" && value != "remove") {
        error = "--unique takes count or remove, not \"" + value + "\"";
        return false;
      }
      options.remove_unique = value == "remove";
      return true;
    case kPeriod: {
      std::int64_t start = 0, end = 0;
      // getopt supplies only START, in optarg; END is the argument after it, at argv[optind]. The
      // bound is tested first because START may be the last argument. An end equal to the start is
      // accepted.
      if (optind >= argc || !ParseMoment(optarg, start) || !ParseMoment(argv[optind], end) ||
          end < start) {
        error = "--period takes START END, two UTC times yyyymmddhhmm, the end not before the start";
        return false;
      }
      // Without this step getopt would go on at END, and it would be taken for the name of a log.
      ++optind;  // END
      // Both ends are stored together, after both have passed, so a period is never half set.
      options.period_start = start;
      options.period_end = end;
      return true;
    }
    case kContest:
      options.contest = value;
      return true;
    case kCheckLog:
      // This option adds up over the line, while a repeated --contest, --csv or --lcr replaces the
      // earlier value.
      options.check_logs.push_back(value);
      return true;
    case kCsv:
    case kLcr:
      // An empty string in these fields means that nothing was asked for, so an empty value would
      // silently drop the output.
      if (value.empty()) {
        error = code == kCsv ? "option --csv needs a file name" : "option --lcr needs a directory";
        return false;
      }
      (code == kCsv ? options.csv_file : options.lcr_dir) = value;
      return true;
    default:
      return false;
  }
}

// The rules of the command line as a whole, once it is read.
bool CheckCombination(ReportOptions& options, bool cross_only_given, std::string& error) {
  // Needed with and without --cross. Logs given only through --check-log do not count here.
  if (options.logs.empty()) {
    error = "no log named";
    return false;
  }
  if (options.cross) {
    if (!options.svg_file.empty() || !options.edi_file.empty()) {
      // When both options are given, the message names --svg.
      error = std::string(options.svg_file.empty() ? "--edi" : "--svg") +
              " is not for --cross, which checks many logs";
      return false;
    }
    return true;
  }
  // Options that would have no effect without --cross are refused rather than ignored.
  if (cross_only_given) {
    error = "--window, --penalty, --unique, --period, --contest, --check-log, --csv and "
            "--lcr are for --cross";
    return false;
  }
  std::string of = std::to_string(options.logs.size());
  // What is counted is the names on the command line, so a directory counts as one here, however
  // many logs it holds.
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
  static const option kOptions[] = {{"json", no_argument, nullptr, 'j'},
                                    {"layout", required_argument, nullptr, 'l'},
                                    {"svg", required_argument, nullptr, 's'},
                                    {"edi", required_argument, nullptr, 'e'},
                                    {"charset", required_argument, nullptr, 'c'},
                                    {"cross", no_argument, nullptr, kCross},
                                    {"window", required_argument, nullptr, kWindow},
                                    {"penalty", required_argument, nullptr, kPenalty},
                                    {"unique", required_argument, nullptr, kUnique},
                                    {"period", required_argument, nullptr, kPeriod},
                                    {"contest", required_argument, nullptr, kContest},
                                    {"check-log", required_argument, nullptr, kCheckLog},
                                    {"csv", required_argument, nullptr, kCsv},
                                    {"lcr", required_argument, nullptr, kLcr},
                                    {"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, 'V'},
                                    {nullptr, 0, nullptr, 0}};
  // getopt keeps its position in global state. In the GNU library 0, unlike 1, also resets its
  // internal scan, so this function can be called more than once in a process.
  optind = 0;  // start afresh, as for a new program
  opterr = 0;  // the messages are ours
  // Only remembered here and judged after the loop, so --cross may come after the options that
  // depend on it.
  bool cross_only_given = false;
  int c;
  // The leading colon in the option string makes getopt return ':' for a missing argument, apart
  // from the '?' of an unknown option.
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
        // Bound to the field of the option at hand, so the checks below serve all three.
        std::string& file = c == 'l'   ? options.layout_file
                            : c == 's' ? options.svg_file
                                       : options.edi_file;
        if (*optarg == '\0') {
          error = option + " needs a file name";
          return false;
        }
        // A non-empty field shows that the option was seen before, which holds because empty names
        // are refused above. A repeated --layout is allowed, and the last one counts.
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
      // Returns at once, past CheckCombination, so --help needs no log. Options after it are not
      // read, while an error before it is still reported; --version works the same way.
      case 'h':
        options.help = true;
        return true;
      case 'V':
        options.version = true;
        return true;
      case ':':
        // The argument can only be missing when the option ends the line, so optind is already
        // past it and the option is the element before.
        error = std::string("option ") + argv[optind - 1] + " needs an argument";
        return false;
      default:
        if (c >= kCross && c <= kLcr) {
          if (!CrossOption(c, argc, argv, options, error)) return false;
          // --cross itself passes through here too but must not count as an option that requires
          // it.
          cross_only_given |= c != kCross;
          break;
        }
        error = std::string("unknown option ") + argv[optind - 1];
        return false;
    }
  }
  // getopt_long by default moves the arguments that are not options to the end, so in "A.EDI
  // --json B.EDI" both names are found here, in their order.
  for (int i = optind; i < argc; ++i) options.logs.emplace_back(argv[i]);
  return CheckCombination(options, cross_only_given, error);
}

bool CheckOutputs(Env& env, ReportOptions& options, std::string& error) {
  struct Named {
    const char* option;
    const std::string& file;
  };
  // The order here decides which option a message names first. --lcr is left out: it names a
  // directory, not a file.
  const Named outputs[] = {
      {"--svg", options.svg_file}, {"--edi", options.edi_file}, {"--csv", options.csv_file}};
  std::vector<std::pair<const char*, OutputTarget>> targets;
  for (const Named& output : outputs) {
    // An empty name is an option not given; the Env is not asked about it.
    if (output.file.empty()) continue;
    OutputTarget target = env.LookAtOutput(output.file);
    bool on_standard_output = target.kind == OutputTarget::Kind::kStandardOutput;
    // JSON output is one object per line, and a map or an export mixed into it would break that
    // form.
    if (on_standard_output && options.json) {
      error = std::string(output.option) +
              " cannot write to standard output: --json prints the report there";
      return false;
    }
    // Each output is compared with those accepted before it, so every pair is checked once.
    for (const auto& [option, earlier] : targets) {
      bool both_out =
          on_standard_output && earlier.kind == OutputTarget::Kind::kStandardOutput;
      // Two outputs on standard output are left to both_out, so that the message can say so
      // instead of speaking of one file.
      bool same_place = !on_standard_output && earlier.place == target.place;
      // A second way to find a clash, for targets whose places differ; an empty `file` identifies
      // nothing and must not match another empty one.
      bool same_file = !target.file.empty() && earlier.file == target.file;
      if (both_out || same_place || same_file) {
        error = std::string(option) + " and " + output.option +
                (both_out ? " both write to standard output" : " name the same file");
        return false;
      }
    }
    // Set as soon as one output lands there and never cleared here, so the options should come in
    // with the flag false.
    options.output_on_standard_output |= on_standard_output;
    targets.emplace_back(output.option, target);
  }
  return true;
}

}  // namespace zmk
