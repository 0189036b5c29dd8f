// The pairing of two logs that name each other far more often than any
// contest holds: the candidates it builds, the pairs it takes and the
// finding on such a log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cross/check.h"
#include "cross/group.h"
#include "cross/ingest.h"
#include "reg1test/log.h"

namespace zmk {
namespace {

// A log of `call` whose `count` records, all at 1200, name `named`, with
// sent and received numbers 000, 001, ...
CrossLog LogNaming(const std::string& call, const std::string& named, int count) {
  std::string text = "[REG1TEST;1]\r\nTName=Test\r\nTDate=20160507;20160508\r\nPCall=" + call +
                     "\r\nPWWLo=JN46AA\r\nPBand=432 MHz\r\nPSect=SINGLE\r\n[QSORecords;" +
                     std::to_string(count) + "]\r\n";
  for (int k = 0; k < count; ++k) {
    std::string serial = std::to_string(k);
    serial.insert(0, serial.size() < 3 ? 3 - serial.size() : 0, '0');
    text.append("160507;1200;").append(named).append(";1;59;").append(serial);
    text.append(";59;").append(serial).append(";;JN46AA;;;;;\r\n");
  }
  Reg1TestLog edi;
  std::string error;
  EXPECT_TRUE(ReadReg1TestLog(text, "", edi, error)) << error;
  return CrossLogOfReg1Test(edi, call + ".edi");
}

// Two logs that name each other 10 000 times at one minute, and 5 000 busted
// calls against 5 000 exact lines: each line builds at most so many
// candidates a round, and each is paired with the line of its numbers.
TEST(PairLines, AtMostSoManyCandidatesALine) {
  struct Case {
    const char* what;
    const char* called;  // by AA1AA
    int lines;           // of each log
    int round;           // that pairs them
  };
  const Case cases[] = {
      {"naming each other", "BB1BB", 10000, 1},
      {"busted against exact", "BB1BC", 5000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<CrossLog> logs = {LogNaming("AA1AA", c.called, c.lines),
                                        LogNaming("BB1BB", "AA1AA", c.lines)};
    CrossGroup group;
    group.logs = {0, 1};
    std::vector<LogResult> results(2);
    for (std::size_t n = 0; n < 2; ++n) results[n].lines.resize(logs[n].lines.size());
    ThreadStarter starter;
    CrossOptions options;
    GroupContext context(logs, group, options, results, starter, 2);
    const PairingCounts counts = PairLines(context);
    for (std::int64_t built : counts.candidates) {
      EXPECT_LE(built, static_cast<std::int64_t>(kCandidatesPerLine) * 2 * c.lines);
    }
    EXPECT_GT(counts.candidates[c.round - 1], 0);
    for (std::uint32_t k = 0; k < logs[0].lines.size(); ++k) {
      const LineVerdict& v = results[0].lines[k];
      ASSERT_EQ(v.partner_log, 1u) << "line " << k;
      ASSERT_EQ(v.partner_line, k);
      ASSERT_EQ(v.round, c.round);
    }
  }
}

// A log that names one station in more lines than a contest holds gets a
// finding; one line fewer does not.
TEST(PairLines, AFindingOnALogThatNamesOneStationSoOften) {
  for (std::size_t lines : {kMostLinesNamingOneStation, kMostLinesNamingOneStation + 1}) {
    SCOPED_TRACE(lines);
    const int count = static_cast<int>(lines);
    const std::vector<CrossLog> logs = {LogNaming("AA1AA", "BB1BB", count),
                                        LogNaming("BB1BB", "AA1AA", 2)};
    const CrossResult result = CrossCheck(logs, CrossOptions());
    const std::vector<CrossFinding>& findings = result.logs[0].findings;
    if (lines == kMostLinesNamingOneStation) {
      EXPECT_TRUE(findings.empty());
      continue;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].code, "one_station_often");
    EXPECT_EQ(findings[0].text.rfind("33 lines name BB1BB, more than the 32 ", 0), 0u)
        << findings[0].text;
    EXPECT_TRUE(result.logs[1].findings.empty());
  }
}

}  // namespace
}  // namespace zmk
