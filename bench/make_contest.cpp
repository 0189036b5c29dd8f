// Writes a synthetic contest into a directory, for the tests and the
// benchmark of zmk-report's cross-check: one REG1TEST file a station, and
// manifest.json, which names the errors put into it and the partner of
// every line. The files are written one at a time, so that memory follows
// the plan of the contest and one log, not the whole contest.
//
// Usage: make_contest --logs N --contacts M [--seed S] [--band TEXT] --out DIR
//                     [--dropped K] [--time K] [--call K] [--locator K] [--serial K]
//                     [--outsiders PERCENT]
// An error count not given is 1 % of the contacts. With --outsiders (0 to
// 90, default 0) each log holds M lines, that share of them with stations
// that sent no log, and those the other logs are too few for.
//
// manifest.json holds:
//   logs, contacts (the partners of each station), seed, band, counts (of
//   the errors asked for), first_record_line (the same in every file);
//   outsiders, the share asked for, when not 0;
//   injected: each error, with kind; class, the verdict expected (nil for
//   a dropped line, else the kind); file and line of the line it shows on;
//   partner_file and partner_line of the other side's line (for a dropped
//   line the log that left it out, and null); charged, the files it is
//   charged to (a time error: as the serial numbers sent around it show,
//   one log or both); logged and correct, the field as written and as it
//   was;
//   files: each file's name, call, locator, records and partners: for each
//   record in file order [index in files, line] of its partner's line, or
//   null when the partner left it out (an injected error) or sent no log.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testing/synthetic_contest.h"

