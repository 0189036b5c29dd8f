#include "cross/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "cross/ingest.h"
#include "reg1test/log.h"
#include "testing/synthetic_contest.h"

namespace zmk {
namespace {

// A record of 2016-05-07: time, call, sent and received numbers, the
// received locator.
struct Rec {
  std::string time, call, sent, received, locator;
};

std::string EdiText(const std::string& call, const std::string& locator,
                    const std::vector<Rec>& records, const std::string& band = "432 MHz",
                    const std::string& section = "SINGLE") {
  std::string text = "[REG1TEST;1]\r\nTName=Test\r\nTDate=20160507;20160508\r\nPCall=" + call +
                     "\r\nPWWLo=" + locator + "\r\nPBand=" + band + "\r\nPSect=" + section +
                     "\r\n[QSORecords;" + std::to_string(records.size()) + "]\r\n";
  for (const Rec& r : records) {
    text += "160507;" + r.time + ";" + r.call + ";1;59;" + r.sent + ";59;" + r.received +
            ";;" + r.locator + ";1;;;;\r\n";
  }
  return text;
}

CrossLog Log(const std::string& file, const std::string& call, const std::string& locator,
             const std::vector<Rec>& records, const std::string& band = "432 MHz",
             const std::string& section = "SINGLE") {
  Reg1TestLog edi;
  std::string error;
  EXPECT_TRUE(ReadReg1TestLog(EdiText(call, locator, records, band, section), "", edi, error))
      << error;
  return CrossLogOfReg1Test(edi, file);
}

// The records of a small contest: a pair of each status and class.
std::vector<CrossLog> SmallContest() {
  return {
      Log("A.edi", "S51A", "JN76TO",
          {{"1400", "S52B", "001", "001", "JN76PO"},      // confirmed
           {"1410", "S53C", "002", "005", "JN86AA"},      // serial copied wrongly
           {"1500", "S54E", "003", "004", "JN75AA"},      // busted: S54D
           {"1900", "S52B", "004", "009", "JN76PO"},      // duplicate
           {"2000", "S58QQQ", "005", "001", "JN66AA"},    // no log, not unique
           {"2460", "S53C", "006", "001", "JN86AA"},      // invalid
           {"2101", "S54D", "007", "005", "JN75AA"}}),    // witness: D's S51B
      Log("B.edi", "S52B/P", "JN76PO",
          {{"1401", "S51A", "001", "001", "JN76TO"},
           {"1600", "S53C", "002", "003", "JN86AA"},      // time
           {"1800", "S54D", "003", "001", "JN75AA"}}),    // not in D's log
      Log("C.edi", "S53C", "JN86AA",
          {{"1411", "S51A", "002", "002", "JN76TO"},
           {"1700", "S52B/P", "003", "002", "JN76PO"},
           {"1230", "S59XYZ", "001", "001", "JN66AA"},    // no log, unique
           {"2030", "S58QQQ", "004", "002", "JN66AA"}}),
      Log("D.edi", "S54D", "JN75AA",
          {{"1501", "S51A", "004", "003", "JN76TO"},
           {"2100", "S51B", "005", "001", "JN76TA"}}),    // probably busted: A's 2101
  };
}

struct Expected {
  std::string file;
  int line;  // index in the log's lines
  CrossStatus status;
  std::uint8_t charged_here;
};

TEST(CrossCheck, EveryStatusAndClassOfASmallContest) {
  std::vector<CrossLog> logs = SmallContest();
  CrossResult result = CrossCheck(logs, CrossOptions());
  ASSERT_EQ(result.groups.size(), 1u);
  const Expected expected[] = {
      {"A.edi", 0, CrossStatus::kConfirmed, 0},
      {"A.edi", 1, CrossStatus::kError, kClassSerial},
      {"A.edi", 2, CrossStatus::kError, kClassCall},
      {"A.edi", 3, CrossStatus::kDuplicate, 0},
      {"A.edi", 4, CrossStatus::kNoLog, 0},
      {"A.edi", 5, CrossStatus::kInvalid, 0},
      {"A.edi", 6, CrossStatus::kNil, 0},
      {"B.edi", 0, CrossStatus::kConfirmed, 0},
      {"B.edi", 1, CrossStatus::kError, kClassTime},
      {"B.edi", 2, CrossStatus::kNil, 0},
      {"C.edi", 0, CrossStatus::kConfirmed, 0},
      {"C.edi", 1, CrossStatus::kError, kClassTime},
      {"C.edi", 2, CrossStatus::kNoLog, 0},
      {"C.edi", 3, CrossStatus::kNoLog, 0},
      {"D.edi", 0, CrossStatus::kConfirmed, 0},
      {"D.edi", 1, CrossStatus::kBusted, 0},
  };
  std::map<std::string, std::size_t> index;
  for (std::size_t n = 0; n < logs.size(); ++n) index[logs[n].file] = n;
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.file + " line " + std::to_string(e.line));
    const LineVerdict& v = result.logs[index[e.file]].lines[e.line];
    EXPECT_EQ(CrossStatusName(v.status), std::string(CrossStatusName(e.status)));
    EXPECT_EQ(v.charged_here, e.charged_here);
  }
  const auto& a = result.logs[index["A.edi"]].lines;
  EXPECT_EQ(a[2].round, 2);                        // the busted call's pair
  EXPECT_EQ(a[2].partner_log, index["D.edi"]);
  EXPECT_EQ(result.logs[index["D.edi"]].lines[0].charged_there, kClassCall);
  EXPECT_EQ(a[1].charged_there, 0);                // C copied A's number right
  EXPECT_FALSE(a[4].unique);
  EXPECT_TRUE(result.logs[index["C.edi"]].lines[2].unique);
  EXPECT_EQ(result.logs[index["B.edi"]].lines[0].notes & kNoteSuffix, 0);
  EXPECT_NE(result.logs[index["A.edi"]].lines[0].notes & kNoteSuffix, 0);  // S52B for S52B/P
  // The probable bust and its witness name each other.
  const LineLinks busted = result.logs[index["D.edi"]].LinksOf(1);
  const LineLinks witness = result.logs[index["A.edi"]].LinksOf(6);
  EXPECT_EQ(std::make_pair(busted.witness_log, busted.witness_line),
            std::make_pair(static_cast<std::uint32_t>(index["A.edi"]), 6u));
  EXPECT_EQ(std::make_pair(witness.witness_log, witness.witness_line),
            std::make_pair(static_cast<std::uint32_t>(index["D.edi"]), 1u));
  EXPECT_NE(a[6].notes & kNoteWitness, 0);
}

