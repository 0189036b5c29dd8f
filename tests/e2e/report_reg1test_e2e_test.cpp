// zmk-report on REG1TEST logs, the files entrants send: the IARU Region 1
// checking line by line and against the claims, the seven real logs, a
// directory of mixed logs in one call, the JSON form, the export and the
// map, and what the command line takes.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "zmk_runner.h"

namespace zmk_test {
namespace {

// Runs zmk-report with `dir` as its working directory, so a test can pass bare names such as
// LOG.EDI and read them back in the messages. The drive root is a subdirectory that Report does
// not create.
RunResult Report(const TempDir& dir, const std::vector<std::string>& args) {
  RunOptions options;
  options.drive_root = dir.path() + "/root";
  return RunBinary(ZMK_REPORT_BINARY, dir.path(), args, options);
}

// Splits at LF only. A CR before it stays at the end of the line, which the export test relies on,
// and a final LF adds no empty last entry, so the size of the result is the number of lines
// written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares whole lines, not parts of them: the two-space indent, the spacing between columns and
// the end of a message all count, and a stray CR at the end would make the search fail.
bool HasLine(const std::string& out, const std::string& line) {
  for (const std::string& l : Lines(out)) {
    if (l == line) return true;
  }
  return false;
}

// A REG1TEST log: the header lines (`header` replaces or adds keys of the
// usual ones), no remarks, and `records`; CR LF line ends. With the usual
// five keys its first record stands on line 9.
std::string Edi(const std::vector<std::pair<std::string, std::string>>& header,
                const std::vector<std::string>& records) {
  std::vector<std::pair<std::string, std::string>> keys = {
      {"TName", "Test contest"}, {"TDate", "20160507;20160508"},
      {"PCall", "S59ABC"},       {"PWWLo", "JN76TO"},
      {"PBand", "432 MHz"}};
  for (const auto& [key, value] : header) {
    bool replaced = false;
    for (auto& entry : keys) {
      if (entry.first == key) {
        entry.second = value;
        replaced = true;
      }
    }
    if (!replaced) keys.emplace_back(key, value);
  }
  std::string bytes = "[REG1TEST;1]\r\n";
  for (const auto& [key, value] : keys) bytes.append(key).append("=").append(value).append("\r\n");
  // The count in the section line is taken from `records`, so a log built here cannot disagree
  // with itself about the number of its records.
  bytes.append("[Remarks]\r\n[QSORecords;").append(std::to_string(records.size())).append("]\r\n");
  for (const std::string& record : records) bytes.append(record).append("\r\n");
  return bytes;
}

// A record of 2016-05-07 at `time` with `call`, `locator` and `points`,
// numbers 001 sent and 002 received.
std::string Record(const std::string& call, const std::string& locator, int points,
                   const std::string& time = "1400", const std::string& marks = ";;;") {
  // The locator is field 10 and the points are field 11, so `marks` starts at field 12 and its
  // three semicolons divide fields 12 to 15. In ";N;;D" the N is therefore field 13, the
  // new-square mark, and the D is field 15, the duplicate mark.
  return "160507;" + time + ";" + call + ";1;59;001;59;002;;" + locator + ";" +
         std::to_string(points) + ";" + marks;
}

// A small log and one line its report must contain; `what` only labels a failure.
struct LineCase {
  const char* what;
  std::string log;
  std::string line;  // a line the report must have
};

// Each case provokes one message and looks for that line alone. The same report may hold other
// findings, so a new kind of finding does not break these cases, but a changed wording does.
TEST(ReportReg1Test, ReasonsAndFindings) {
  // JN76TO to JN76TO is 1 km, to JN86AA 73 km, to JN65 no distance.
  const std::string good = Record("S51A", "JN76TO", 1);
  // Most expected numbers follow from the 1 km and 73 km distances. A claim of 70 for JN86AA is 3
  // km off and is named by line, while 2 for JN76TO is 1 km off and is only counted as rounding;
  // the same log must give both messages. For CQSOP, 149 is claimed, field 11 sums to 72 and the
  // computed sum is 73. For CToSc, CQSOs "1;2" carries the band multiplier 2, so 73 times 2 gives
  // 146. A time of 2400 is shown as 0000 in the column and quoted as logged in the reason.
  const LineCase cases[] = {
      {"one station whatever its suffix",
       Edi({}, {Record("S50AAA/P", "JN76TO", 1), Record("S50AAA", "JN76TO", 1, "1410")}),
       "  line 10  #2 1410  S50AAA  duplicate of line 9 (same station S50AAA)"},
      {"no real date",
       Edi({}, {good, "160231;1400;S52B;1;59;001;59;002;;JN76TO;1;;;;"}),
       "  line 10  #2 1400  S52B  date \"160231\" is not a date: the record takes no part "
       "in the checking"},
      {"no time", Edi({}, {good, Record("S52B", "JN76TO", 1, "2400")}),
       "  line 10  #2 0000  S52B  time \"2400\" is not a time of 0000 to 2359: the record "
       "takes no part in the checking"},
      {"no call", Edi({}, {good, Record("", "JN76TO", 1)}),
       "  line 10  #2 1400  \"\"  no callsign: the record takes no part in the checking"},
      {"no distance", Edi({}, {Record("S52B", "JN65", 0)}),
       "  line 9  #1 1400  S52B  0 points: the received locator \"JN65\" is not a locator "
       "of 6 or 8 characters"},
      {"no own locator", Edi({{"PWWLo", "JN76"}}, {Record("S52B", "JN76TO", 1)}),
       "  not checked: PWWLo JN76 is not a locator of 6 or 8 characters"},
      {"points claimed", Edi({}, {Record("S52B", "JN86AA", 70), Record("S53C", "JN76TO", 2)}),
       "  LOG.EDI: the claimed points (field 11) differ from the computed ones by more than "
       "1 km on line 9"},
      {"points claimed, rounded", Edi({}, {Record("S52B", "JN86AA", 70), Record("S53C", "JN76TO", 2)}),
       "  LOG.EDI: 1 record claims points 1 km off the computed ones, as loggers that round "
       "give them"},
      {"marks claimed", Edi({}, {Record("S52B", "JN76TO", 1, "1400", ";;;"),
                                 Record("S53C", "JN76TO", 1, "1410", ";N;;")}),
       "  LOG.EDI: the new-square marks (field 13) differ from the computed ones on lines 9 "
       "and 10"},
      {"duplicate marks", Edi({}, {Record("S52B", "JN76TO", 1, "1400", ";N;;D")}),
       "  LOG.EDI: the duplicate marks (field 15) differ from the computed duplicates on "
       "line 9"},
      {"CQSOs", Edi({{"CQSOs", "3;1"}}, {good}),
       "  LOG.EDI: CQSOs claims 3 contacts: the records not marked D number 1, and the "
       "checking counts 1"},
      {"CQSOP", Edi({{"CQSOP", "149"}}, {Record("S52B", "JN86AA", 72)}),
       "  LOG.EDI: CQSOP claims 149 points: the records' points (field 11) sum to 72, and "
       "the computed points to 73"},
      {"CWWLs", Edi({{"CWWLs", "52;0;1"}}, {Record("S52B", "JN86AA", 73, "1400", ";N;;")}),
       "  LOG.EDI: CWWLs claims 52 squares: the records not marked D mark 1, and the "
       "checking counts 1"},
      {"CToSc, the formula known",
       Edi({{"CQSOs", "1;2"}, {"CQSOP", "73"}, {"CToSc", "73"}}, {Record("S52B", "JN86AA", 73)}),
       "  LOG.EDI: CToSc claims \"73\": CQSOP times the band multiplier of CQSOs gives 146"},
      {"CToSc, the formula not known",
       Edi({{"CWWLs", "1;500;1"}, {"CToSc", "573"}}, {Record("S52B", "JN86AA", 73, "1400", ";N;;")}),
       "  LOG.EDI: CToSc claims \"573\": the contest's formula is not known (a bonus or a "
       "multiplier other than 1 is claimed)"},
      {"CODXC", Edi({{"CODXC", "S53C;JN76TO;900"}}, {Record("S52B", "JN86AA", 73)}),
       "  LOG.EDI: CODXC claims \"S53C;JN76TO;900\": the largest claimed points are 73 km, "
       "S52B (line 10); the largest computed distance is 73 km, S52B (line 10)"},
      {"PCall", Edi({{"PCall", "ABC"}}, {good}),
       "  LOG.EDI: PCall \"ABC\" is not a callsign"},
      {"PWWLo", Edi({{"PWWLo", "JN76"}}, {good}),
       "  LOG.EDI: PWWLo \"JN76\" is not a locator of 6 characters: no contact has points"},
      {"a received locator", Edi({}, {Record("S52B", "JN7", 0)}),
       "  LOG.EDI: the received locator is not a locator on line 9"},
      {"a date outside TDate", Edi({{"TDate", "20160508;20160508"}}, {good}),
       "  LOG.EDI: the date lies outside TDate \"20160508;20160508\" on line 9"},
      {"a mode code", Edi({}, {"160507;1400;S52B;X;59;001;59;002;;JN76TO;1;;;;"}),
       "  LOG.EDI: the mode code is not 0 to 9 on line 9"},
      {"what the reader met", Edi({}, {"20160507;1400;S52B;1;59;001;59;002;;JN76TO;1;;;;"}),
       "  LOG.EDI: the date on line 9 has 8 digits (yyyymmdd), not 6 (yymmdd): the reader "
       "read it as yyyymmdd"},
  };
  // Every case gets its own directory, so no log or output of an earlier case can affect a later
  // one.
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("LOG.EDI", c.log);
    RunResult run = Report(dir, {"LOG.EDI"});
    // Findings are results, not failures: even a log with an invalid record or a wrong claim ends
    // with status 0 and leaves the error stream empty.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(HasLine(run.out, c.line)) << "missing line:\n" << c.line << "\nin:\n" << run.out;
  }
}

// The seven real logs: every record read and valid; their claims compared.
TEST(ReportReg1Test, TheRealLogs) {
  TempDir dir;
  // The argument is a directory, so one call reports all the logs in it. With --json each log
  // takes exactly one line, which is why the number of lines can stand for the number of logs.
  RunResult run = Report(dir, {"--json", std::string(ZMK_FIXTURES) + "/edi-samples"});
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 7u);
  // For each file name, the number of contacts and the complete set of finding codes. An empty set
  // means that the log must give no finding at all.
  const std::map<std::string, std::pair<int, std::set<std::string>>> expected = {
      {"LZ2GG_23cm.edi", {2, {"edi_unknown_key", "claim_marks", "claim_cwwls"}}},
      {"YO2CDX_70cm.edi", {3, {"claim_points_rounded", "claim_cqsop", "claim_codxc"}}},
      {"YO2GL_70cm.edi",
       {10, {"edi_record_count", "claim_points_rounded", "claim_cqsop", "claim_codxc"}}},
      {"YO3VZ_23cm.edi", {1, {}}},
      {"YO5KDX-P_70cm.edi",
       {29, {"edi_short_record", "claim_points", "claim_marks", "claim_cqsop"}}},
      {"YO5KLD_70cm.edi", {25, {"claim_points_rounded", "claim_cqsop", "claim_codxc"}}},
      {"YT5W_23cm.edi", {27, {}}},
  };
  for (const std::string& line : lines) {
    auto log = nlohmann::json::parse(line);
    std::string file = log["file"];
    // The path in "file" depends on where the fixtures lie, so only the part after the last slash
    // is looked up.
    std::string name = file.substr(file.rfind('/') + 1);
    SCOPED_TRACE(name);
    // Stops here for an unknown name, because `at` below would throw on it.
    ASSERT_EQ(expected.count(name), 1u);
    EXPECT_EQ(log["format_in"], "reg1test");
    EXPECT_EQ(log["contacts"].size(), static_cast<std::size_t>(expected.at(name).first));
    for (const auto& contact : log["contacts"]) EXPECT_NE(contact["status"], "invalid");
    // A set, because the order of the findings and repeats of a code do not matter here. The
    // comparison below still works both ways: a missing code fails, and so does an unexpected one.
    std::set<std::string> codes;
    for (const auto& finding : log["findings"]) codes.insert(finding["code"]);
    EXPECT_EQ(codes, expected.at(name).second);
  }
}

