// The verdicts a committee signs, on real logs: the edi-samples of one
// weekend (432 MHz, 1.3 GHz, and 2m/, sixteen 144 MHz logs) checked in one
// run with a few hand-made logs of a later weekend (cross/rules/), each
// case checked by hand against the raw lines of both logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "zmk_runner.h"

namespace zmk_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Copies the fixtures of directory `from` (under tests/fixtures) into
// `to` of `dir`.
void CopyFixtures(const TempDir& dir, const std::string& from, const std::string& to) {
  for (const auto& entry : fs::directory_iterator(std::string(ZMK_FIXTURES) + "/" + from)) {
    if (entry.path().extension() != ".edi") continue;
    const std::string name = "/" + entry.path().filename().string();
    dir.Write(std::string(to).append(name), Fixture(std::string(from).append(name)));
  }
}

RunResult Cross(const TempDir& dir, std::vector<std::string> logs) {
  std::vector<std::string> args = {"--cross", "--json", "--lcr", "reports"};
  args.insert(args.end(), logs.begin(), logs.end());
  RunOptions options;
  options.drive_root = dir.path();
  return RunBinary(ZMK_REPORT_BINARY, dir.path(), args, options);
}

// The contacts of the JSON Lines, by "file:line".
std::map<std::string, Json> ContactsOf(const std::string& out) {
  std::map<std::string, Json> contacts;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    Json object = Json::parse(line);
    if (object["kind"] != "log") continue;
    for (const Json& contact : object["contacts"]) {
      contacts[object["file"].get<std::string>() + ":" +
               std::to_string(contact["line"].get<int>())] = contact;
    }
  }
  return contacts;
}

std::string LineOf(const Json& place) {
  if (place.is_null()) return "";
  return place["file"].get<std::string>() + ":" + std::to_string(place["line"].get<int>());
}

struct Verdict {
  std::string line;  // file:line
  std::string status;
  std::vector<std::string> classes;  // class:file charged, as the JSON lists them
  std::vector<std::string> notes;
  std::string partner;  // file:line; "": none
  int points;
};

void ExpectVerdicts(const std::map<std::string, Json>& contacts,
                    const std::vector<Verdict>& verdicts) {
  for (const Verdict& v : verdicts) {
    SCOPED_TRACE(v.line);
    ASSERT_EQ(contacts.count(v.line), 1u);
    const Json& c = contacts.at(v.line);
    std::vector<std::string> classes;
    for (const Json& k : c["classes"]) {
      classes.push_back(k["class"].get<std::string>() + ":" + k["charged_to"].get<std::string>());
    }
    EXPECT_EQ(c["status"], v.status);
    EXPECT_EQ(classes, v.classes);
    EXPECT_EQ(c["notes"].get<std::vector<std::string>>(), v.notes);
    EXPECT_EQ(LineOf(c["partner"]), v.partner);
    EXPECT_EQ(c["points"], v.points);
  }
}

struct ReportLines {
  std::string report;  // in reports/
  std::string lines;   // that follow one another in it
};

void ExpectReportLines(const TempDir& dir, const std::vector<ReportLines>& cases) {
  for (const ReportLines& c : cases) {
    const std::string report = dir.Read("reports/" + c.report);
    EXPECT_NE(report.find(c.lines), std::string::npos) << c.report << " lacks\n"
                                                       << c.lines << "\nin\n"
                                                       << report;
  }
}

// The case of each verdict:
//  - rules/ (2016-06-04): S51A logs S52B at 1200 (received 009 for 001)
//    and at 1210 (received 001), S52B logs S51A once at 1200: the nearer
//    in time pairs, S51A is charged the serial and its 1210 line is a
//    duplicate.
TEST(ReportCrossVerdicts, RealLogsAndHandMadeCases) {
  TempDir dir;
  CopyFixtures(dir, "edi-samples", "logs");
  CopyFixtures(dir, "edi-samples/2m", "logs/2m");
  CopyFixtures(dir, "cross/rules", "rules");
  RunResult run = Cross(dir, {"logs", "logs/2m", "rules"});
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectVerdicts(
      ContactsOf(run.out),
      {
          {"S51A.edi:9", "error", {"serial:S51A.edi"}, {}, "S52B.edi:9", 0},
          {"S51A.edi:10", "duplicate", {}, {}, "", 0},
          {"S52B.edi:9", "confirmed", {"serial:S51A.edi"}, {}, "S51A.edi:9", 26},
      });
  ExpectReportLines(dir, {
                             {"S51A.edi.lcr.txt", "    number logged 9, S52B sent 1\n"},
                             {"S51A.edi.lcr.txt", "    a duplicate of line 9\n"},
                         });
}

}  // namespace
}  // namespace zmk_test