// A pair's verdict is the same from both ends, and no output depends on
// the order the logs are given in.
TEST(CrossCheck, SymmetricAndIndependentOfTheOrder) {
  std::vector<CrossLog> logs = SmallContest();
  CrossResult first = CrossCheck(logs, CrossOptions());
  for (std::size_t n = 0; n < logs.size(); ++n) {
    for (std::size_t i = 0; i < first.logs[n].lines.size(); ++i) {
      const LineVerdict& v = first.logs[n].lines[i];
      if (v.partner_log == kNoPartner) continue;
      const LineVerdict& w = first.logs[v.partner_log].lines[v.partner_line];
      EXPECT_EQ(w.partner_log, n);
      EXPECT_EQ(w.partner_line, i);
      EXPECT_EQ(w.charged_here, v.charged_there);
      EXPECT_EQ(w.dt, -v.dt);
    }
  }
  std::vector<CrossLog> reversed(logs.rbegin(), logs.rend());
  CrossResult second = CrossCheck(reversed, CrossOptions());
  for (std::size_t n = 0; n < logs.size(); ++n) {
    const LogResult& a = first.logs[n];
    const LogResult& b = second.logs[logs.size() - 1 - n];
    ASSERT_EQ(a.lines.size(), b.lines.size());
    EXPECT_EQ(a.final_score, b.final_score);
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
      EXPECT_EQ(a.lines[i].status, b.lines[i].status) << logs[n].file << " " << i;
      EXPECT_EQ(a.lines[i].points, b.lines[i].points);
    }
  }
}