// A directory of REG1TEST logs, data files and other files in one call.
TEST(ReportReg1Test, AFolderOfMixedLogs) {
  TempDir dir;
  dir.MakeDir("logs");
  dir.MakeDir("logs/older");
  dir.Write("logs/B.EDI", Edi({}, {Record("S52B", "JN76TO", 1)}));
  dir.Write("logs/A.DAT", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/LOG.DAT"));
  dir.Write("logs/ZMK.INI", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/ZMK.INI"));
  dir.Write("logs/NOTES.TXT", "not a log\r\n");
  dir.Write("logs/older/C.EDI", Edi({}, {Record("S53C", "JN76TO", 1)}));
  RunResult run = Report(dir, {"--json", "logs"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(
      run.err,
      "zmk-report: logs/NOTES.TXT: skipped: neither a REG1TEST log nor a data file\n"
      "zmk-report: logs/ZMK.INI: skipped: neither a REG1TEST log nor a data file\n"
      "zmk-report: logs/older: skipped: a directory, not searched\n");
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["file"], "logs/A.DAT");
  EXPECT_EQ(nlohmann::json::parse(lines[0])["format_in"], "data_file");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["file"], "logs/B.EDI");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["format_in"], "reg1test");
}

// The keys of a REG1TEST log's JSON: its header, and the contacts' values
// as logged beside the computed ones.
TEST(ReportReg1Test, JsonKeys) {
  TempDir dir;
  // The three records differ on purpose. The first claims 70 points where 73 are computed. The
  // second has no mode, "x" as the number sent, and neither a number received nor points. The
  // third has the time 2500, which makes it invalid.
  dir.Write("LOG.EDI", Edi({{"RName", "A Name"}},
                           {Record("S52B", "JN86AA", 70),
                            "160507;1410;S53C;;59;x;59;;;JN76TO;;;;;",
                            "160507;2500;S54D;1;59;003;59;004;;JN76TO;1;;;;"}));
  RunResult run = Report(dir, {"--json", "LOG.EDI"});
  // Ends the test on a failed run, since parsing output that is not JSON would throw and hide the
  // error text.
  ASSERT_EQ(run.status, 0) << run.err;
  auto log = nlohmann::json::parse(run.out);
  EXPECT_EQ(log["format_in"], "reg1test");
  EXPECT_EQ(log["header"]["RName"], "A Name");
  EXPECT_EQ(log["header"]["PBand"], "432 MHz");
  // "settings" here and "written" below must be absent altogether, not null, in the JSON of a
  // REG1TEST log.
  EXPECT_FALSE(log.contains("settings"));
  EXPECT_EQ(log["band"]["letter"], "E");
  const auto& first = log["contacts"][0];
  EXPECT_FALSE(first.contains("written"));
  // The computed value is in "points" and the logged one in "points_claimed"; neither replaces the
  // other.
  EXPECT_EQ(first["points"], 73);
  EXPECT_EQ(first["points_claimed"], 70);
  EXPECT_EQ(first["serial_sent"], 1);
  EXPECT_EQ(first["serial_received"], 2);
  const auto& second = log["contacts"][1];
  // A value that is blank or not a number becomes null, not 0, so a reader can tell "nothing
  // logged" from a logged zero.
  EXPECT_TRUE(second["points_claimed"].is_null());
  EXPECT_TRUE(second["serial_sent"].is_null());
  EXPECT_TRUE(second["serial_received"].is_null());
  EXPECT_TRUE(second["mode"].is_null());
  EXPECT_EQ(log["contacts"][2]["status"], "invalid");
  // An invalid record stays in the list at its place and gets 0 computed points, although this one
  // claims 1.
  EXPECT_EQ(log["contacts"][2]["points"], 0);
}

// The export of a REG1TEST log: the values as logged, the marks and points
// as checked, the invalid record left out and named, the entrant's remarks
// after the export's own; and its map.
TEST(ReportReg1Test, ExportAndMap) {
  TempDir dir;
  dir.Write("ENTRY.EDI", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/ENTRY.EDI"));
  // Both outputs are asked for in one run, so the export and the map come from the same checking.
  RunResult run = Report(dir, {"--edi", "OUT.EDI", "--svg", "map.svg", "ENTRY.EDI"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> edi = Lines(dir.Read("OUT.EDI"));
  // Gives the index of the first line equal to `line`, or -1. The CR is added before comparing, so
  // each successful search also shows that the exported line ends in CR LF.
  auto at = [&](const std::string& line) {
    for (std::size_t n = 0; n < edi.size(); ++n) {
      if (edi[n] == line + "\r") return static_cast<int>(n);
    }
    return -1;
  };
  EXPECT_GE(at("PCall=Q7XYZ/P"), 0);
  EXPECT_GE(at("PSect=SINGLE"), 0);
  // Five contacts count although six records are exported: the Q9ABC record is a duplicate, marked
  // D with 0 points, and stays in the file without being counted.
  EXPECT_GE(at("CQSOs=5;1"), 0);
  EXPECT_GE(at("CQSOP=916"), 0);
  EXPECT_GE(at("CToSc=916"), 0);
  int remarks = at("[Remarks]");
  // The lines after this index are read directly, so the test must not go on with -1.
  ASSERT_GE(remarks, 0);
  // Only the start is compared; what follows the program's name on that line is left open.
  EXPECT_EQ(edi[remarks + 1].rfind("Converted from ENTRY.EDI by zmk-report ", 0), 0u);
  EXPECT_EQ(edi[remarks + 2], "Written by hand for the example.\r");
  EXPECT_EQ(edi[remarks + 3], "Line 45: invalid record left out (no real time)\r");
  EXPECT_GE(at("[QSORecords;6]"), 0);
  // The locator keeps the small letters of the log: the export does not tidy up what the entrant
  // wrote.
  EXPECT_GE(at("931106;1432;QA1XYZ;1;59;002;59;004;;jo62pl;15;;;;"), 0);
  EXPECT_GE(at("931106;1522;Q9ABC;1;59;004;59;019;;JO62QM;0;;;;D"), 0);
  // A locator of four characters is too short for a distance, so the points are 0, but it still
  // names a square and can carry the new-square mark N.
  EXPECT_GE(at("931107;0830;QW5GG;1;59;001;59;030;;JO64;0;;N;;"), 0);
  EXPECT_EQ(dir.Read("map.svg").rfind("<?xml", 0), 0u);
}

// No layout file is needed; the character set of texts that are not UTF-8.
TEST(ReportReg1Test, TheCommandLine) {
  TempDir dir;
  dir.Write("LOG.EDI", Edi({{"TName", "\xc4\xc5\xcd"}}, {Record("S52B", "JN76TO", 1)}));
  RunResult latin = Report(dir, {"LOG.EDI"});
  EXPECT_EQ(latin.status, 0) << latin.err;
  EXPECT_TRUE(HasLine(latin.out, "REG1TEST log: TName \xc3\x84\xc3\x85\xc3\x8d, TDate "
                                 "20160507;20160508"))
      << latin.out;
  RunResult cyrillic = Report(dir, {"--charset", "CP1251", "LOG.EDI"});
  EXPECT_EQ(cyrillic.status, 0) << cyrillic.err;
  EXPECT_TRUE(HasLine(cyrillic.out, "REG1TEST log: TName \xd0\x94\xd0\x95\xd0\x9d, TDate "
                                    "20160507;20160508"))
      << cyrillic.out;
  const std::string not_ascii =
      "UTF-16: it is no superset of ASCII: the ASCII of a REG1TEST log would read as "
      "other characters\n";
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--charset", "NO-SUCH-SET", "LOG.EDI"},
       "NO-SUCH-SET: iconv knows no such character set\n"},
      {{"--charset", "UTF-16", "LOG.EDI"}, not_ascii},
      {{"--cross", "--charset", "UTF-16", "LOG.EDI"}, not_ascii}};
  for (const auto& [args, err] : refused) {
    RunResult run = Report(dir, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("zmk-report: --charset " + err, 0), 0u) << run.err;
  }
}

}  // namespace
}  // namespace zmk_test
