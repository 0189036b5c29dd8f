// zmk-report --cross through the program: the small hand-made contest as
// files, its text, CSV and log-check reports; outputs that do not depend
// on the order the logs are named in; a pair judged alike from both ends;
// the exit statuses; data files beside REG1TEST logs; and the four real
// 432 MHz logs of one weekend, checked against one another.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testing/cross_contest_texts.h"
#include "zmk_runner.h"

namespace zmk_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

RunResult Report(const TempDir& dir, const std::vector<std::string>& args) {
  RunOptions options;
  options.drive_root = dir.path() + "/root";
  return RunBinary(ZMK_REPORT_BINARY, dir.path(), args, options);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> objects;
  for (const std::string& line : SplitLines(text)) objects.push_back(Json::parse(line));
  return objects;
}

// The files of a directory by name, with their bytes.
std::map<std::string, std::string> FilesOf(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = TempDir::ReadPath(entry.path().string());
  }
  return files;
}

// The small contest of the unit tests (cross_contest_texts.h) as files in
// logs/, the older copy of S51A's log older on the disk too.
class ReportCross : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const zmk::TextLog& log : zmk::SmallContestLogs()) {
      dir_.Write(log.file, log.text);
      files_.push_back(log.file);
    }
    std::sort(files_.begin(), files_.end());
    fs::path newer = fs::path(dir_.path()) / "logs/S51A.edi";
    fs::last_write_time(fs::path(dir_.path()) / "logs/S51A_old.edi",
                        fs::last_write_time(newer) - std::chrono::hours(1));
  }

  RunResult Cross(std::vector<std::string> args) {
    args.insert(args.begin(), "--cross");
    return Report(dir_, args);
  }

  TempDir dir_;
  std::vector<std::string> files_;  // logs/..., in name order
};

std::vector<Json> Sorted(const Json& array) {
  std::vector<Json> items(array.begin(), array.end());
  std::sort(items.begin(), items.end());
  return items;
}

// Every paired line's partner names it back: the partner's partner is the
// line itself, both carry the same classes (each charged to the same log),
// their times are apart the other way round, and each line is confirmed
// exactly when nothing is charged to its own log. Unpaired lines carry no
// classes.
void ExpectPairsJudgedAlike(const std::vector<Json>& objects) {
  std::map<std::pair<std::string, int>, Json> contacts;
  for (const Json& object : objects) {
    if (object["kind"] != "log") continue;
    for (const Json& contact : object["contacts"]) {
      contacts[{object["file"].get<std::string>(), contact["line"].get<int>()}] = contact;
    }
  }
  for (const auto& [at, contact] : contacts) {
    SCOPED_TRACE(at.first + ":" + std::to_string(at.second));
    bool charged_here = false;
    for (const Json& c : contact["classes"]) charged_here |= c["charged_to"] == at.first;
    if (contact["partner"].is_null()) {
      EXPECT_EQ(contact["classes"].size(), 0u);
      EXPECT_TRUE(contact["dt"].is_null());
      EXPECT_NE(contact["status"], "confirmed");
      EXPECT_NE(contact["status"], "error");
      continue;
    }
    EXPECT_EQ(contact["status"], charged_here ? "error" : "confirmed");
    auto partner_at = std::make_pair(contact["partner"]["file"].get<std::string>(),
                                     contact["partner"]["line"].get<int>());
    ASSERT_EQ(contacts.count(partner_at), 1u);
    const Json& partner = contacts.at(partner_at);
    ASSERT_FALSE(partner["partner"].is_null());
    EXPECT_EQ(partner["partner"]["file"], at.first);
    EXPECT_EQ(partner["partner"]["line"], at.second);
    EXPECT_EQ(Sorted(partner["classes"]), Sorted(contact["classes"]));
    EXPECT_EQ(partner["dt"].get<int>(), -contact["dt"].get<int>());
  }
}