// Points: the distance for each line that counts, one per station; with
// --penalty both an error charged to the other log costs this one too.
TEST(CrossCheck, PointsOnePerStationAndThePenalty) {
  std::vector<CrossLog> logs = SmallContest();
  CrossResult receiver = CrossCheck(logs, CrossOptions());
  const auto& c = receiver.logs[2].lines;
  EXPECT_GT(c[0].points, 0);  // C's line with A, whose own copy was wrong
  EXPECT_EQ(receiver.logs[0].lines[1].points, 0);
  EXPECT_GT(receiver.logs[2].lines[2].points, 0);  // a unique counts by default
  CrossOptions both;
  both.penalty_both = true;
  both.remove_unique = true;
  CrossResult strict = CrossCheck(logs, both);
  EXPECT_EQ(strict.logs[2].lines[0].points, 0);
  EXPECT_EQ(strict.logs[2].lines[2].points, 0);
  EXPECT_EQ(strict.logs[2].lines[0].status, CrossStatus::kConfirmed);
}

// The contest period holds its start and ends before its end: a period of
// 1400 to 2000 holds 1400 to 1959.
TEST(CrossCheck, ThePeriodHoldsItsStartNotItsEnd) {
  CrossOptions options;
  options.period_start = MinuteOf(20160507, 1400);
  options.period_end = MinuteOf(20160507, 2000);
  CrossResult result = CrossCheck(SmallContest(), options);
  std::vector<bool> outside;  // A's lines: 1400, 1410, 1500, 1900, 2000, 2460, 2101
  for (const LineVerdict& v : result.logs[0].lines) {
    outside.push_back((v.notes & kNotePeriod) != 0);
  }
  EXPECT_EQ(outside, (std::vector<bool>{false, false, false, false, true, false, true}));
}

// Claims are held in 64 bits; one past that counts as not given, the
// claimed score then the sum of the records' points.
TEST(CrossCheck, ClaimsHeldIn64Bits) {
  struct Case {
    std::string cqsos, cqsop;
    std::int64_t contacts, score;
  };
  const Case cases[] = {
      {"2;1", "4000000000", 2, 4000000000},
      {"9223372036854775807", "9223372036854775807",
       std::numeric_limits<std::int64_t>::max(),
       std::numeric_limits<std::int64_t>::max()},
      {"9223372036854775808;1", "99999999999999999999999", -1, 2},
      {"", "", -1, 2},
  };
  for (const Case& c : cases) {
    std::string text = EdiText("S51A", "JN76TO",
                               {{"1400", "S52B", "001", "001", "JN76PO"},
                                {"1410", "S53C", "002", "005", "JN86AA"}});
    text.insert(text.find("[QSORecords"),
                "CQSOs=" + c.cqsos + "\r\nCQSOP=" + c.cqsop + "\r\n");
    Reg1TestLog edi;
    std::string error;
    ASSERT_TRUE(ReadReg1TestLog(text, "", edi, error));
    CrossLog log = CrossLogOfReg1Test(edi, "A.edi");
    EXPECT_EQ(log.claimed_contacts, c.contacts) << c.cqsos;
    EXPECT_EQ(log.claimed_score, c.score) << c.cqsop;  // the records claim 1 point each
  }
}

// A log that wrote the other's number as sent and its own as received.
TEST(CrossCheck, SwappedColumns) {
  std::vector<CrossLog> logs;
  logs.push_back(Log("A.edi", "S51A", "JN76TO",
                     {{"1400", "S52B", "011", "001", "JN76PO"},
                      {"1410", "S53C", "021", "002", "JN86AA"}}));
  logs.push_back(Log("B.edi", "S52B", "JN76PO", {{"1400", "S51A", "011", "001", "JN76TO"}}));
  logs.push_back(Log("C.edi", "S53C", "JN86AA", {{"1410", "S51A", "021", "002", "JN76TO"}}));
  CrossResult result = CrossCheck(logs, CrossOptions());
  ASSERT_EQ(result.logs[0].findings.size(), 1u);
  EXPECT_EQ(result.logs[0].findings[0].code, "swapped_serials");
  EXPECT_EQ(result.logs[0].lines[0].charged_here, kClassSerial);
  EXPECT_EQ(result.logs[1].lines[0].charged_here, 0);
  EXPECT_EQ(result.logs[1].lines[0].status, CrossStatus::kConfirmed);
}

