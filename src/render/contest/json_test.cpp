// The JSON Lines of a cross-check: read back with nlohmann-json.
#include "render/contest/json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cross/check.h"
#include "cross/ingest.h"
#include "reg1test/log.h"
#include "testing/synthetic_contest.h"

namespace zmk {
namespace {

using Json = nlohmann::ordered_json;

// A record of 2016-05-07: time, call, sent and received numbers, the
// received locator.
struct Rec {
  // The texts go into the record as given, unchecked, so a test can hand in a time such as 2460
  // and get an invalid line.
  std::string time, call, sent, received, locator;
};

constexpr int kFirstRecordLine = 9;

// Builds a log as REG1TEST text and sends it through the real reader, so line numbers, dates and
// validity come from parsing and not from the test. The header carries no CQSOs, and so the
// claimed contacts are null in the JSON.
CrossLog Log(const std::string& file, const std::string& call, const std::string& locator,
             const std::vector<Rec>& records) {
  std::string text = "[REG1TEST;1]\r\nTName=Test\r\nTDate=20160507;20160508\r\nPCall=" + call +
                     "\r\nPWWLo=" + locator + "\r\nPBand=432 MHz\r\nPSect=SINGLE\r\n" +
                     "[QSORecords;" + std::to_string(records.size()) + "]\r\n";
  // Each record has the same date and claims one point. The empty field before the locator is the
  // received exchange.
  for (const Rec& r : records) {
    text += "160507;" + r.time + ";" + r.call + ";1;59;" + r.sent + ";59;" + r.received +
            ";;" + r.locator + ";1;;;;\r\n";
  }
  Reg1TestLog edi;
  std::string error;
  // A failed read is recorded without ending the helper: the fatal ASSERT macros need a function
  // that returns void.
  EXPECT_TRUE(ReadReg1TestLog(text, "", edi, error)) << error;
  return CrossLogOfReg1Test(edi, file);
}

// A pair confirmed, a serial copied wrongly, a time charged to both logs,
// a unique station, an invalid line, and an earlier copy of B's log set
// aside; the logs given out of name order.
CrossContest SmallContest() {
  // A's 1400 and B's 1401 pair one minute apart. A logs 005 as received where C sent 002 at 1411:
  // the serial error, charged to A. B's 1600 and C's 1700 lie an hour apart: the time error,
  // charged to both. A's 2460 is no time of day, and nobody else names S59XYZ.
  CrossContest contest;
  contest.logs = {
      Log("dir/C.edi", "S53C", "JN86AA",
          {{"1411", "S51A", "002", "002", "JN76TO"},
           {"1700", "S52B/P", "003", "002", "JN76PO"},
           {"1230", "S59XYZ", "001", "001", "JN66AA"}}),
      Log("A.edi", "S51A", "JN76TO",
          {{"1400", "S52B", "001", "001", "JN76PO"},
           {"1410", "S53C", "002", "005", "JN86AA"},
           {"2460", "S53C", "003", "001", "JN86AA"}}),
      Log("B.edi", "S52B/P", "JN76PO",
          {{"1401", "S51A", "001", "001", "JN76TO"},
           {"1600", "S53C", "002", "003", "JN86AA"}}),
      Log("B-old.edi", "S52B/P", "JN76PO", {{"1401", "S51A", "001", "001", "JN76TO"}}),
  };
  // The findings of the reader run beside the logs by index, so index 1 here is A.edi, the second
  // log given.
  contest.reading.resize(contest.logs.size());
  contest.reading[1].push_back({"A.edi", "edi_test", "a finding of the reader", -1});
  // The result is worked out from the logs and the options as they stand now. A test that changes
  // the options afterwards must run the check again.
  contest.result = CrossCheck(contest.logs, contest.options);
  return contest;
}

// Joins the pieces in the order they are handed over. The plain append needs no lock, since the
// writer calls back on this thread.
std::string Written(const CrossContest& contest, unsigned threads) {
  std::string text;
  WriteCrossJson(contest, [&](std::string_view piece) { text.append(piece); }, threads);
  return text;
}

std::vector<Json> Lines(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream in(text);
  // getline takes the line end away, and parse throws on anything that is not one whole JSON
  // value, so a blank line or an object split over two lines fails the test.
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

// The result refers into `lines`, which must outlive it. A caller that passes a temporary has to
// copy what it wants within the same expression.
const Json& LogOf(const std::vector<Json>& lines, const std::string& file) {
  for (const Json& line : lines) {
    // The kind is tested first, so that "file" is looked up in log records alone; a group record
    // has no such key.
    if (line["kind"] == "log" && line["file"] == file) return line;
  }
  // Static, so that the reference stays valid after the return when no log matches.
  static const Json none;
  ADD_FAILURE() << "no log " << file;
  return none;
}

// The keys of `object` in order, each with the type of its value.
std::vector<std::string> KeysOf(const Json& object) {
  // ordered_json keeps the keys as they were written, so comparing this list checks their order
  // too.
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) {
    // is_number_integer holds for signed and unsigned numbers alike; a number written with a
    // fraction would come out as "other".
    const char* type = it->is_string()           ? "string"
                       : it->is_boolean()        ? "bool"
                       : it->is_number_integer() ? "int"
                       : it->is_object()         ? "object"
                       : it->is_array()          ? "array"
                       : it->is_null()           ? "null"
                                                 : "other";
    keys.push_back(it.key() + ":" + type);
  }
  return keys;
}

using Keys = std::vector<std::string>;

// The records of `kind`, in their order.
std::vector<Json> OfKind(const std::vector<Json>& lines, const std::string& kind) {
  // The records are copied, so the result may outlive `lines`, which some tests pass as a
  // temporary.
  std::vector<Json> found;
  for (const Json& line : lines) {
    if (line["kind"] == kind) found.push_back(line);
  }
  return found;
}

TEST(CrossJson, KeysAndTypesOfASmallContest) {
  std::vector<Json> lines = Lines(Written(SmallContest(), 0));
  // What needs a person first, then the groups, each weekend across its
  // bands, then the logs.
  ASSERT_EQ(lines.size(), 7u);
  // The seven objects are one look, one group, one across and four logs; the fixed indexes 0 to 2
  // below rest on that order.
  EXPECT_EQ(lines[2]["kind"], "across");
  EXPECT_EQ(KeysOf(lines[2]),
            (Keys{"kind:string", "weekend:string", "bands:array", "stations:array"}));
  EXPECT_EQ(KeysOf(lines[2]["stations"][0]),
            (Keys{"station:string", "section:string", "rank:int", "scores:array",
                  "total:int"}));
  // The one look record comes from the set-aside copy. The reader's finding on A.edi raises none
  // and shows up in its log record alone.
  EXPECT_EQ(lines[0]["kind"], "look");
  EXPECT_EQ(KeysOf(lines[0]), (Keys{"kind:string", "file:string", "line:null",
                                    "code:string", "text:string"}));
  EXPECT_EQ(lines[0]["code"], "copy_set_aside");
  EXPECT_EQ(
      KeysOf(lines[1]),
      (Keys{"kind:string", "contest:string", "weekend:string", "band:string", "logs:int",
            "pairs:int", "confirmed:int", "error:int", "errors:object", "nil:int",
            "duplicate:int", "busted:int", "no_log:int", "unique:int", "invalid:int"}));
  // "B-old.edi" comes before "B.edi" because '-' sorts before '.', and "dir/C.edi" is named
  // without its directory.
  std::vector<std::string> files;
  for (const Json& log : OfKind(lines, "log")) files.push_back(log["file"]);
  EXPECT_EQ(files, (Keys{"A.edi", "B-old.edi", "B.edi", "C.edi"}));  // by base name

  const Json& a = LogOf(lines, "A.edi");
  EXPECT_EQ(KeysOf(a),
            (Keys{"kind:string", "file:string", "call:string", "weekend:string",
                  "band:string", "section:string", "ranked:bool", "set_aside:bool",
                  "not_ranked:null", "claimed:object", "final:object", "rank:int",
                  "lost:int", "findings:array", "contacts:array"}));
  EXPECT_EQ(KeysOf(a["claimed"]), (Keys{"contacts:null", "score:int"}));  // no CQSOs
  EXPECT_EQ(KeysOf(a["final"]), (Keys{"contacts:int", "score:int"}));
  EXPECT_EQ(a["weekend"], "2016-05-07");
  EXPECT_EQ(a["band"], "432 MHz");
  EXPECT_EQ(a["findings"], Json::parse(R"([{"code":"edi_test","text":"a finding of the reader"}])"));
  ASSERT_EQ(a["contacts"].size(), 3u);
  const Json& paired = a["contacts"][0];
  EXPECT_EQ(KeysOf(paired),
            (Keys{"line:int", "call:string", "date:int", "time:int", "status:string",
                  "unique:bool", "classes:array", "notes:array", "partner:object",
                  "dt:int", "witness:null", "claimed_points:int", "points:int"}));
  EXPECT_EQ(paired["line"], kFirstRecordLine);
  EXPECT_EQ(paired["date"], 20160507);
  EXPECT_EQ(paired["time"], 1400);
  EXPECT_EQ(paired["status"], "confirmed");
  EXPECT_EQ(paired["partner"], Json::parse(R"({"file":"B.edi","line":9})"));
  // The difference is this log's time less the partner's: 1400 against 1401 gives -1.
  EXPECT_EQ(paired["dt"], -1);
  EXPECT_EQ(paired["notes"], Json::parse(R"(["suffix"])"));  // S52B for S52B/P
  EXPECT_GT(paired["points"], 0);
  // The time 2460 makes the date null as well, though 160507 by itself is a good date.
  const Json& invalid = a["contacts"][2];
  EXPECT_EQ(KeysOf(invalid),
            (Keys{"line:int", "call:string", "date:null", "time:null", "status:string",
                  "unique:bool", "classes:array", "notes:array", "partner:null",
                  "dt:null", "witness:null", "claimed_points:int", "points:int"}));
  EXPECT_EQ(invalid["status"], "invalid");

  // C's 1230 contact with S59XYZ: unique is a flag beside the status no_log, not a status of its
  // own.
  const Json& unique = LogOf(lines, "C.edi")["contacts"][2];
  EXPECT_EQ(unique["status"], "no_log");
  EXPECT_EQ(unique["unique"], true);

  // The older copy of B's log keeps its record and its finding, but has no rank and lists no
  // contacts although it holds one line.
  const Json& aside = LogOf(lines, "B-old.edi");
  EXPECT_EQ(aside["set_aside"], true);
  EXPECT_EQ(aside["ranked"], false);
  EXPECT_EQ(aside["not_ranked"], "set_aside");
  EXPECT_TRUE(aside["rank"].is_null());
  EXPECT_TRUE(aside["contacts"].empty());
  ASSERT_EQ(aside["findings"].size(), 1u);
  EXPECT_EQ(aside["findings"][0]["code"], "copy_set_aside");
}

TEST(CrossJson, AGroupCountsItsPairsOnceAndItsLinesByStatus) {
  // Three logs count, the set-aside one left out, and their pairs are A-B, A-C and B-C. Confirmed
  // 3, error 3, no_log 1 and invalid 1 make up the 8 lines of the three logs; unique counts the
  // no_log line a second time. The time class is 1 although both logs are charged.
  std::vector<Json> groups = OfKind(Lines(Written(SmallContest(), 0)), "group");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(
      groups[0],
      Json::parse(
          R"({"kind":"group","contest":"Test","weekend":"2016-05-07","band":"432 MHz",
      "logs":3,"pairs":3,"confirmed":3,"error":3,
      "errors":{"time":1,"locator":0,"exchange":0,"serial":1,"call":0},
      "nil":0,"duplicate":0,"busted":0,"no_log":1,"unique":1,"invalid":1})"));
}

// A pair's classes stand on both its lines, once for each log charged.
TEST(CrossJson, AClassStandsOnBothLinesOnceForEachLogCharged) {
  std::vector<Json> lines = Lines(Written(SmallContest(), 0));
  // The second line of B, logged at 1600, pairs with the second line of C, logged at 1700. Each of
  // the two lists its own log first among the charges.
  const Json b = LogOf(lines, "B.edi")["contacts"][1];
  const Json c = LogOf(lines, "C.edi")["contacts"];
  const Json a = LogOf(lines, "A.edi")["contacts"][1];
  EXPECT_EQ(b["classes"], Json::parse(R"([{"class":"time","charged_to":"B.edi"},
                                           {"class":"time","charged_to":"C.edi"}])"));
  EXPECT_EQ(c[1]["classes"], Json::parse(R"([{"class":"time","charged_to":"C.edi"},
                                              {"class":"time","charged_to":"B.edi"}])"));
  EXPECT_EQ(b["dt"], -60);
  EXPECT_EQ(c[1]["dt"], 60);
  // A copied the serial wrongly, so its line is an error, while C's line of the same pair carries
  // the class and stays confirmed.
  const Json serial = Json::parse(R"([{"class":"serial","charged_to":"A.edi"}])");
  EXPECT_EQ(a["classes"], serial);
  EXPECT_EQ(a["status"], "error");
  EXPECT_EQ(c[0]["classes"], serial);
  EXPECT_EQ(c[0]["status"], "confirmed");
}

// A line outside the contest period has the class "period", its own; its
// status stays.
TEST(CrossJson, ALineOutsideThePeriodHasTheClassPeriod) {
  CrossContest contest = SmallContest();
  // With the start at 1300, C's 1230 line alone falls outside; the other valid lines begin at
  // 1400.
  contest.options.period_start = MinuteOf(20160507, 1300);
  contest.result = CrossCheck(contest.logs, contest.options);
  const Json unique = LogOf(Lines(Written(contest, 0)), "C.edi")["contacts"][2];
  EXPECT_EQ(unique["status"], "no_log");
  EXPECT_EQ(unique["classes"],
            Json::parse(R"([{"class":"period","charged_to":"C.edi"}])"));
  EXPECT_EQ(unique["points"], 0);
}

// Enough logs for several pieces: the same bytes on one thread and on
// many, and every line an object.
TEST(CrossJson, TheSameBytesOnAnyNumberOfThreads) {
  SyntheticOptions options;
  options.logs = 120;
  options.contacts = 90;
  options.errors = {20, 20, 20, 20, 20};
  SyntheticContest synthetic = MakeSyntheticContest(options);
  CrossContest contest;
  for (const SyntheticLog& log : synthetic.logs) {
    Reg1TestLog edi;
    std::string error;
    ASSERT_TRUE(ReadReg1TestLog(log.bytes, "", edi, error));
    contest.logs.push_back(CrossLogOfReg1Test(edi, log.station.file));
  }
  contest.result = CrossCheck(contest.logs, contest.options);
  // The single-threaded text is the reference. The machine's own thread count is run twice, so
  // that two schedules are compared with it.
  const std::string one = Written(contest, 1);
  EXPECT_EQ(Written(contest, 4), one);
  EXPECT_EQ(Written(contest, 0), one);
  EXPECT_EQ(Written(contest, 0), one);
  std::vector<Json> logs = OfKind(Lines(one), "log");
  ASSERT_EQ(logs.size(), contest.logs.size());
  // A contact stands in the logs of both its stations, hence twice the planned count, less the
  // lines the generator dropped.
  std::size_t contacts = 0;
  for (const Json& log : logs) contacts += log["contacts"].size();
  EXPECT_EQ(contacts, ContestPlan::ContactCount(options.logs, options.contacts) * 2 -
                          static_cast<std::size_t>(options.errors.dropped));
}

}  // namespace
}  // namespace zmk