namespace {

const char* const kUsage =
    "usage: make_contest --logs N --contacts M [--seed S] [--band TEXT] --out DIR\n"
    "                    [--dropped K] [--time K] [--call K] [--locator K] [--serial K]\n"
    "                    [--outsiders PERCENT]\n";

struct Arguments {
  zmk::SyntheticOptions options;
  std::string out;
};

// `text` as a whole number of 0..most; false when it is not one.
bool Number(const char* text, unsigned long long most, unsigned long long& value) {
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoull(text, &end, 10);
  return errno == 0 && *end == '\0' && value <= most;
}

// The options of the command line: the numbers by name into `numbers`;
// false, with `error`, when one is wrong.
bool Collect(int argc, char** argv, Arguments& arguments,
             std::map<std::string, unsigned long long>& numbers, std::string& error) {
  for (int k = 1; k < argc; k += 2) {
    const std::string name = argv[k];
    if (k + 1 == argc) {
      error = name + " wants a value";
      return false;
    }
    const char* value = argv[k + 1];
    unsigned long long number = 0;
    if (name == "--out") {
      arguments.out = value;
    } else if (name == "--band") {
      arguments.options.band = value;
    } else if (name == "--seed" && Number(value, ~0ULL, number)) {
      arguments.options.seed = number;
    } else if (name != "--seed" && name.size() > 2 && Number(value, 1000000000, number)) {
      numbers[name.substr(2)] = number;
    } else {
      error = "bad option or value: " + name + " " + value;
      return false;
    }
  }
  return true;
}

bool Parse(int argc, char** argv, Arguments& arguments, std::string& error) {
  std::map<std::string, unsigned long long> numbers;
  if (!Collect(argc, argv, arguments, numbers, error)) return false;
  if (numbers.count("logs") == 0 || numbers.count("contacts") == 0 || arguments.out.empty()) {
    error = "--logs, --contacts and --out are needed";
    return false;
  }
  zmk::SyntheticOptions& options = arguments.options;
  options.logs = static_cast<int>(numbers["logs"]);
  options.contacts = static_cast<int>(numbers["contacts"]);
  numbers.erase("logs");
  numbers.erase("contacts");
  const std::int64_t percent = zmk::ContestPlan::ContactCount(options.logs, options.contacts) / 100;
  const std::pair<const char*, int*> counts[] = {
      {"dropped", &options.errors.dropped}, {"time", &options.errors.time},
      {"call", &options.errors.call},       {"locator", &options.errors.locator},
      {"serial", &options.errors.serial}};
  for (const auto& [name, count] : counts) {
    *count = static_cast<int>(numbers.count(name) != 0 ? numbers[name] : percent);
    numbers.erase(name);
  }
  options.outsiders = static_cast<int>(numbers["outsiders"]);
  numbers.erase("outsiders");
  if (!numbers.empty()) {
    error = "unknown option --" + numbers.begin()->first;
    return false;
  }
  return true;
}

// `text` as a JSON string.
void AppendString(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendKey(std::string& out, const char* key, const std::string& text) {
  out += '"';
  out += key;
  out += "\": ";
  AppendString(out, text);
}

void AppendKey(std::string& out, const char* key, long long number) {
  out += '"';
  out += key;
  out += "\": " + std::to_string(number);
}

std::string Injected(const zmk::ContestPlan& plan, const zmk::InjectedError& error) {
  const auto& stations = plan.stations();
  const bool dropped = error.kind == zmk::ErrorKind::kDropped;
  const std::string& file = stations[error.line.log].file;
  const std::string& partner_file = stations[error.partner.log].file;
  std::string out = "{";
  AppendKey(out, "kind", zmk::ErrorKindName(error.kind));
  out += ", ";
  AppendKey(out, "class", dropped ? "nil" : zmk::ErrorKindName(error.kind));
  out += ", ";
  AppendKey(out, "file", file);
  out += ", ";
  AppendKey(out, "line", error.line.line);
  out += ", ";
  AppendKey(out, "partner_file", partner_file);
  out += ", ";
  if (dropped) {
    out += "\"partner_line\": null";
  } else {
    AppendKey(out, "partner_line", error.partner.line);
  }
  out += ", \"charged\": [";
  if (error.line_charged) AppendString(out, file);
  if (error.partner_charged) {
    if (error.line_charged) out += ", ";
    AppendString(out, partner_file);
  }
  out += "], ";
  AppendKey(out, "logged", error.logged);
  out += ", ";
  AppendKey(out, "correct", error.correct);
  return out + "}";
}

// The manifest up to its first error.
std::string Head(const zmk::SyntheticOptions& options, const zmk::ContestPlan& plan) {
  std::string out = "{\n  ";
  AppendKey(out, "logs", options.logs);
  out += ",\n  ";
  AppendKey(out, "contacts", plan.partners_each());
  out += ",\n  \"seed\": " + std::to_string(options.seed) + ",\n  ";
  AppendKey(out, "band", options.band);
  out += ",\n  ";
  AppendKey(out, "first_record_line", zmk::ContestPlan::FirstRecordLine());
  if (options.outsiders != 0) {
    out += ",\n  ";
    AppendKey(out, "outsiders", options.outsiders);
  }
  const zmk::InjectedCounts& counts = options.errors;
  return out + ",\n  \"counts\": {\"dropped\": " + std::to_string(counts.dropped) +
         ", \"time\": " + std::to_string(counts.time) +
         ", \"call\": " + std::to_string(counts.call) +
         ", \"locator\": " + std::to_string(counts.locator) +
         ", \"serial\": " + std::to_string(counts.serial) + "},\n  \"injected\": [";
}

// The manifest's entry of one file.
std::string FileEntry(const zmk::SyntheticStation& station,
                      const std::vector<zmk::LinePlace>& partners) {
  std::string out = "{";
  AppendKey(out, "name", station.file);
  out += ", ";
  AppendKey(out, "call", station.call);
  out += ", ";
  AppendKey(out, "locator", station.locator);
  out += ", ";
  AppendKey(out, "records", static_cast<long long>(partners.size()));
  out += ", \"partners\": [";
  for (std::size_t k = 0; k < partners.size(); ++k) {
    if (k > 0) out += ',';
    if (partners[k].log < 0) {
      out += "null";
    } else {
      out += '[' + std::to_string(partners[k].log) + ',' + std::to_string(partners[k].line) + ']';
    }
  }
  return out + "]}";
}

// A file written in pieces; a failure to write it ends the program.
class Output {
 public:
  explicit Output(std::string path) : path_(std::move(path)) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (file_ == nullptr) Fail();
  }
  ~Output() {
    if (file_ != nullptr) std::fclose(file_);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Write(const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail();
  }
  void Close() {
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) Fail();
  }

 private:
  [[noreturn]] void Fail() const {
    std::fprintf(stderr, "make_contest: cannot write %s: %s\n", path_.c_str(),
                 std::strerror(errno));
    std::exit(1);
  }

  std::string path_;
  std::FILE* file_ = nullptr;
};

// Writes the contest's files and manifest into `dir`; the bytes of the files.
long long WriteContest(const zmk::SyntheticOptions& options, const zmk::ContestPlan& plan,
                       const std::string& dir) {
  std::filesystem::create_directories(dir);
  Output manifest(dir + "/manifest.json");
  manifest.Write(Head(options, plan));
  const char* separator = "\n    ";
  for (const zmk::InjectedError& error : plan.injected()) {
    manifest.Write(separator + Injected(plan, error));
    separator = ",\n    ";
  }
  manifest.Write("\n  ],\n  \"files\": [");
  std::string bytes;
  std::vector<zmk::LinePlace> partners;
  long long total = 0;
  const auto& stations = plan.stations();
  for (std::size_t log = 0; log < stations.size(); ++log) {
    plan.WriteLog(static_cast<int>(log), bytes, partners);
    Output file(dir + "/" + stations[log].file);
    file.Write(bytes);
    file.Close();
    total += static_cast<long long>(bytes.size());
    manifest.Write((log == 0 ? "\n    " : ",\n    ") + FileEntry(stations[log], partners));
  }
  manifest.Write("\n  ]\n}\n");
  manifest.Close();
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Arguments arguments;
  std::string error;
  if (!Parse(argc, argv, arguments, error)) {
    std::fprintf(stderr, "make_contest: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  try {
    const zmk::ContestPlan plan(arguments.options);
    const long long bytes = WriteContest(arguments.options, plan, arguments.out);
    std::printf("make_contest: %zu logs, %lld contacts, %zu errors, %lld bytes in %s\n",
                plan.stations().size(),
                static_cast<long long>(zmk::ContestPlan::ContactCount(
                    arguments.options.logs, arguments.options.contacts)),
                plan.injected().size(), bytes, arguments.out.c_str());
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "make_contest: %s\n", failure.what());
    return 1;
  }
  return 0;
}