// "hhmm" of a minute of 2016-05-07.
std::string Hhmm(int minute) {
  const std::string hhmm = std::to_string(10000 + minute / 60 * 100 + minute % 60);
  return hhmm.substr(1);
}

// A log whose clock is off, against partners whose clocks are right: the
// offset is found from the pairs within the window and beyond it, from 3
// minutes up, when at least five pairs lie within 2 minutes of the median;
// one within 2 minutes of whole hours is named as local time.
TEST(CrossCheck, AClockOffAtAnyOffset) {
  struct Case {
    std::vector<int> offsets;  // of A's line with each partner, minutes
    std::string finding;       // its start; empty: none
  };
  const std::string median = ": the median of this log's time minus the other's over ";
  const Case cases[] = {
      {{6, 6, 7, 5, 6}, "the clock seems off by +6 minutes" + median + "5 pairs"},
      {{12, 12, 12, 11, 13, 40}, "the clock seems off by +12 minutes" + median + "6 pairs"},
      {{-12, -12, -12, -11, -14}, "the clock seems off by -12 minutes" + median + "5 pairs"},
      {{180, 180, 181, 179, 182},
       "the clock seems off by +180 minutes, probably kept in local time (UTC+3)" + median},
      {{-119, -121, -120, -120, -120},
       "the clock seems off by -120 minutes, probably kept in local time (UTC-2)"},
      {{150, 150, 150, 150, 150}, "the clock seems off by +150 minutes" + median},
      {{2, 2, 2, 2, 2, 2}, ""},                // too little to tell
      {{12, 12, 12, 12}, ""},                  // too few pairs
      {{12, 12, 12, 20, 30, 40}, ""},          // too few near the median
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finding);
    std::vector<Rec> records;
    std::vector<CrossLog> logs;
    for (std::size_t n = 0; n < c.offsets.size(); ++n) {
      const std::string call = std::string("S5") + static_cast<char>('2' + n) +
                               static_cast<char>('B' + n);  // S52B, S53C, ...: none alike
      const int minute = 14 * 60 + 30 * static_cast<int>(n);
      const std::string sent = "00" + std::to_string(n + 1);
      records.push_back({Hhmm(minute + c.offsets[n]), call, sent, "001", "JN76PO"});
      logs.push_back(Log(call + ".edi", call, "JN76PO", {{Hhmm(minute), "S51A", "001", sent,
                                                          "JN76TO"}}));
    }
    logs.push_back(Log("A.edi", "S51A", "JN76TO", records));
    CrossResult result = CrossCheck(logs, CrossOptions());
    const LogResult& a = result.logs.back();
    if (c.finding.empty()) {
      EXPECT_TRUE(a.findings.empty());
      EXPECT_EQ(a.clock_offset, 0);
      continue;
    }
    ASSERT_EQ(a.findings.size(), 1u);
    EXPECT_EQ(a.findings[0].code, "clock_offset");
    EXPECT_EQ(a.findings[0].text.rfind(c.finding, 0), 0u) << a.findings[0].text;
    for (std::size_t n = 0; n < c.offsets.size(); ++n) {
      EXPECT_EQ((a.lines[n].notes & kNoteClock) != 0, std::abs(c.offsets[n] - a.clock_offset) <= 2)
          << n;
    }
  }
}