// The statuses of the contacts, by log file and line.
std::map<std::string, std::vector<std::string>> StatusesOf(const std::vector<Json>& objects) {
  std::map<std::string, std::vector<std::string>> statuses;
  for (const Json& object : objects) {
    if (object["kind"] != "log") continue;
    std::vector<std::string>& of = statuses[object["file"]];
    for (const Json& contact : object["contacts"]) {
      of.push_back(std::to_string(contact["line"].get<int>()) + " " +
                   contact["status"].get<std::string>());
    }
  }
  return statuses;
}

// The small contest in one call: the text of both bands' groups (its
// 432 MHz part as the unit tests' golden files have it), a log-check
// report for each log in the directory made for them, and the CSV.
TEST_F(ReportCross, TheSmallContest) {
  RunResult run = Cross({"--period", "201605071300", "201605082359", "--lcr", "reports/",
                         "--csv", "res.csv", "logs"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string group_432 =
      Fixture("cross/small-432-results.txt") + Fixture("cross/small-432-listing.txt");
  // What needs a person first, then the groups.
  EXPECT_EQ(
      run.out.rfind(Fixture("cross/small-look.txt") + "Results: Test, 144 MHz, ", 0), 0u);
  // The 432 MHz group last, then the weekend's results across its bands.
  std::size_t at = run.out.find(group_432);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(run.out.find("Results across bands: Test, weekend of 2016-05-07\n"),
            at + group_432.size());
  EXPECT_EQ(dir_.Read("res.csv"), Fixture("cross/small-results.csv"));
  std::map<std::string, std::string> reports = FilesOf(dir_.path() + "/reports");
  std::set<std::string> names;
  for (const auto& [name, bytes] : reports) {
    names.insert(name);
    EXPECT_NE(bytes, "") << name;
  }
  std::set<std::string> expected;
  for (const std::string& file : files_) expected.insert(file.substr(5) + ".lcr.txt");
  EXPECT_EQ(names, expected);
  EXPECT_EQ(reports["S51A.edi.lcr.txt"], Fixture("cross/S51A.edi.lcr.txt"));
  EXPECT_EQ(reports["S51A_old.edi.lcr.txt"], Fixture("cross/S51A_old.edi.lcr.txt"));

  // Every status, and every pair alike from both ends.
  RunResult json = Cross({"--json", "logs"});
  ASSERT_EQ(json.status, 0) << json.err;
  std::vector<Json> objects = JsonLines(json.out);
  ExpectPairsJudgedAlike(objects);
  std::set<std::string> statuses;
  for (const auto& [file, lines] : StatusesOf(objects)) {
    for (const std::string& line : lines) statuses.insert(line.substr(line.find(' ') + 1));
  }
  EXPECT_EQ(statuses, (std::set<std::string>{"confirmed", "error", "duplicate", "nil", "busted",
                                             "no_log", "invalid"}));
}

// Whatever order the logs are named in, a directory or its files, some
// named twice: every output is the same, byte for byte.
TEST_F(ReportCross, TheOrderOfTheLogsChangesNoOutput) {
  std::vector<std::string> reversed(files_.rbegin(), files_.rend());
  std::vector<std::string> shuffled = {files_[3], files_[6], files_[0], files_[7],
                                       files_[2], files_[5], files_[1], files_[4]};
  std::vector<std::string> dir_and_files = {files_[5], "logs", files_[0]};
  std::vector<std::string> twice = shuffled;
  twice.insert(twice.end(), reversed.begin(), reversed.end());
  const std::vector<std::vector<std::string>> namings = {
      {"logs"}, files_, reversed, shuffled, {"logs/"}, dir_and_files, twice};
  struct Outputs {
    std::string text, json, csv_file, csv_out;
    std::map<std::string, std::string> reports;
  };
  std::vector<Outputs> outputs;
  for (std::size_t n = 0; n < namings.size(); ++n) {
    SCOPED_TRACE("naming " + std::to_string(n));
    const std::vector<std::string>& logs = namings[n];
    std::string reports = "reports" + std::to_string(n);
    std::string csv = "res" + std::to_string(n) + ".csv";
    auto with = [&](std::vector<std::string> args) {
      args.insert(args.end(), logs.begin(), logs.end());
      RunResult run = Cross(args);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      return run.out;
    };
    Outputs& o = outputs.emplace_back();
    o.text = with({"--window", "15", "--lcr", reports, "--csv", csv});
    o.json = with({"--window", "15", "--json"});
    o.csv_out = with({"--window", "15", "--csv", "-"});
    o.csv_file = dir_.Read(csv);
    o.reports = FilesOf(dir_.path() + "/" + reports);
    EXPECT_EQ(o.reports.size(), files_.size());
    EXPECT_EQ(o.csv_out, o.csv_file);
    if (n == 0) continue;
    EXPECT_EQ(o.text, outputs[0].text);
    EXPECT_EQ(o.json, outputs[0].json);
    EXPECT_EQ(o.csv_file, outputs[0].csv_file);
    EXPECT_EQ(o.reports, outputs[0].reports);
  }
}

// 0: every log read; 1: one could not be, and the others are checked as
// without it; 2: a command line it does not take, with nothing written.
TEST_F(ReportCross, ExitStatuses) {
  RunResult all = Cross({"--json", "logs"});
  ASSERT_EQ(all.status, 0) << all.err;
  auto without = [&](const std::string& file) {
    std::string json;
    for (const std::string& line : SplitLines(all.out)) {
      if (Json::parse(line)["kind"] != "log" || Json::parse(line)["file"] != file) {
        json += line + "\n";
      }
    }
    return json;
  };
  // S55X's check log names nobody: the others' verdicts stand without it.
  RunResult missing =
      Cross({"--json", files_[0], files_[1], files_[2], files_[3], files_[4],
             "logs/S55Y.edi", files_[6], files_[7]});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "zmk-report: logs/S55Y.edi: not found\n");
  std::string all_but_s55x = without("S55X.edi");
  EXPECT_EQ(StatusesOf(JsonLines(missing.out)), StatusesOf(JsonLines(all_but_s55x)));

  // A log that cannot be read, as a user other than root sees it.
  fs::copy_file(ZMK_REPORT_BINARY, dir_.path() + "/zmk-report");
  ASSERT_EQ(chmod((dir_.path() + "/zmk-report").c_str(), 0755), 0);
  ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod((dir_.path() + "/logs/S55X.edi").c_str(), 0), 0);
  RunOptions other;
  other.as_other_user = true;
  std::vector<std::string> args = {"--cross", "--json"};
  args.insert(args.end(), files_.begin(), files_.end());
  RunResult unreadable = RunBinary(dir_.path() + "/zmk-report", dir_.path(), args, other);
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_EQ(unreadable.err, "zmk-report: logs/S55X.edi: cannot be read: Permission denied\n");
  EXPECT_EQ(SplitLines(unreadable.err).size(), 1u) << unreadable.err;
  EXPECT_EQ(StatusesOf(JsonLines(unreadable.out)), StatusesOf(JsonLines(all_but_s55x)));
  ASSERT_EQ(chmod((dir_.path() + "/logs/S55X.edi").c_str(), 0644), 0);

  struct UsageCase {
    std::vector<std::string> args;
    std::string error;
  };
  const std::string cross_only =
      "--window, --penalty, --unique, --busted, --period, --contest, --band-multiplier, "
      "--check-log, --csv and --lcr are for --cross";
  const std::string not_a_time = "\" is not a UTC time yyyymmddhhmm";
  std::vector<UsageCase> cases = {
      {{"--window", "5", "logs"}, cross_only},
      {{"--lcr", "reports", "logs"}, cross_only},
      {{"--cross", "--window", "ten", "logs"},
       "--window takes the minutes, 0 to 9999, not \"ten\""},
      {{"--cross", "--penalty", "sender", "logs"},
       "--penalty takes receiver or both, not \"sender\""},
      {{"--cross", "--unique", "keep", "logs"},
       "--unique takes count or remove, not \"keep\""},
      {{"--busted", "remove", "logs"}, cross_only},
      {{"--cross", "--busted", "keep", "logs"},
       "--busted takes count or remove, not \"keep\""},
      {{"--cross", "--band-multiplier", "432 MHz=3", "--band-multiplier", "70cm=2",
        "logs"},
       "--band-multiplier is given twice for the 432 MHz band"},
      {{"--cross", "--band-multiplier", "433 MHz", "logs"},
       "--band-multiplier takes BAND=N, a band and a whole number from 1 (\"432 "
       "MHz=2\"), "
       "not \"433 MHz\""},
      {{"--cross", "--band-multiplier", "3 GHz=0", "logs"},
       "--band-multiplier takes BAND=N, a band and a whole number from 1 (\"432 "
       "MHz=2\"), "
       "not \"3 GHz=0\""},
      {{"--cross", "--period", "201605071300", "logs"},
       "--period END \"logs" + not_a_time},
      {{"--cross", "--period", "201605081300", "201605071300", "logs"},
       "--period END 201605071300 is not after START 201605081300 (END is the first "
       "minute "
       "after the period)"},
      {{"--cross", "--period", "201605071300", "201605071300", "logs"},
       "--period END 201605071300 is not after START 201605071300 (END is the first "
       "minute "
       "after the period)"},
      {{"--cross", "--period", "201605071300", "201605072460", "logs"},
       "--period END \"201605072460" + not_a_time},
      {{"--cross", "--period", "2016050713", "201605072300", "logs"},
       "--period START \"2016050713" + not_a_time},
      {{"--cross", "--period", "201605071300"},
       "--period takes START END: END is missing"},
      {{"--cross", "--contest", "", "logs"},
       "option --contest needs a text to look for in TName"},
      {{"--cross", "--check-log", "", "logs"}, "option --check-log needs a file name"},
      {{"--cross", "--json", "-zz", "logs"}, "unknown option -z"},
      {{"--cross", "--c", "logs"}, "option --c is ambiguous"},
      {{"--cross=1", "logs"}, "option --cross takes no argument"},
      {{"--cross", "--json", "--csv", "-", "logs"},
       "--csv cannot write to standard output: --json prints the report there"},
      {{"--cross", "--svg", "map.svg", "logs"},
       "--svg is not for --cross, which checks many logs"},
      {{"--cross", "--lcr", "reports"}, "no log named"},
  };
  // Every option but --check-log given twice, whatever its values.
  const std::vector<std::vector<std::string>> options = {
      {"--cross"},           {"--json"},
      {"--layout", "A"},     {"--charset", "CP1251"},
      {"--window", "5"},     {"--penalty", "both"},
      {"--unique", "count"}, {"--busted", "remove"},
      {"--period", "201605071300", "201605081300"},
      {"--contest", "IARU"}, {"--csv", "a.csv"},
      {"--lcr", "reports"}};
  for (const std::vector<std::string>& option : options) {
    std::vector<std::string> args = {"--cross"};
    if (option[0] == "--cross") args.clear();
    for (int twice = 0; twice < 2; ++twice)
      args.insert(args.end(), option.begin(), option.end());
    args.push_back("logs");
    cases.push_back({args, "option " + option[0] + " is given twice"});
  }
  for (const UsageCase& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE(line);
    RunResult run = Report(dir_, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("zmk-report: " + c.error + "\n", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\n       zmk-report --cross [--window MIN]"),
              std::string::npos);
    EXPECT_FALSE(dir_.Exists("reports"));
  }
}

// The directory of the log-check reports is made when absent, with those
// above it; a report or a CSV that would replace a log read is refused,
// the log left as it was.
TEST_F(ReportCross, OutputsAndInputs) {
  RunResult made = Cross({"--lcr", "checked/2016/432", "logs"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.err, "");
  EXPECT_EQ(FilesOf(dir_.path() + "/checked/2016/432").size(), files_.size());
  RunResult not_a_directory = Cross({"--lcr", "logs/S51A.edi/reports", "logs"});
  EXPECT_EQ(not_a_directory.status, 1);
  EXPECT_EQ(not_a_directory.err,
            "zmk-report: logs/S51A.edi/reports: cannot be made: Not a directory\n");

  const std::string s52b = dir_.Read("logs/S52B.edi");
  // The layout in the current directory is read too.
  dir_.Write("ZMK.INI", "CALLPOS=1\r\nTOTALLINELENGTH=14\r\n");
  for (const char* csv : {"logs/S52B.edi", "./logs/S52B.edi", "ZMK.INI"}) {
    const std::string before = dir_.Read(csv);
    RunResult run = Cross({"--csv", csv, "logs/"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("zmk-report: ") + csv +
                           ": cannot be written: it is one of the files read\n");
    EXPECT_EQ(dir_.Read(csv), before);
  }
  fs::remove(fs::path(dir_.path()) / "ZMK.INI");
  // A log whose name is that of another's report.
  dir_.Write("named/S52B.edi", s52b);
  dir_.Write("named/S52B.edi.lcr.txt", dir_.Read("logs/S54D.edi"));
  RunResult report =
      Cross({"--lcr", "named", "named/S52B.edi", "named/S52B.edi.lcr.txt", "logs/S51A.edi"});
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.err,
            "zmk-report: named/S52B.edi.lcr.txt: cannot be written: it is one of the files read\n");
  EXPECT_EQ(dir_.Read("named/S52B.edi.lcr.txt"), dir_.Read("logs/S54D.edi"));
  EXPECT_TRUE(dir_.Exists("named/S51A.edi.lcr.txt"));
}

// A file is known by what it is, however it is named: one named by two
// spellings, a link or a hard link is read once, and a check log is one by
// any of its names. Of two files of one station the newer is ranked, of
// two of the same time the one whose name sorts last; "is newer" only
// when it is. Each case: the results as CSV, the call, why it is not
// ranked and the file of each row.
TEST(ReportCrossFiles, AFileIsKnownByWhatItIs) {
  TempDir dir;
  const std::string a =
      zmk::MakeTextLog("", "S51A", "JN76TO", "SINGLE",
                       {{"1400", "S52B", "001", "001", "JN76PO", ""}})
          .text;
  dir.Write("in/a.edi", a);
  dir.Write("in/b.edi", zmk::MakeTextLog("", "S52B", "JN76PO", "SINGLE",
                                         {{"1401", "S51A", "001", "001", "JN76TO", ""}})
                            .text);
  dir.Write("copies/a.edi", a);
  dir.Write("older/a.edi", a);
  const fs::path in_a = fs::path(dir.path()) / "in/a.edi";
  fs::last_write_time(fs::path(dir.path()) / "copies/a.edi", fs::last_write_time(in_a));
  fs::last_write_time(fs::path(dir.path()) / "older/a.edi",
                      fs::last_write_time(in_a) - std::chrono::hours(1));
  fs::create_symlink("in/a.edi", fs::path(dir.path()) / "link.edi");
  fs::create_hard_link(in_a, fs::path(dir.path()) / "hard.edi");
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> rows;  // call, not_ranked, file
  };
  const std::vector<std::string> check_a = {"S52B,,b.edi", "S51A,a check log,a.edi"};
  const std::vector<std::string> both = {"S51A,,a.edi", "S52B,,b.edi"};
  const Case cases[] = {
      {{"--check-log", in_a.string(), "in"}, check_a},
      {{"--check-log", "in/./a.edi", "in"}, check_a},
      {{"--check-log", "link.edi", "in"}, check_a},
      {{"--check-log", "hard.edi", "in"}, check_a},
      {{"in", in_a.string(), "link.edi", "hard.edi"}, both},
      {{"in", "copies/a.edi"},
       {"S51A,,in/a.edi", "S52B,,b.edi",
        "S51A,\"set aside: the same time as in/a.edi, kept by name "
        "order\",copies/a.edi"}},
      {{"in", "older/a.edi"},
       {"S51A,,in/a.edi", "S52B,,b.edi",
        "S51A,set aside: in/a.edi is newer,older/a.edi"}},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE(line);
    std::vector<std::string> args = {"--cross", "--csv", "-"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult run = Report(dir, args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> rows;
    for (const std::string& row : SplitLines(run.out)) {
      std::vector<std::string> cells;
      std::string cell;
      bool quoted = false;
      for (char ch : row) {
        if (ch == '"') quoted = !quoted;
        if (ch == ',' && !quoted) {
          cells.push_back(cell);
          cell.clear();
        } else if (ch != '\r') {
          cell += ch;
        }
      }
      cells.push_back(cell);
      ASSERT_EQ(cells.size(), 19u) << row;
      rows.push_back(cells[3] + "," + cells[17] + "," + cells[18]);
    }
    ASSERT_FALSE(rows.empty());
    rows.erase(rows.begin());  // the header
    EXPECT_EQ(rows, c.rows);
  }
}

// Two logs of one base name from two folders, named by absolute paths:
// every output names each by the fewest trailing parts of its path that
// tell them apart, and none holds the absolute path.
TEST(ReportCrossFiles, LogsOfOneNameInTwoFoldersAreToldApart) {
  TempDir dir;
  dir.Write("d1/log.edi", zmk::MakeTextLog("", "S51A", "JN76TO", "SINGLE",
                                           {{"1400", "S52B", "001", "007", "JN76PO", ""}})
                              .text);
  dir.Write("d2/log.edi", zmk::MakeTextLog("", "S52B", "JN76PO", "SINGLE",
                                           {{"1401", "S51A", "001", "001", "JN76TO", ""}})
                              .text);
  const std::vector<std::string> logs = {dir.path() + "/d1/log.edi",
                                         dir.path() + "/d2/log.edi"};
  auto cross = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "--cross");
    args.insert(args.end(), logs.begin(), logs.end());
    RunResult run = Report(dir, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find(dir.path()), std::string::npos) << run.out;
    return run.out;
  };
  std::string text = cross({"--lcr", "reports", "--csv", "res.csv"});
  EXPECT_NE(text.find("serial charged to S51A (d1/log.edi)\n"
                      "  d1/log.edi:9\n  160507;1400;S52B;"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n  d2/log.edi:9\n  160507;1401;S51A;"), std::string::npos);
  std::set<std::string> files;
  for (const Json& object : JsonLines(cross({"--json"}))) {
    if (object["kind"] == "log") files.insert(object["file"].get<std::string>());
  }
  EXPECT_EQ(files, (std::set<std::string>{"d1/log.edi", "d2/log.edi"}));
  std::string csv = dir.Read("res.csv");
  EXPECT_NE(csv.find(",d1/log.edi\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",d2/log.edi\r\n"), std::string::npos);
  std::map<std::string, std::string> reports = FilesOf(dir.path() + "/reports");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports["log.edi.lcr.txt"].rfind("Log-check report: S51A (d1/log.edi)\n", 0),
            0u);
  EXPECT_EQ(
      reports["log.edi.2.lcr.txt"].rfind("Log-check report: S52B (d2/log.edi)\n", 0), 0u);
  for (const auto& [name, bytes] : reports) {
    EXPECT_EQ(bytes.find(dir.path()), std::string::npos) << name;
  }
}

// A data file pairs with REG1TEST logs as a REG1TEST log does: S54D's log
// as a data file of the same contacts (its serial numbers sent are its
// lines' numbers, as the REG1TEST log's are) gives every log the verdicts
// the REG1TEST log gives.
TEST_F(ReportCross, DataFilesBesideReg1TestLogs) {
  const std::string data =
      "[Dravik Data]\r\nOwnCall=S54D\r\nOwnWWL=JN75AA\r\nBand=E\r\n[QSORecords]\r\n"
      "20160507;1501;S51A;1;59;;59;3;;JN76TO;;215;0;215;;;;;V;\r\n"
      "20160507;2100;S51B;1;59;;59;1;;JN76TA;;215;0;215;;;;;V;\r\n"
      "20160507;1421;S52B;1;59;;59;4;;JN76PO;;201;0;201;;;;;V;\r\n";
  for (const std::string& file : files_) {
    if (file != "logs/S54D.edi" && file != "logs/S51A_old.edi") {
      dir_.Write("mixed" + file.substr(4), dir_.Read(file));
    }
  }
  dir_.Write("mixed/S54D.DAT", data);
  RunResult reg1test = Cross({"--json", "logs"});
  RunResult mixed = Cross({"--json", "mixed"});
  ASSERT_EQ(reg1test.status, 0) << reg1test.err;
  ASSERT_EQ(mixed.status, 0) << mixed.err;
  std::vector<Json> objects = JsonLines(mixed.out);
  ExpectPairsJudgedAlike(objects);
  // The verdicts, with the files' names made alike.
  auto verdicts = [](const std::vector<Json>& lines) {
    std::map<std::string, std::vector<std::string>> by_log;
    auto alike = [](std::string file) {
      file = file.substr(file.find('/') + 1);
      return file == "S54D.DAT" ? std::string("S54D.edi") : file;
    };
    for (const Json& object : lines) {
      if (object["kind"] != "log") continue;
      auto& of = by_log[alike(object["file"])];
      for (const Json& contact : object["contacts"]) {
        std::string verdict = contact["status"].get<std::string>() + " " +
                              std::to_string(contact["points"].get<int>());
        for (const Json& c : contact["classes"]) {
          verdict += " " + c["class"].get<std::string>() + ":" + alike(c["charged_to"]);
        }
        if (!contact["partner"].is_null()) verdict += " with " + alike(contact["partner"]["file"]);
        of.push_back(verdict);
      }
    }
    return by_log;
  };
  auto expected = verdicts(JsonLines(reg1test.out));
  expected.erase("S51A_old.edi");
  EXPECT_EQ(verdicts(objects), expected);
  EXPECT_EQ(expected["S54D.edi"],
            (std::vector<std::string>{"confirmed 215 call:S51A.edi with S51A.edi", "busted 167",
                                      "confirmed 201 locator:S52B.edi with S52B.edi"}));
}
// The four real 432 MHz logs of one weekend (2016-05-07 and 08), which hold
// four contacts of one another, checked by hand from their lines:
//  - YO5KDX-P:52 1912 and YO5KLD:51 1905, 7 minutes apart (inside the
//    window of 10): numbers 013 and 011 each copied right ("011/" is 11),
//    locators KN17UL and KN16NH right: confirmed at both ends.
//  - YO2GL:43 1948 and YO5KDX-P:55 1948: YO2GL sent 001 and got 016, which
//    YO5KDX/P sent; YO5KDX/P got "001/": confirmed at both ends.
//  - YO2CDX:44 0942 and YO2GL:52 0942: YO2GL sent 011, YO2CDX logged 010:
//    serial charged to YO2CDX; YO2GL got 002, which YO2CDX sent.
//  - YO2CDX:45 1102 and YO5KDX-P:66 1102: YO2CDX sent 003, YO5KDX/P logged
//    "008/": serial charged to YO5KDX/P; YO2CDX got 027, the 27 YO5KDX/P
//    sent. Their modes (1, 2) and reports (59, 599) differ: noted only.
// No other line names one of the four, nor a call one edit from theirs:
// every other line is no_log. YO2CDX's PBand "435 MHz" and YO2GL's
// "432MHz" place them on 432 MHz with the others. With a window of 5
// minutes the 1912/1905 pair is paired only in the last round, the time
// charged to both.
TEST(ReportCrossRealLogs, TheFour432MHzLogs) {
  TempDir dir;
  for (const char* name :
       {"YO2CDX_70cm.edi", "YO2GL_70cm.edi", "YO5KDX-P_70cm.edi", "YO5KLD_70cm.edi"}) {
    dir.Write(std::string("70cm/") + name, Fixture(std::string("edi-samples/") + name));
  }
  struct Paired {
    std::string file;
    int line;
    std::string status;
    std::string partner;  // file:line
    std::vector<std::string> classes;  // class:charged to
  };
  const std::string cdx = "YO2CDX_70cm.edi", gl = "YO2GL_70cm.edi",
                    kdx = "YO5KDX-P_70cm.edi", kld = "YO5KLD_70cm.edi";
  const std::vector<Paired> paired = {
      {cdx, 44, "error", gl + ":52", {"serial:" + cdx}},
      {cdx, 45, "confirmed", kdx + ":66", {"serial:" + kdx}},
      {gl, 43, "confirmed", kdx + ":55", {}},
      {gl, 52, "confirmed", cdx + ":44", {"serial:" + cdx}},
      {kdx, 52, "confirmed", kld + ":51", {}},
      {kdx, 55, "confirmed", gl + ":43", {}},
      {kdx, 66, "error", cdx + ":45", {"serial:" + kdx}},
      {kld, 51, "confirmed", kdx + ":52", {}},
  };
  for (const char* window : {"10", "5"}) {
    SCOPED_TRACE(std::string("--window ") + window);
    RunResult run = Report(dir, {"--cross", "--window", window, "--json", "70cm"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<Json> objects;
    for (const Json& object : JsonLines(run.out)) {
      if (object["kind"] == "group" || object["kind"] == "log") objects.push_back(object);
    }
    ExpectPairsJudgedAlike(objects);
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0]["band"], "432 MHz");
    EXPECT_EQ(objects[0]["logs"], 4);
    EXPECT_EQ(objects[0]["pairs"], 4);
    std::vector<Paired> expected = paired;
    if (std::string(window) == "5") {
      expected[4] = {kdx, 52, "error", kld + ":51", {"time:" + kdx, "time:" + kld}};
      expected[7] = {kld, 51, "error", kdx + ":52", {"time:" + kdx, "time:" + kld}};
    }
    std::vector<Paired> found;
    for (std::size_t n = 1; n < objects.size(); ++n) {
      const Json& log = objects[n];
      for (const Json& contact : log["contacts"]) {
        if (contact["partner"].is_null()) {
          EXPECT_EQ(contact["status"], "no_log") << log["file"] << ":" << contact["line"];
          continue;
        }
        Paired& p = found.emplace_back();
        p.file = log["file"];
        p.line = contact["line"];
        p.status = contact["status"];
        p.partner = contact["partner"]["file"].get<std::string>() + ":" +
                    std::to_string(contact["partner"]["line"].get<int>());
        for (const Json& c : contact["classes"]) {
          p.classes.push_back(c["class"].get<std::string>() + ":" +
                              c["charged_to"].get<std::string>());
        }
        std::sort(p.classes.begin(), p.classes.end());
      }
    }
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t n = 0; n < found.size(); ++n) {
      SCOPED_TRACE(expected[n].file + ":" + std::to_string(expected[n].line));
      EXPECT_EQ(found[n].file, expected[n].file);
      EXPECT_EQ(found[n].line, expected[n].line);
      EXPECT_EQ(found[n].status, expected[n].status);
      EXPECT_EQ(found[n].partner, expected[n].partner);
      EXPECT_EQ(found[n].classes, expected[n].classes);
    }
  }
}

}  // namespace
}  // namespace zmk_test
