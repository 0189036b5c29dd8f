/*
 * Reads the command line into a ReportOptions by one table, kRules. The table getopt_long works
 * from and its short forms are built from those rules at compile time, and the reading loop turns
 * the code getopt returns back into the rule, whose `take` checks and stores the value. What
 * concerns several options at once is checked after the loop, and where the outputs land in
 * CheckOutputs, which needs an Env and the names already read. A usage error gives false and its
 * words in `error`; options taken before it stay set. Reading goes through getopt's globals, so
 * two threads must not do it at once.
 */
#include "app/zmk-report/options.h"

#include <getopt.h>

#include <array>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "cross/log.h"
#include "reg1test/band.h"
#include "reg1test/log.h"

namespace zmk {

namespace {

// Written by hand, apart from kRules: a new option needs its words here and in kHelp, and a
// changed default in ReportOptions, such as the window of 10, a change in kHelp.
constexpr const char* kUsage =
    "Usage: zmk-report [--json] [--layout FILE] [--charset NAME] [--svg MAP.svg]\n"
    "                  [--edi LOG.EDI] LOG...\n"
    "       zmk-report --cross [--window MIN] [--penalty receiver|both]\n"
    "                  [--unique count|remove] [--busted count|remove]\n"
    "                  [--period START END] [--contest TEXT] [--check-log FILE]...\n"
    "                  [--band-multiplier BAND=N]...\n"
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
    "  --check-log FILE  match FILE but do not rank it (given as often as needed)\n"
    "  --band-multiplier BAND=N  the band's scores count N times in the results\n"
    "                  across bands (each band once; default 1)\n"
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

// A moment of --period, and the option read: what taking an option's
// value may look at and change.
struct Taking {
  ReportOptions& options;
  std::string& error;
  const std::string& value;  // empty for an option without one
  // With `argv`, for --period alone, whose second word getopt does not hand over.
  int argc;
  char** argv;
  const char* name;  // "json"
};

// The words of a value an option needs but was not given.
bool Needs(Taking& t, const char* what) {
  t.error = std::string("option --") + t.name + " needs " + what;
  // False in each case, so that a taker can return the call itself.
  return false;
}

// A UTC moment yyyymmddhhmm as a minute since 1970; false when it is none.
bool ParseMoment(const char* text, std::int64_t& minute) {
  std::string_view moment = text;
  if (moment.size() != 12 || moment.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  // Twelve digits are certain here, so neither conversion can throw or overflow: "202405041400"
  // gives the date 20240504 and the time 1400.
  auto date = static_cast<std::int32_t>(std::stol(std::string(moment.substr(0, 8))));
  int time = std::stoi(std::string(moment.substr(8)));
  if (!IsRealDate(date) || !IsRealTime(time)) return false;
  minute = MinuteOf(date, time);
  return true;
}

// --period START END, END the first minute after the period; false, with
// `error` naming the value that is wrong, when they are no such period.
bool TakePeriod(Taking& t) {
  std::int64_t start = 0, end = 0;
  auto not_a_moment = [&](const char* which, const char* text) {
    t.error = std::string("--period ") + which + " \"" + text +
              "\" is not a UTC time yyyymmddhhmm";
    return false;
  };
  if (!ParseMoment(optarg, start)) return not_a_moment("START", optarg);
  // getopt takes one value per option, START in optarg; END is then the next word, which optind
  // already points to.
  if (optind >= t.argc) {
    t.error = "--period takes START END: END is missing";
    return false;
  }
  if (!ParseMoment(t.argv[optind], end)) return not_a_moment("END", t.argv[optind]);
  if (end <= start) {
    t.error = std::string("--period END ") + t.argv[optind] + " is not after START " +
              optarg + " (END is the first minute after the period)";
    return false;
  }
  // Moves getopt past END, which it would otherwise hand back as the name of a log.
  ++optind;  // END
  t.options.period_start = start;
  t.options.period_end = end;
  return true;
}

// A text option: its value into `field`, which must not be empty.
template <std::string ReportOptions::*field>
bool TakeText(Taking& t, const char* what) {
  // A value left out altogether is reported by getopt as ':'; an empty one, as in --csv= or --csv
  // "", gets through and is refused here.
  if (t.value.empty()) return Needs(t, what);
  t.options.*field = t.value;
  return true;
}

// --band-multiplier BAND=N: the band by any of its spellings ("432 MHz",
// "432MHz", "70cm", "E"), N a whole number from 1; each band once.
bool TakeBandMultiplier(Taking& t) {
  std::size_t equals = t.value.rfind('=');
  std::string band =
      equals == std::string::npos ? std::string() : t.value.substr(0, equals);
  std::string n =
      equals == std::string::npos ? std::string() : t.value.substr(equals + 1);
  // A single letter in range is the band itself, anything else goes through ReadPBand. "E=3" gives
  // the letter E, so index 4 below, and the multiplier 3.
  char letter = band.size() == 1 && band[0] >= 'A' && band[0] < 'A' + kBandCount
                    ? band[0]
                    : ReadPBand(band).letter;
  // The order matters: std::stol runs only on one to six digits, so it cannot throw, and N is from
  // 1 to 999999. Without a "=" both parts are empty, which ends here too.
  if (letter == '\0' || n.empty() || n.size() > 6 ||
      n.find_first_not_of("0123456789") != std::string::npos || std::stol(n) < 1) {
    t.error =
        "--band-multiplier takes BAND=N, a band and a whole number from 1 (\"432 "
        "MHz=2\"), "
        "not \"" +
        t.value + "\"";
    return false;
  }
  auto k = static_cast<std::size_t>(letter - 'A');
  // The option may be repeated, so the loop does not look for a second one; here it is found by
  // band, however the band is spelled. The number could not tell: a band given as 1 looks like one
  // not given.
  if (t.options.multiplied[k]) {
    t.error = "--band-multiplier is given twice for the " + BandName(letter) + " band";
    return false;
  }
  t.options.multiplied[k] = true;
  t.options.band_multipliers[k] = std::stol(n);
  return true;
}

// One of two words into `field`: true for `yes`.
template <bool ReportOptions::*field>
bool TakeWord(Taking& t, const char* no, const char* yes) {
  if (t.value != no && t.value != yes) {
    t.error = std::string("--") + t.name + " takes " + no + " or " + yes + ", not \"" + t.value +
              "\"";
    return false;
  }
  // The second word is the one that sets the field: for --penalty, "both" stores true and
  // "receiver" false.
  t.options.*field = t.value == yes;
  return true;
}

// The options, each once: its name, whether it takes a value, its short
// form, whether it is for --cross only, whether it may be given more than
// once, whether it ends the reading (help, version), and how its value is
// taken.
struct OptionRule {
  const char* name;
  int argument;     // no_argument or required_argument
  char short_form;  // 0: none
  bool cross_only;
  bool repeated;
  // Stores the value in the options, or returns false with the error set, which ends the reading.
  bool (*take)(Taking& t);
  bool ends_reading = false;
};

// A rule's index is its getopt code less kFirstCode, so a row can be added or moved without
// touching another table; the order shows only in the list CrossOnlyNames makes. Where a taker
// returns an assignment of true, that value is also its report of success.
constexpr OptionRule kRules[] = {
    {"json", no_argument, 0, false, false,
     [](Taking& t) { return t.options.json = true; }},
    {"layout", required_argument, 0, false, false,
     [](Taking& t) { return TakeText<&ReportOptions::layout_file>(t, "a file name"); }},
    {"svg", required_argument, 0, false, false,
     [](Taking& t) { return TakeText<&ReportOptions::svg_file>(t, "a file name"); }},
    {"edi", required_argument, 0, false, false,
     [](Taking& t) { return TakeText<&ReportOptions::edi_file>(t, "a file name"); }},
    {"charset", required_argument, 0, false, false,
     [](Taking& t) {
       return TakeText<&ReportOptions::charset>(t, "a character set's name");
     }},
    {"cross", no_argument, 0, false, false,
     [](Taking& t) { return t.options.cross = true; }},
    {"window", required_argument, 0, true, false,
     [](Taking& t) {
       // Four digits at most keep std::stoi in range, and a sign is no digit, so "-5" is refused.
       if (t.value.empty() || t.value.size() > 4 ||
           t.value.find_first_not_of("0123456789") != std::string::npos) {
         t.error = "--window takes the minutes, 0 to 9999, not \"" + t.value + "\"";
         return false;
       }
       t.options.window = std::stoi(t.value);
       return true;
     }},
    {"penalty", required_argument, 0, true, false,
     [](Taking& t) {
       return TakeWord<&ReportOptions::penalty_both>(t, "receiver", "both");
     }},
    {"unique", required_argument, 0, true, false,
     [](Taking& t) {
       return TakeWord<&ReportOptions::remove_unique>(t, "count", "remove");
     }},
    {"busted", required_argument, 0, true, false,
     [](Taking& t) {
       return TakeWord<&ReportOptions::remove_busted>(t, "count", "remove");
     }},
    {"period", required_argument, 0, true, false, TakePeriod},
    {"contest", required_argument, 0, true, false,
     [](Taking& t) {
       return TakeText<&ReportOptions::contest>(t, "a text to look for in TName");
     }},
    {"band-multiplier", required_argument, 0, true, true, TakeBandMultiplier},
    {"check-log", required_argument, 0, true, true,
     [](Taking& t) {
       // Collected in a list of its own, not in `logs`: a command line with check logs alone still
       // names no log.
       if (t.value.empty()) return Needs(t, "a file name");
       t.options.check_logs.push_back(t.value);
       return true;
     }},
    {"csv", required_argument, 0, true, false,
     [](Taking& t) { return TakeText<&ReportOptions::csv_file>(t, "a file name"); }},
    {"lcr", required_argument, 0, true, false,
     [](Taking& t) { return TakeText<&ReportOptions::lcr_dir>(t, "a directory"); }},
    {"help", no_argument, 'h', false, false,
     [](Taking& t) { return t.options.help = true; }, true},
    {"version", no_argument, 'V', false, false,
     [](Taking& t) { return t.options.version = true; }, true},
};
constexpr int kRuleCount = static_cast<int>(std::size(kRules));

// getopt's codes of the options: none a character, so that getopt's optopt
// tells an option given a value it does not take (its code) from an
// unknown short option (the character).
constexpr int kFirstCode = 1000;

// getopt's table and short options (":hV"), made of the rules when the
// program is built.
constexpr std::array<option, kRuleCount + 1> MakeGetoptTable() {
  std::array<option, kRuleCount + 1> table{};
  for (int n = 0; n < kRuleCount; ++n) {
    // The null pointer makes getopt_long return the code instead of storing it somewhere.
    table[n] = {kRules[n].name, kRules[n].argument, nullptr, kFirstCode + n};
  }
  // getopt_long finds the table's end by this row of zeros.
  table[kRuleCount] = {nullptr, 0, nullptr, 0};
  return table;
}
constexpr std::array<option, kRuleCount + 1> kGetoptTable = MakeGetoptTable();

constexpr std::array<char, kRuleCount + 2> MakeShortForms() {
  // Room for the ':', at most one letter a rule and the closing zero, which the initialization
  // leaves in place.
  std::array<char, kRuleCount + 2> forms{};
  std::size_t at = 0;
  // A leading ':' makes getopt return ':' for a missing value, and not '?' as for an unknown
  // option.
  forms[at++] = ':';
  for (const OptionRule& rule : kRules) {
    // No ':' follows the letter, so a short form works only for an option without a value.
    if (rule.short_form != 0) forms[at++] = rule.short_form;
  }
  return forms;
}
constexpr std::array<char, kRuleCount + 2> kShortForms = MakeShortForms();

// "--json" for the code of --json.
std::string OptionName(int code) {
  if (code < kFirstCode || code >= kFirstCode + kRuleCount) return {};
  return std::string("--") + kRules[code - kFirstCode].name;
}

// What is wrong with the argument getopt did not take (`c` '?' or ':'),
// naming it as written.
std::string WrongArgument(int c, char** argv) {
  if (c == ':') return "option " + OptionName(optopt) + " needs an argument";
  if (optopt >= kFirstCode) return "option " + OptionName(optopt) + " takes no argument";
  if (optopt != 0) return std::string("unknown option -") + static_cast<char>(optopt);
  // With optopt 0 it is a long option that is unknown or ambiguous; getopt has already stepped
  // past it, so it is the word before optind.
  std::string given = argv[optind - 1];
  // The name without "--" and without "=" and what follows: "--pe=x" gives "pe", which begins both
  // "penalty" and "period" and so is ambiguous. Without a "=" the count is huge and substr stops
  // at the end.
  std::string name = given.substr(2, given.find('=') - 2);
  int matches = 0;
  for (const OptionRule& rule : kRules) {
    matches += std::string_view(rule.name).substr(0, name.size()) == name;
  }
  if (matches > 1) return "option " + given + " is ambiguous";
  return "unknown option " + given;
}

// "--window, --penalty, ... and --lcr", the options for --cross only.
std::string CrossOnlyNames() {
  std::vector<std::string> names;
  for (const OptionRule& rule : kRules) {
    if (rule.cross_only) names.push_back(std::string("--") + rule.name);
  }
  std::string text;
  for (std::size_t n = 0; n < names.size(); ++n) {
    text += (n == 0 ? "" : n + 1 == names.size() ? " and " : ", ") + names[n];
  }
  return text;
}

// The rules of the command line as a whole, once it is read.
bool CheckCombination(ReportOptions& options, bool cross_only_given, std::string& error) {
  // Help and version return before this check, so they need no log.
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
  // Known only after the whole line is read, as --cross may come after the options that need it.
  if (cross_only_given) {
    error = CrossOnlyNames() + " are for --cross";
    return false;
  }
  std::string of = std::to_string(options.logs.size());
  // Counts names on the command line: a directory is one, however many logs it holds.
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
  while ((c = getopt_long(argc, argv, kShortForms.data(), kGetoptTable.data(), nullptr)) != -1) {
    if (c == '?' || c == ':') {
      error = WrongArgument(c, argv);
      return false;
    }
    int code = c;
    for (int n = 0; n < kRuleCount; ++n) {
      // Gives -h the code of --help, so that both spellings find one rule and the index below
      // stays within the table.
      if (kRules[n].short_form != 0 && c == kRules[n].short_form) code = kFirstCode + n;
    }
    const OptionRule& rule = kRules[code - kFirstCode];
    const std::string value = optarg != nullptr ? optarg : "";
    Taking taking{options, error, value, argc, argv, rule.name};
    // Help and version end the reading: nothing after them counts.
    if (rule.ends_reading) return rule.take(taking);
    // The set holds codes, not spellings, so an abbreviation such as --win counts as --window. A
    // repeatable option is never entered.
    if (!rule.repeated && !given.insert(code).second) {
      error = "option " + OptionName(code) + " is given twice";
      return false;
    }
    if (!rule.take(taking)) return false;
    cross_only_given |= rule.cross_only;
  }
  // Unless POSIXLY_CORRECT is set, GNU getopt_long moves words that are no options to the end of
  // argv, so "a.log --json" is read like "--json a.log" and the logs start at optind.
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
      // Two outputs on standard output are left to both_out, which has its own message.
      bool same_place = !on_standard_output && earlier.place == target.place;
      // An empty `file` is no match, or two outputs that both lack one would count as the same.
      bool same_file = !target.file.empty() && earlier.file == target.file;
      if (both_out || same_place || same_file) {
        error = std::string(option) + " and " + output.option +
                (both_out ? " both write to standard output" : " name the same file");
        return false;
      }
    }
    // Kept once set: a later output that goes to a file must not undo it.
    options.output_on_standard_output |= on_standard_output;
    targets.emplace_back(output.option, target);
  }
  return true;
}

}  // namespace zmk