// A's S52C ties B's line by B's locator and number, but a call that two
// other logs name with that locator is a station of its own: no busted
// pair. One other log is not enough.
TEST(CrossCheck, ACallThatOtherLogsNameAlikeIsAStationOfItsOwn) {
  for (int others : {1, 2}) {
    SCOPED_TRACE(others);
    std::vector<CrossLog> logs = {
        Log("A.edi", "S51A", "JN76TO", {{"1400", "S52C", "001", "004", "JN76PO"}}),
        Log("B.edi", "S52B", "JN76PO", {{"1401", "S51A", "004", "001", "JN76TO"}}),
    };
    const char* calls[] = {"S53D", "S54E"};
    for (int n = 0; n < others; ++n) {
      logs.push_back(Log(std::string(calls[n]) + ".edi", calls[n], "JN86AA",
                         {{"1500", "S52C", "001", "002", "JN76PO"}}));
    }
    CrossResult result = CrossCheck(logs, CrossOptions());
    const LineVerdict& a = result.logs[0].lines[0];
    const LineVerdict& b = result.logs[1].lines[0];
    if (others == 1) {
      EXPECT_EQ(a.charged_here, kClassCall);
      EXPECT_EQ(b.status, CrossStatus::kConfirmed);
    } else {
      EXPECT_EQ(a.status, CrossStatus::kNoLog);
      EXPECT_EQ(b.status, CrossStatus::kNil);
    }
  }
}

// A number logged as a long run of digits reads as the largest int: how
// far it is from the number sent must still rank its line last, however
// far the other number of the pair is off too.
TEST(CrossCheck, AHugeSerialNumberRanksItsLineLast) {
  std::vector<CrossLog> logs;
  logs.push_back(Log("A.edi", "S51A", "JN76TO",
                     {{"1400", "S52B", "010", "99999999999", "JN76PO"},
                      {"1400", "S52B", "010", "900", "JN76PO"}}));
  logs.push_back(Log("B.edi", "S52B", "JN76PO", {{"1400", "S51A", "005", "002", "JN76TO"}}));
  CrossResult result = CrossCheck(logs, CrossOptions());
  const LineVerdict& b = result.logs[1].lines[0];
  EXPECT_EQ(b.partner_log, 0u);
  EXPECT_EQ(b.partner_line, 1u);
  EXPECT_EQ(result.logs[0].lines[0].status, CrossStatus::kDuplicate);
  EXPECT_EQ(result.logs[0].lines[1].status, CrossStatus::kError);
}

