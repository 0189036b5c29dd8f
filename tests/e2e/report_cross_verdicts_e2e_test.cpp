// The verdicts a committee signs, on real logs: the edi-samples of one
// weekend (432 MHz, 1.3 GHz, and 2m/, sixteen 144 MHz logs) checked in one
// run with a few hand-made logs of a later weekend (cross/rules/), each
// case checked by hand against the raw lines of both logs; then 2m/ with
// a copy of LZ2ZY's log whose clock is moved 12 and 180 minutes.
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
  std::string witness;  // file:line; "": none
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
    EXPECT_EQ(LineOf(c["witness"]), v.witness);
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
//  - LZ2FO:47 names LZ2SQ at 1730 (received 032, KN33GN), whom nine other
//    logs name at KN33GN; LZ2HQ:74 names LZ2FO at 1730 and got LZ2FO's
//    008 right, but LZ2FO's own data ties nothing of LZ2HQ's (LZ2HQ sent
//    034 from KN12KR) and LZ2FO's log holds no line with LZ2HQ: no busted
//    pair. LZ2SQ sent no log; LZ2HQ's line is not in LZ2FO's log.
//  - YO5KDX-P:108 (YO2LEA 1954, one edit from YO2LZA) and :137 (LZ3BF
//    0519, one edit from LZ3BD/2's station): YO2LZA's only line with
//    YO5KDX/P, at 1607, is paired; LZ3BD/2 has none: no witness, so
//    contacts with stations that sent no log, which score.
//  - YO5ER-P:61 (YO5FMT at 1429) and YO5FMT:45 (YO5ER/P at 1413): YO5ER/P
//    sent 020 at 1428 and 022 at 1434 around its 021, so 1413 lies
//    outside its span; YO5FMT's 002 at 1413 and 004 at 1434 hold 1429:
//    the time is YO5FMT's alone.
//  - rules/ (2016-06-04): S51A logs S52B at 1200 (received 009 for 001)
//    and at 1210 (received 001), S52B logs S51A once at 1200: the nearer
//    in time pairs, S51A is charged the serial and its 1210 line is a
//    duplicate. S53C's S54X (received S54D's 005, a wrong locator) is a
//    busted pair charging only the call. S55E's S56X ties nothing of
//    S56F's line (only S56F copied S55E's number), which pairs with
//    nothing: a probable bust with its witness.
TEST(ReportCrossVerdicts, RealLogsAndHandMadeCases) {
  TempDir dir;
  CopyFixtures(dir, "edi-samples", "logs");
  CopyFixtures(dir, "edi-samples/2m", "logs/2m");
  CopyFixtures(dir, "cross/rules", "rules");
  RunResult run = Cross(dir, {"logs", "logs/2m", "rules"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string fo = "LZ2FO_2m.edi", hq = "LZ2HQ_2m.edi", kdx = "YO5KDX-P_2m.edi",
                    er = "YO5ER-P_2m.edi", fmt = "YO5FMT_2m.edi";
  ExpectVerdicts(
      ContactsOf(run.out),
      {
          {fo + ":47", "no_log", {}, {}, "", "", 299},
          {hq + ":74", "nil", {}, {}, "", "", 0},
          {kdx + ":108", "no_log", {}, {}, "", "", 97},
          {kdx + ":137", "no_log", {}, {}, "", "", 491},
          {er + ":61", "confirmed", {"time:" + fmt}, {}, fmt + ":45", "", 88},
          {fmt + ":45", "error", {"time:" + fmt}, {"suffix"}, er + ":61", "", 0},
          {"S51A.edi:9", "error", {"serial:S51A.edi"}, {}, "S52B.edi:9", "", 0},
          {"S51A.edi:10", "duplicate", {}, {}, "", "", 0},
          {"S52B.edi:9", "confirmed", {"serial:S51A.edi"}, {}, "S51A.edi:9", "", 26},
          {"S53C.edi:9", "error", {"call:S53C.edi"}, {"suffix", "uncharged_locator"},
           "S54D.edi:9", "", 0},
          {"S54D.edi:9", "confirmed", {"call:S53C.edi"}, {}, "S53C.edi:9", "", 192},
          {"S55E.edi:9", "busted", {}, {"witness"}, "", "S56F.edi:9", 65},
          {"S56F.edi:9", "nil", {}, {"witness"}, "", "S55E.edi:9", 0},
      });
  ExpectReportLines(
      dir,
      {
          {fo + ".lcr.txt",
           "  LZ2FO_2m.edi:47\n"
           "  160507;1730;LZ2SQ;1;59;008;59;032;;KN33GN;299;;;;\n"
           "    LZ2SQ sent no log\n"},
          {fo + ".lcr.txt", "Busted calls (0)\n"},
          {hq + ".lcr.txt",
           "Not in log (1)\n"
           "  LZ2HQ_2m.edi:74\n"
           "  160507;1730;LZ2FO;1;59;034;59;008;;KN13KX;139;;;;\n"
           "    not in the log of LZ2FO (LZ2FO_2m.edi)\n"},
          {kdx + ".lcr.txt", "Probably busted (0)\n"},
          {kdx + ".lcr.txt",
           "  YO5KDX-P_2m.edi:108\n"
           "  160507;1954;YO2LEA;1;59;066;59;001;;KN06WK;96;;;;\n"
           "    YO2LEA sent no log; unique: no other log names it\n"},
          {er + ".lcr.txt", "Time beyond the window (0)\n"},
          {fmt + ".lcr.txt",
           "Time beyond the window (1)\n"
           "  YO5FMT_2m.edi:45\n"
           "  160507;1413;YO5ER/P29;1;59;003;59;021;;KN27FH;87;;;;\n"
           "  YO5ER-P_2m.edi:61\n"
           "  160507;1429;YO5FMT;1;59;021;59;003;;KN16TS;88;;;;\n"
           "    logged at 1413, YO5ER/P at 1429: 16 minutes apart; charged to this log\n"
           "      alone: its time lies outside YO5ER/P's span\n"
           "    YO5FMT's numbers sent around it place the contact between 1413 and 1434: "
           "2\n"
           "      at 1413 (YO5FMT_2m.edi:44), 4 at 1434 (YO5FMT_2m.edi:46)\n"
           "    YO5ER/P's numbers sent around it place the contact between 1428 and "
           "1434: 20\n"
           "      at 1428 (YO5ER-P_2m.edi:60), 22 at 1434 (YO5ER-P_2m.edi:62)\n"},
          {"S51A.edi.lcr.txt", "    number logged 9, S52B sent 1\n"},
          {"S51A.edi.lcr.txt", "    a duplicate of line 9\n"},
          {"S53C.edi.lcr.txt",
           "    call logged S54X, probably S54D\n"
           "    not charged beside the call: locator logged JN75AB, S54D's own is "
           "JN75AA\n"},
          {"S55E.edi.lcr.txt",
           "Probably busted (1)\n"
           "  S55E.edi:9\n"
           "  160604;1400;S56X;1;59;001;59;007;;JN76PA;1;;;;\n"
           "  S56F.edi:9\n"
           "  160604;1402;S55E;1;59;003;59;001;;JN76PO;1;;;;\n"
           "    call logged S56X, probably S56F, who sent a log: its line below names "
           "S55E\n"
           "      at about the time and pairs with nothing\n"},
          {"S56F.edi.lcr.txt",
           "    not in the log of S55E (S55E.edi)\n"
           "    perhaps the contact of S55E's line above, whose call S56X is one edit "
           "from\n"
           "      this station's: a probably busted call\n"},
      });
}

// `text`, a REG1TEST log of 7 and 8 May 2016, with every record's time
// `minutes` later.
std::string ClockMoved(const std::string& text, int minutes) {
  auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  std::string moved;
  bool records = false;
  for (std::size_t at = 0, end; at < text.size(); at = end + 2) {
    end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.rfind("[QSORecords", 0) == 0) {
      records = true;
    } else if (line.rfind('[', 0) == 0) {
      records = false;
    } else if (records && line.size() > 12 && line[6] == ';' && line[11] == ';') {
      const int hhmm = std::stoi(line.substr(7, 4));
      const int minute = hhmm / 100 * 60 + hhmm % 100 + minutes;
      const int day = std::stoi(line.substr(4, 2)) + minute / 1440;
      line = line.substr(0, 4) + two(day) + ";" + two(minute % 1440 / 60) +
             two(minute % 60) + line.substr(11);
    }
    moved += line + (end < text.size() ? "\r\n" : "");
  }
  return moved;
}

// LZ2ZY's clock moved: its nine pairs with the others are found beyond the
// window and tell the offset, with its sign; 180 minutes is local time in
// May (UTC+3). The finding stands in its report with the pairs.
TEST(ReportCrossVerdicts, AClockMovedTwelveAndHundredEightyMinutes) {
  struct Case {
    int minutes;
    std::string finding;
    std::string pair;  // one of the pairs, as the report lists it
  };
  const std::string over =
      ": the median of this log's time minus the other's over 9 pairs of exact calls, 9 of "
      "them within 2 minutes of it; not applied";
  const Case cases[] = {
      {12, "the clock seems off by +12 minutes" + over,
       "  LZ2ZY_2m.edi:46\n"
       "  160507;1442;LZ1JH;1;59;006;59;004;;KN12PQ;126;;;;\n"
       "  LZ1JH_2m.edi:44\n"
       "  160507;1430;LZ2ZY;1;59;004;59;006;;KN13OT;126;;;;\n"
       "    logged at 1442, LZ1JH at 1430: +12 minutes\n"},
      {180,
       "the clock seems off by +180 minutes, probably kept in local time (UTC+3)" + over,
       "  LZ2ZY_2m.edi:46\n"
       "  160507;1730;LZ1JH;1;59;006;59;004;;KN12PQ;126;;;;\n"
       "  LZ1JH_2m.edi:44\n"
       "  160507;1430;LZ2ZY;1;59;004;59;006;;KN13OT;126;;;;\n"
       "    logged at 1730, LZ1JH at 1430: +180 minutes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    TempDir dir;
    CopyFixtures(dir, "edi-samples/2m", "2m");
    dir.Write("2m/LZ2ZY_2m.edi", ClockMoved(Fixture("edi-samples/2m/LZ2ZY_2m.edi"), c.minutes));
    RunResult run = Cross(dir, {"2m"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream in(run.out);
    int clock_notes = 0;
    for (std::string line; std::getline(in, line);) {
      Json log = Json::parse(line);
      if (log["kind"] != "log" || log["file"] != "LZ2ZY_2m.edi") continue;
      ASSERT_EQ(log["findings"].size(), 1u);
      EXPECT_EQ(log["findings"][0]["code"], "clock_offset");
      EXPECT_EQ(log["findings"][0]["text"], c.finding);
      for (const Json& contact : log["contacts"]) {
        for (const Json& note : contact["notes"]) clock_notes += note == "clock";
      }
    }
    EXPECT_EQ(clock_notes, 9);
    // The finding, wrapped, in the report's findings.
    std::string first_words = c.finding.substr(0, c.finding.find(':'));
    ExpectReportLines(dir, {{"LZ2ZY_2m.edi.lcr.txt", "\n  " + first_words + ":"},
                            {"LZ2ZY_2m.edi.lcr.txt",
                             "Pairs the clock finding rests on, for information (9)\n"},
                            {"LZ2ZY_2m.edi.lcr.txt", c.pair}});
  }
}

}  // namespace
}  // namespace zmk_test
