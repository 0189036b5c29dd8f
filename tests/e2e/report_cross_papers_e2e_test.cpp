// The papers a committee sends, on real logs: the edi-samples of one
// weekend (432 MHz, 1.3 GHz and the sixteen 144 MHz logs of 2m/), four of
// the 2m/ logs broken as logs arrive broken (LZ2HQ's without its call,
// LZ1JH's without its band, YO8CQQ's without records, LZ2ZY's cut short
// by its last 20 records): the committee's list, the results tables, the
// table across bands, the log-check reports and the CSV, as a table of the
// lines each must hold; and every line of them within 80 columns, but raw
// log lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "zmk_runner.h"

namespace zmk_test {
namespace {

namespace fs = std::filesystem;

// Copies the fixtures of directory `from` (under tests/fixtures) into `to`
// of `dir`, each through `change`.
template <typename Change>
void CopyLogs(const TempDir& dir, const std::string& from, const std::string& to,
              Change change) {
  for (const auto& entry :
       fs::directory_iterator(std::string(ZMK_FIXTURES) + "/" + from)) {
    if (entry.path().extension() != ".edi") continue;
    const std::string name = entry.path().filename().string();
    std::string target = to;
    std::string source = from;
    target.append("/").append(name);
    source.append("/").append(name);
    dir.Write(target, change(name, Fixture(source)));
  }
}

// The log `text` broken as `name` says, if it is one of the four.
std::string Broken(const std::string& name, std::string text) {
  if (name == "LZ2HQ_2m.edi")
    return std::regex_replace(text, std::regex("PCall=[^\r]*"), "PCall=");
  if (name == "LZ1JH_2m.edi")
    return std::regex_replace(text, std::regex("PBand=[^\r]*\r\n"), "");
  if (name == "YO8CQQ_2m.edi")
    return text.substr(0, text.find("[QSORecords")) + "[END;]\r\n";
  if (name != "LZ2ZY_2m.edi") return text;
  // Its last 20 records gone, its [QSORecords;128] as it was.
  std::size_t end = text.size();
  for (int n = 0; n < 20; ++n) end = text.rfind("\r\n160", end - 1);
  std::size_t tail = text.find("\r\n[END", end);
  return text.substr(0, end) + (tail == std::string::npos ? "\r\n" : text.substr(tail));
}

// The characters of a UTF-8 line.
std::size_t Characters(const std::string& line) {
  std::size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0u) != 0x80u;
  return n;
}

void ExpectWithin80Columns(const std::string& name, const std::string& text) {
  std::istringstream in(text);
  const std::regex raw("^  [0-9]{6};.*");  // a record, never wrapped
  for (std::string line; std::getline(in, line);) {
    if (std::regex_match(line, raw)) continue;
    EXPECT_LE(Characters(line), 80u) << name << ": " << line;
  }
}

struct Holds {
  std::string output;  // "-": the text printed; else a report or the CSV
  std::string lines;   // that follow one another in it
};

TEST(ReportCrossPapers, RealLogsAndBrokenOnes) {
  TempDir dir;
  CopyLogs(dir, "edi-samples", "logs",
           [](const std::string&, std::string text) { return text; });
  CopyLogs(dir, "edi-samples/2m", "logs/2m", Broken);
  RunOptions options;
  options.drive_root = dir.path();
  RunResult run = RunBinary(
      ZMK_REPORT_BINARY, dir.path(),
      {"--cross", "--lcr", "reports", "--csv", "results.csv", "logs", "logs/2m"},
      options);
  ASSERT_EQ(run.status, 0) << run.err;
  const Holds cases[] = {
      // The committee's list opens the text: the broken logs, the lines
      // after the end of the one cut short, the swapped columns.
      {"-",
       "Logs to look at (7)\n"
       "  E71W_2m.edi:101: with LZ2ZY, whose log is cut short before this line: judged\n"
       "    as with a station that sent no log\n"
       "  LZ2HQ_2m.edi: not ranked: no own call (PCall): its lines pair nothing\n"
       "  LZ2ZY_2m.edi: cut short: its [QSORecords;128] declares 128 records, but 108\n"},
      {"-", "  YO5OJC_2m.edi: the serial number columns look swapped"},
      {"-", "  YO8CQQ_2m.edi: not ranked: no records\n"},
      {"-", "  LZ1JH_2m.edi: not ranked: no band (PBand): its lines pair nothing\n"},
      // Titled with the contest and the rules; the bands by frequency.
      {"-",
       "\n\nResults: Cupa Napoca, 144 MHz, weekend of 2016-05-07\n"
       "  Rules: a window of 10 minutes; an error costs the log that made it the "
       "contact\n"},
      {"-", "Results: CUPA NAPOCA, 432 MHz, weekend of 2016-05-07\n"},
      {"-", "Results: no band, weekend of 2016-05-07\n"},
      // Calls in capitals, lost contacts beside the errors, a gain with its +.
      {"-",
       "     6  YO5QBS/P  KN17WP        19   3985     17   3505   12.0     2       2\n"},
      {"-",
       "     2  LZ1KSC    KN21GO        48  14152     48  14646   +3.5     0       0\n"},
      {"-", "  LZ1JH  KN12PQ  LZ1JH_2m.edi  no band (PBand): its lines pair nothing\n"},
      // A station of two bands is one row, its total their sum.
      {"-", "     1  YO5KDX/P    50095     9293        -  59388\n"},
      // The reports balance: CQSOP against the lines, a line marked D that
      // counts, a locator that is none, the distances recomputed.
      {"LZ1WF_2m.edi.lcr.txt",
       "  claimed score: 149\n"
       "  reduced by 28: the lines claim 121 points in all, CQSOP 149\n"
       "  final score: 121\n"},
      {"LZ1WF_2m.edi.lcr.txt",
       "  CQSOP claims 149 points: the records' points (field 11) sum"},
      {"LZ1KSC_2m.edi.lcr.txt",
       "  raised by 494: marked D by the logger, yet counting (1 line)\n"},
      {"LZ1KSC_2m.edi.lcr.txt", "  score: claimed 14152, final 14646, raised by 3.5 %\n"},
      {"YO5FMT_2m.edi.lcr.txt",
       "  reduced by 87: a time beyond the window (1 line)\n"
       "  reduced by 1: no locator received, 0 km (1 line)\n"
       "  raised by 5: the IARU distance of the locators, not the "
       "points claimed (5\n"},
      {"YO5FMT_2m.edi.lcr.txt",
       "    47  1435  YO5CRI           1      0  no locator received, 0 km\n"},
      {"LZ3BD-2_2m.edi.lcr.txt", "    LZ2GG sent no log on this band, only on another\n"},
      {"E71W_2m.edi.lcr.txt",
       "    LZ2ZY's log is cut short before this line: judged as with a "
       "station that\n"},
      {"YO5FMT_2m.edi.lcr.txt",
       "Log-check report: YO5FMT (YO5FMT_2m.edi)\n"
       "  Cupa Napoca, 144 MHz, weekend of 2016-05-07; locator KN16TS; section A.\n"},
      {"results.csv", "errors,lost,not_ranked,file\r\n"},
  };
  for (const Holds& c : cases) {
    const std::string text = c.output == "-" ? run.out : dir.Read("reports/" + c.output);
    const std::string shown = c.output == "results.csv" ? dir.Read("results.csv") : text;
    EXPECT_NE(shown.find(c.lines), std::string::npos) << c.output << " lacks\n"
                                                      << c.lines << "\nin\n"
                                                      << shown;
  }
  ExpectWithin80Columns("the text", run.out);
  for (const auto& entry : fs::directory_iterator(dir.path() + "/reports")) {
    const std::string report = dir.Read("reports/" + entry.path().filename().string());
    ExpectWithin80Columns(entry.path().filename().string(), report);
    // Notes for the committee stay in its listing.
    EXPECT_EQ(report.find("judge by hand"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace zmk_test