// Two lines of one contact thousands of years apart (8-digit dates read
// as yyyymmdd allow it) pair in the last round; how far apart they are is
// more minutes than a verdict holds: the most it holds, either way round.
TEST(CrossCheck, LinesThousandsOfYearsApart) {
  std::vector<CrossLog> logs;
  logs.push_back(Log("A.edi", "S51A", "JN76TO",
                     {{"1400", "S52B", "001", "001", "JN76PO"},
                      {"1410", "S53C", "002", "001", "JN86AA"}}));
  logs.push_back(Log("B.edi", "S52B", "JN76PO",
                     {{"1400", "S51A", "001", "001", "JN76TO"},
                      {"1410", "S53C", "002", "001", "JN86AA"},
                      {"1420", "S54D", "003", "001", "JN75AA"}}));
  logs[0].lines[0].minute = MinuteOf(99991231, 1400);
  logs[1].lines[0].minute = MinuteOf(10101, 1400);
  CrossResult result = CrossCheck(logs, CrossOptions());
  const LineVerdict& a = result.logs[0].lines[0];
  const LineVerdict& b = result.logs[1].lines[0];
  ASSERT_EQ(a.partner_log, 1u);
  EXPECT_EQ(a.round, 3);
  EXPECT_EQ(a.charged_here, kClassTime);
  EXPECT_EQ(a.dt, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(b.dt, -std::numeric_limits<std::int32_t>::max());
}

// --contest ranks the logs whose TName holds its text in any case, the
// case of accented letters too; the others still confirm contacts.
TEST(CrossCheck, TheContestRankedInAnyCase) {
  std::vector<CrossLog> logs = SmallContest();
  logs[0].contest = "\xC3\x96STERREICH VHF";  // ÖSTERREICH
  logs[1].contest = "OSTERREICH VHF";
  CrossOptions options;
  options.contest = "\xC3\xB6sterreich";  // österreich
  CrossResult result = CrossCheck(logs, options);
  EXPECT_EQ(result.logs[0].unranked, Unranked::kRanked);
  EXPECT_EQ(result.logs[1].unranked, Unranked::kOtherContest);
  EXPECT_EQ(result.logs[0].lines[0].status, CrossStatus::kConfirmed);
}

// The one decision that a log is a check log: named so, or by its PSect.
TEST(IsCheckLog, NamedOrByItsSection) {
  const struct {
    const char* section;
    bool named;
    bool check_log;
  } cases[] = {
      {"SINGLE", false, false}, {"SINGLE", true, true},     {"CHECKLOG", false, true},
      {"Check Log", false, true}, {" checklog ", false, true}, {"CHECK-LOG", false, false},
      {"CHECKLOGS", false, false},
  };
  for (const auto& c : cases) {
    CrossLog log = Log("A.edi", "S51A", "JN76TO", {}, "432 MHz", c.section);
    log.check_log = c.named;
    EXPECT_EQ(IsCheckLog(log), c.check_log) << c.section << (c.named ? ", named" : "");
  }
}

// Groups by band, ranks within a section (equal scores share one), and a
// line not in the other's log that stands in its log of another band.
TEST(CrossCheck, GroupsRanksAndAHintFromAnotherBand) {
  std::vector<CrossLog> logs = {
      Log("A432.edi", "S51A", "JN76TO", {{"1400", "S52B", "001", "001", "JN76PO"}}),
      Log("B432.edi", "S52B", "JN76PO", {{"1300", "S59Z", "001", "001", "JN76TO"}}),
      Log("B144.edi", "S52B", "JN76PO", {{"1402", "S51A", "001", "001", "JN76TO"}},
          "144 MHz"),
      Log("A144.edi", "S51A", "JN76TO", {{"1402", "S52B", "001", "001", "JN76PO"}},
          "144 MHz"),
      Log("C144.edi", "S53C", "JN76PO", {{"1500", "S51A", "001", "002", "JN76TO"}},
          "144 MHz", "Multi operator"),
  };
  CrossResult result = CrossCheck(logs, CrossOptions());
  ASSERT_EQ(result.groups.size(), 2u);
  EXPECT_EQ(result.groups[0].band, "144 MHz");
  const LineVerdict& nil = result.logs[0].lines[0];
  EXPECT_EQ(nil.status, CrossStatus::kNil);
  EXPECT_NE(nil.notes & kNoteOtherBand, 0);
  EXPECT_EQ(result.logs[0].LinksOf(0).hint_log, 2u);
  // On 144 MHz A and B confirm each other: equal scores, one rank; C is
  // alone in its section.
  EXPECT_EQ(result.logs[2].rank, 1);
  EXPECT_EQ(result.logs[3].rank, 1);
  EXPECT_EQ(result.logs[4].section, "multi");
  EXPECT_EQ(result.logs[4].rank, 1);
  EXPECT_EQ(result.logs[2].section, "single");
}

// Logs that cannot be ranked (no own call, no band, no records) are set
// aside for what they are, never as copies of one another, and their
// lines pair nothing: the other logs' contacts with them are with stations
// that sent no log, not lines missing from their logs.
TEST(CrossCheck, LogsThatCannotBeRankedPairNothing) {
  std::vector<CrossLog> logs = {
      Log("A.edi", "", "JN76TO", {{"1400", "S52B", "001", "001", "JN76PO"}}),
      Log("B.edi", "", "JN76PO", {{"1402", "S51A", "001", "001", "JN76TO"}}),
      Log("C.edi", "S53C", "JN76PO", {{"1404", "S54D", "001", "001", "JN76TO"}}, ""),
      Log("D.edi", "S54D", "JN76TO", {}),
      Log("E.edi", "S55E", "JN76TO",
          {{"1404", "S53C", "001", "001", "JN76PO"},
           {"1405", "S54D", "002", "001", "JN76TO"}}),
  };
  CrossResult result = CrossCheck(logs, CrossOptions());
  const Unranked expected[] = {Unranked::kNoCall, Unranked::kNoCall, Unranked::kNoBand,
                               Unranked::kNoRecords, Unranked::kRanked};
  for (std::size_t n = 0; n < logs.size(); ++n) {
    SCOPED_TRACE(logs[n].file);
    EXPECT_EQ(result.logs[n].unranked, expected[n]);
    EXPECT_EQ(result.logs[n].set_aside, n < 4);
    EXPECT_EQ(result.logs[n].newer, kNoPartner);
    EXPECT_TRUE(result.logs[n].findings.empty());
  }
  EXPECT_EQ(result.groups[result.logs[2].group].band, "no band");
  // E's contacts with C (no band) and D (no records).
  EXPECT_EQ(result.logs[4].lines[0].status, CrossStatus::kNoLog);
  EXPECT_EQ(result.logs[4].lines[1].status, CrossStatus::kNoLog);
}

// The synthetic contest for many seeds, without and with outsiders: every
// error put in is found with its class and the log charged (a time error
// to one log and to both, each some times), every line with an outsider
// is a contact with a station that sent no log, and scores, every other
// line is confirmed with the partner it was made with.
TEST(CrossCheck, FindsEveryErrorOfSyntheticContests) {
  std::map<std::pair<bool, bool>, int> time_charged;  // to the line's log, to the partner's
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SyntheticOptions options;
    options.logs = 30;
    options.contacts = 12;
    options.seed = seed;
    options.errors = {3, 3, 3, 3, 3};
    options.outsiders = seed <= 12 ? 0 : 25;
    SyntheticContest contest = MakeSyntheticContest(options);
    std::vector<CrossLog> logs;
    for (const SyntheticLog& log : contest.logs) {
      Reg1TestLog edi;
      std::string error;
      ASSERT_TRUE(ReadReg1TestLog(log.bytes, "", edi, error));
      logs.push_back(CrossLogOfReg1Test(edi, log.station.file));
    }
    CrossResult result = CrossCheck(logs, CrossOptions());
    // Line numbers of the files are lines[] indices from the first record's.
    auto verdict = [&](const LinePlace& place) -> const LineVerdict& {
      return result.logs[place.log].lines[place.line - ContestPlan::FirstRecordLine()];
    };
    std::map<std::pair<int, int>, const InjectedError*> injected;
    for (const InjectedError& e : contest.injected) {
      injected[{e.line.log, e.line.line}] = &e;
      if (e.kind != ErrorKind::kDropped) injected[{e.partner.log, e.partner.line}] = &e;
      const LineVerdict& v = verdict(e.line);
      SCOPED_TRACE(std::string(ErrorKindName(e.kind)) + " " + logs[e.line.log].file);
      switch (e.kind) {
        case ErrorKind::kDropped:
          EXPECT_EQ(v.status, CrossStatus::kNil);
          break;
        case ErrorKind::kTime:
          EXPECT_EQ(v.charged_here, e.line_charged ? kClassTime : 0);
          EXPECT_EQ(v.charged_there, e.partner_charged ? kClassTime : 0);
          ++time_charged[{e.line_charged, e.partner_charged}];
          break;
        case ErrorKind::kCall:
          EXPECT_EQ(v.charged_here, kClassCall);
          EXPECT_EQ(v.charged_there, 0);
          break;
        case ErrorKind::kLocator:
          EXPECT_EQ(v.charged_here, kClassLocator);
          EXPECT_EQ(v.charged_there, 0);
          break;
        case ErrorKind::kSerial:
          EXPECT_EQ(v.charged_here, kClassSerial);
          EXPECT_EQ(v.charged_there, 0);
          break;
      }
      if (e.kind != ErrorKind::kDropped) {
        EXPECT_EQ(v.partner_log, static_cast<std::uint32_t>(e.partner.log));
      }
    }
    for (std::size_t n = 0; n < contest.logs.size(); ++n) {
      const std::vector<LinePlace>& partners = contest.logs[n].partners;
      for (std::size_t i = 0; i < partners.size(); ++i) {
        int line = static_cast<int>(i) + ContestPlan::FirstRecordLine();
        if (injected.count({static_cast<int>(n), line}) > 0) continue;
        const LineVerdict& v = result.logs[n].lines[i];
        if (partners[i].log < 0) {  // an outsider, whose call may be one edit from a station
          EXPECT_EQ(v.status, CrossStatus::kNoLog)
              << logs[n].file << " line " << line << ": " << CrossStatusName(v.status);
          EXPECT_GT(v.points, 0) << logs[n].file << " line " << line;
          continue;
        }
        EXPECT_EQ(v.status, CrossStatus::kConfirmed) << logs[n].file << " line " << line;
        EXPECT_EQ(v.partner_log, static_cast<std::uint32_t>(partners[i].log));
      }
    }
  }
  EXPECT_GT((time_charged[{true, false}]), 0);
  EXPECT_GT((time_charged[{true, true}]), 0);
}

