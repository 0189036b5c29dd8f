// Test helper: a cross-checked contest made from REG1TEST texts in memory,
// the raw lines of its files, and a small contest of 432 MHz with a line
// of every status, class and note the outputs tell apart.
#ifndef ZMK_TESTING_CROSS_CONTEST_TEXTS_H_
#define ZMK_TESTING_CROSS_CONTEST_TEXTS_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cross/check.h"
#include "cross/contest.h"
#include "cross/ingest.h"
#include "explain/reg1test_check.h"
#include "reg1test/log.h"

namespace zmk {

// A record of 2016-05-07: time, call, sent and received numbers, the
// received locator and exchange.
struct TextRecord {
  std::string time, call, sent, received, locator, exchange;
};

struct TextLog {
  std::string file;
  std::string text;  // the REG1TEST file
  std::int64_t modified = 0;
};

// A REG1TEST file of 2016-05-07 with the header lines `extra` ("PExch=LJ").
inline TextLog MakeTextLog(const std::string& file, const std::string& call,
                           const std::string& locator, const std::string& section,
                           const std::vector<TextRecord>& records,
                           const std::vector<std::string>& extra = {},
                           const std::string& band = "432 MHz") {
  std::string text = "[REG1TEST;1]\r\nTName=Test\r\nTDate=20160507;20160508\r\nPCall=" + call +
                     "\r\nPWWLo=" + locator + "\r\nPBand=" + band + "\r\nPSect=" + section +
                     "\r\n";
  for (const std::string& line : extra) text += line + "\r\n";
  text += "[QSORecords;" + std::to_string(records.size()) + "]\r\n";
  for (const TextRecord& r : records) {
    text += "160507;" + r.time + ";" + r.call + ";1;59;" + r.sent + ";59;" + r.received + ";" +
            r.exchange + ";" + r.locator + ";1;;;;\r\n";
  }
  return {file, text};
}

// The raw lines of the files, by log.
class MemoryLines : public RawLineSource {
 public:
  explicit MemoryLines(const std::vector<TextLog>& logs) {
    for (const TextLog& log : logs) {
      std::vector<std::string>& lines = files_.emplace_back();
      std::size_t at = 0;
      for (std::size_t end; (end = log.text.find("\r\n", at)) != std::string::npos;
           at = end + 2) {
        lines.push_back(log.text.substr(at, end - at));
      }
    }
  }
  std::string Line(std::uint32_t log, LineNumber line) override {
    return files_.at(log).at(static_cast<std::size_t>(line - 1));
  }

 private:
  std::vector<std::vector<std::string>> files_;
};

inline CrossContest MakeCrossContest(const std::vector<TextLog>& logs,
                                     const CrossOptions& options) {
  CrossContest contest;
  for (const TextLog& log : logs) {
    Reg1TestLog edi;
    std::string error;
    EXPECT_TRUE(ReadReg1TestLog(log.text, "", edi, error)) << error;
    contest.logs.push_back(CrossLogOfReg1Test(edi, log.file));
    contest.logs.back().modified = log.modified;
    contest.claims.push_back(CheckClaims(edi, log.file, nullptr));  // as with --lcr
  }
  contest.reading.resize(logs.size());
  contest.options = options;
  contest.result = CrossCheck(contest.logs, options);
  return contest;
}

// The files of the small contest, by index: 0 S51A, 1 S52B, 2 S53C (multi),
// 3 S54D, 4 S56E (no lines, a section of its own), 5 S56E on 144 MHz,
// 6 a check log, 7 an older copy of S51A's log.
inline std::vector<TextLog> SmallContestLogs() {
  std::vector<TextLog> logs = {
      MakeTextLog("logs/S51A.edi", "S51A", "JN76TO", "SINGLE",
                  {{"1400", "S52B", "001", "001", "JN76PO", ""},  // confirmed
                   {"1410", "S53C", "002", "005", "JN86AA", ""},  // serial; C: exchange
                   {"1500", "S54E", "003", "011", "JN75AA", ""},  // busted S54D, by hand
                   {"1530", "S52B", "004", "003", "JN76PO", ""},  // scored already
                   {"1900", "S52B", "005", "009", "JN76PO", ""},  // duplicate
                   {"2000", "S58QQQ", "006", "001", "JN66AA", ""},  // no log
                   {"2460", "S53C", "007", "001", "JN86AA", ""},    // invalid
                   {"1800", "S56E", "008", "001", "JN76PO", ""},    // nil, on 144 MHz
                   {"2102", "S54D", "009", "002", "JN75AA", ""}},   // nil, a witness
                  {"PExch=LJ", "CQSOs=8;1", "CQSOP=2000", "CToSc=2100"}),
      MakeTextLog("logs/S52B.edi", "S52B", "JN76PO", "SINGLE",
                  {{"1401", "S51A", "001", "001", "JN76TO", ""},
                   {"1600", "S53C", "002", "003", "JN86AA", ""},  // time: C's alone
                   {"1531", "S51A", "003", "004", "JN76TO", ""},
                   {"1420", "S54D", "004", "003", "JN76TO", ""}},  // locator
                  {"CQSOP=300"}),
      MakeTextLog("logs/S53C.edi", "S53C", "JN86AA", "MULTI",
                  {{"1411", "S51A", "002", "002", "JN76TO", "LU"},
                   {"1700", "S52B", "003", "002", "JN76PO", ""},
                   {"1230", "S59XYZ", "001", "001", "JN66AA", ""},  // unique, early
                   {"2030", "S58QQQ", "004", "002", "JN66AA", "\x07"},
                   {"1505", "S54E", "005", "001", "JN75AA", ""}},
                  {"CQSOP=600"}),
      MakeTextLog("logs/S54D.edi", "S54D", "JN75AA", "SINGLE",
                  {{"1501", "S51A", "001", "003", "JN76TO", ""},
                   {"2100", "S51B", "002", "001", "JN76TA", ""},  // busted: S51A's 2102
                   {"1421", "S52B", "003", "004", "JN76PO", ""}},
                  {"CQSOP=416"}),
      MakeTextLog("logs/S56E.edi", "S56E", "JN76PO", "6h, \"QRP\"", {}),
      MakeTextLog("logs/S56E_144.edi", "S56E", "JN76PO", "SINGLE",
                  {{"1802", "S51A", "001", "001", "JN76TO", ""}}, {"CQSOP=26"},
                  "144 MHz"),
      MakeTextLog("logs/S55X.edi", "S55X", "JN76TO", "CHECKLOG",
                  {{"1240", "S59XYZ", "001", "002", "JN66AA", ""}}),
      MakeTextLog("logs/S51A_old.edi", "S51A", "JN76TO", "SINGLE",
                  {{"1400", "S52B", "001", "001", "JN76PO", ""}}),
  };
  logs[0].modified = 2;
  logs[7].modified = 1;
  return logs;
}

// The options of the small contest: the period begins at 1300.
inline CrossOptions SmallContestOptions() {
  CrossOptions options;
  options.period_start = MinuteOf(20160507, 1300);
  options.period_end = MinuteOf(20160508, 2359);  // as the end-to-end tests give it
  return options;
}

}  // namespace zmk

#endif  // ZMK_TESTING_CROSS_CONTEST_TEXTS_H_