// Every field of a verdict, to compare two results whole.
auto Fields(const LineVerdict& v) {
  return std::make_tuple(v.partner_log, v.partner_line, v.status, v.charged_here, v.charged_there,
                         v.round, v.notes, v.unique, v.counts, v.dt, v.points);
}

auto Fields(const LineLinks& l) {
  return std::make_tuple(l.repeats, l.named_by, l.hint_log, l.hint_line, l.witness_log,
                         l.witness_line, l.sent_before, l.sent_after, l.uncharged);
}

auto Fields(const LogResult& r) {
  std::vector<std::string> findings;
  for (const CrossFinding& f : r.findings) findings.push_back(f.code + ": " + f.text);
  std::map<std::uint32_t, decltype(Fields(LineLinks{}))> links;
  for (const auto& [line, link] : r.links) links.emplace(line, Fields(link));
  return std::make_tuple(links, r.group, r.set_aside, r.ranked, r.unranked, r.newer, r.section, r.rank,
                         r.errors, r.best_dx_checked, findings, r.final_contacts, r.final_score,
                         r.checked, r.clock_offset, r.clock_hours);
}

// The logs of synthetic contests on two bands (the same stations on
// both), read back from their REG1TEST files; with `outsiders` per cent of
// their lines with stations that sent no log.
std::vector<CrossLog> TwoBandContest(std::uint64_t seed, int logs, int contacts, int errors,
                                     int outsiders) {
  std::vector<CrossLog> cross;
  for (const char* band : {"432 MHz", "144 MHz"}) {
    SyntheticOptions options;
    options.logs = logs;
    options.contacts = contacts;
    options.seed = seed;
    options.band = band;
    options.errors = {errors, errors, errors, errors, errors};
    options.outsiders = outsiders;
    for (const SyntheticLog& log : MakeSyntheticContest(options).logs) {
      Reg1TestLog edi;
      std::string error;
      EXPECT_TRUE(ReadReg1TestLog(log.bytes, "", edi, error));
      cross.push_back(CrossLogOfReg1Test(edi, log.station.file));
    }
  }
  return cross;
}

// The groups' work shared out over threads gives what one thread does.
TEST(CrossCheck, TheSameOnAnyNumberOfThreads) {
  CrossOptions penalty_both;
  penalty_both.penalty_both = true;
  penalty_both.window = 3;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<CrossLog> logs =
        TwoBandContest(seed, 40 + static_cast<int>(seed) * 7, 25, 6, seed % 2 == 0 ? 20 : 0);
    std::vector<CrossLog> one_band(logs.begin(), logs.begin() + static_cast<long>(logs.size() / 2));
    for (const auto* contest : {&logs, &one_band}) {
      for (const CrossOptions& options : {CrossOptions(), penalty_both}) {
        CrossResult alone = CrossCheck(*contest, options, 1);
        for (unsigned threads : {2u, 3u, 8u}) {
          CrossResult shared = CrossCheck(*contest, options, threads);
          ASSERT_EQ(shared.groups.size(), alone.groups.size());
          for (std::size_t n = 0; n < contest->size(); ++n) {
            ASSERT_EQ(Fields(shared.logs[n]), Fields(alone.logs[n])) << n << " " << threads;
            for (std::size_t i = 0; i < alone.logs[n].lines.size(); ++i) {
              ASSERT_EQ(Fields(shared.logs[n].lines[i]), Fields(alone.logs[n].lines[i]))
                  << (*contest)[n].file << " line " << i << " on " << threads << " threads";
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zmk
