// The checking passes seen through ZMK.LOG: duplicates left out, and the
// new-square and new-exchange columns, for a contest without exchange, a
// built-in exchange type, a missing database and a database with limits.
#include <gtest/gtest.h>

#include "testing/contact_line.h"
#include "testing/exchange_record.h"
#include "zmk_runner.h"

namespace zmk_test {
namespace {

using zmk::Contact;
using zmk::ExchangeRecord;

// Call at 1, exchange at 16, locator at 23, then the new-exchange and the
// new-square column.
const char kLayout[] =
    "CALLPOS=1\r\nOPTEXCHANGERECEIVEDPOS=16\r\nWWLRECEIVEDPOS=23\r\n"
    "NEWOPTEXCHANGEPOS=32\r\nNEWWWLPOS=34\r\nNEWDXCCPOS=36\r\nTOTALLINELENGTH=36\r\n";

// The log line for `call`, `exchange`, `locator` and the two flags.
std::string Line(const std::string& call, const std::string& exchange,
                 const std::string& locator, bool new_exchange, bool new_square) {
  // The width equals TOTALLINELENGTH in kLayout. The layout counts columns from 1 and the string
  // from 0, so exchange column 16 is index 15 and the flags in columns 32 and 34 are indexes 31
  // and 33. Column 36, NEWDXCCPOS, stays blank in every expected line.
  std::string line(36, ' ');
  line.replace(0, call.size(), call);
  // As many characters are replaced as are put in, so the later columns do not shift; an empty
  // exchange puts one blank over another.
  line.replace(15, exchange.empty() ? 1 : exchange.size(),
               exchange.empty() ? " " : exchange);
  line.replace(22, locator.size(), locator);
  line[31] = new_exchange ? 'N' : ' ';
  line[33] = new_square ? 'N' : ' ';
  return line + "\r\n";
}

// The outcome of one conversion: how the program ended, and the ZMK.LOG it left.
struct Log {
  RunResult run;
  std::string text;
};

// Converts one small log in a fresh directory. `definitions` goes before the [QSORecords] line and
// must bring its own line ends. The run is checked here as well, so callers need only compare the
// text.
Log Convert(const std::string& definitions, const std::string& contacts,
            const std::string& database = "") {
  TempDir dir;
  dir.Write("ZMK.INI", kLayout);
  dir.Write("LOG.DAT", "[Dravik Data]\r\n" + definitions + "[QSORecords]\r\n" + contacts);
  // Without database text no file is written, and the NOFILE case depends on that.
  if (!database.empty()) dir.Write("root/database/dvlim.voe", database);
  Log log;
  log.run = RunZmk(dir.path(), {"LOG.DAT"}, dir.path() + "/root");
  log.text = dir.Read("ZMK.LOG");
  EXPECT_EQ(log.run.out, Lines({kBanner}));
  EXPECT_EQ(log.run.status, 0);
  return log;
}

// Of the 14 contacts, numbers 1, 2, 5, 6, 7, 8, 10 and 14 reach the log. A rover may be worked
// again from another locator, even one it used before (7), but not twice running from the same one
// (9). Contact 12 wins over its duplicate 13 and then drops out itself because of its E. JO02 is
// therefore still new at 14: contacts left out do not use up a square.
TEST(Scoring, DuplicatesAndSquaresWithoutExchange) {
  Log log = Convert(
      "WWLUSED=1\r\n",
      Contact("Q9ABC", "JO01AB", "") + "\r\n" +            // 1
          Contact("QA1XYZ", "JO01XY", "") + "\r\n" +       // 2 same square
          Contact("Q9ABC/P", "JO02AA", "") + "\r\n" +      // 3 duplicate of 1
          Contact("Q9ABC", "JO02AA", "") + "\r\n" +        // 4 duplicate of 1
          Contact("Q8ROV/R", "JO03AA", "") + "\r\n" +      // 5
          Contact("Q8ROV/R", "JO04AA", "") + "\r\n" +      // 6 rover, new locator
          Contact("Q8ROV/R", "JO03AA", "") + "\r\n" +      // 7 back to A: not marked
          Contact("Q7ROV/R", "JO05AA", "") + "\r\n" +      // 8
          Contact("Q7ROV/R", "JO05AA", "") + "\r\n" +      // 9 same locator: duplicate
          Contact("ERROR", "JO06AA", "") + "\r\n" +        // 10
          Contact("ERROR", "JO07AA", "") + "\r\n" +        // 11 duplicate ERROR
          Contact("QB2DEF", "JO02BB", "", "E") + "\r\n" +  // 12 E beats 13
          Contact("QB2DEF", "JO02CC", "") + "\r\n" +       // 13
          Contact("QC3GHI", "JO02DD", "") + "\r\n");       // 14 first valid JO02
  EXPECT_EQ(log.text, Line("Q9ABC", "", "JO01AB", false, true) +
                          Line("QA1XYZ", "", "JO01XY", false, false) +
                          Line("Q8ROV/R", "", "JO03AA", false, true) +
                          Line("Q8ROV/R", "", "JO04AA", false, true) +
                          Line("Q8ROV/R", "", "JO03AA", false, false) +
                          Line("Q7ROV/R", "", "JO05AA", false, true) +
                          Line("ERROR", "", "JO06AA", false, true) +
                          Line("QC3GHI", "", "JO02DD", false, true));
}

// The same first contact as in the test above, but with WWLUSED=0 its square gets no mark.
TEST(Scoring, SquaresNotFlaggedWithoutLocatorUse) {
  Log log = Convert("WWLUSED=0\r\n", Contact("Q9ABC", "JO01AB", "") + "\r\n");
  EXPECT_EQ(log.text, Line("Q9ABC", "", "JO01AB", false, false));
}

// With no limits to look up, each different exchange is marked the first time it appears. Case
// counts, so "ABC" is new after "abc". The second Q1AA is a duplicate and is left out, so its "XY"
// is still new for Q4AA. An empty exchange is never marked.
TEST(Scoring, BuiltInExchangeInListMode) {
  for (const char* type : {"dxcc", "NOFILE"}) {  // built in, or no database file
    SCOPED_TRACE(type);
    Log log = Convert(
        std::string("OPTIONALEXCHANGETYPE=") + type + "\r\n",
        Contact("Q1AA", "JO62QM", "abc") + "\r\n" + Contact("Q2AA", "JO62QM", "ABC") +
            "\r\n" + Contact("Q3AA", "JO62QM", "abc") + "\r\n" +
            Contact("Q1AA", "JO62QM", "XY") + "\r\n" + Contact("Q4AA", "JO62QM", "XY") +
            "\r\n" + Contact("Q5AA", "JO62QM", "") + "\r\n");
    EXPECT_EQ(log.text, Line("Q1AA", "abc", "JO62QM", true, false) +
                            Line("Q2AA", "ABC", "JO62QM", true, false) +
                            Line("Q3AA", "abc", "JO62QM", false, false) +
                            Line("Q4AA", "XY", "JO62QM", true, false) +
                            Line("Q5AA", "", "JO62QM", false, false));
  }
}

// The number in each record is how many contacts may be marked: none for AA with 0, the first of
// two for BB with 1, the first three of four for CC with 3. DD is not in the database and gets no
// mark. ABC gets none either, because the record is "abc"; the type, however, is found although it
// is written Lim here and LIM there.
TEST(Scoring, DatabaseLimits) {
  std::string database = ExchangeRecord("LIM", 0) + ExchangeRecord("AA", 0) +
                         ExchangeRecord("BB", 1) + ExchangeRecord("CC", 3) +
                         ExchangeRecord("abc", 1);
  std::string contacts;
  const char* const exchanges[] = {"AA", "BB", "BB", "CC", "CC", "CC", "CC", "DD", "ABC"};
  // Gives every contact its own call, Q1 to Q9, so that none is dropped as a duplicate and
  // `flagged` below matches `exchanges` index by index.
  int n = 0;
  for (const char* exchange : exchanges)
    contacts += Contact("Q" + std::to_string(++n), "JO62QM", exchange) + "\r\n";
  Log log = Convert("OPTIONALEXCHANGETYPE=Lim\r\n", contacts, database);
  const bool flagged[] = {false, true, false, true, true, true, false, false, false};
  std::string expected;
  for (int i = 0; i < 9; ++i) {
    expected +=
        Line("Q" + std::to_string(i + 1), exchanges[i], "JO62QM", flagged[i], false);
  }
  EXPECT_EQ(log.text, expected);
}

// 18 letters times 20 numbers make 360 different squares, JA10 to JR29, more than a one-byte count
// or index could hold. Each has its own call and must be marked new, those after the 255th
// included.
TEST(Scoring, MoreThan255Squares) {
  std::string contacts;
  std::string expected;
  int n = 0;
  for (char field = 'A'; field <= 'R'; ++field) {
    for (int square = 10; square < 30; ++square) {
      std::string call = "Q" + std::to_string(++n);
      std::string locator = std::string("J") + field + std::to_string(square) + "AA";
      contacts += Contact(call, locator, "") + "\r\n";
      expected += Line(call, "", locator, false, true);
    }
  }
  Log log = Convert("WWLUSED=2\r\n", contacts);
  EXPECT_EQ(log.text, expected);
}

TEST(Scoring, WorkedSixtyCharacterLine) {
  const char layout[] =
      "CALLPOS=1\r\nDATEPOS=12\r\nDATEFORMAT=2\r\nTIMEPOS=23\r\nRSTSENTPOS=28\r\n"
      "QSONOSENTPOS=31\r\nRSTRECEIVEDPOS=36\r\nQSONORECEIVEDPOS=39\r\nWWLRECEIVEDPOS="
      "44\r\n"
      "QRBPOS=51\r\nNEWWWLPOS=58\r\nTOTALLINELENGTH=60\r\n";
  // Six earlier contacts bring the record under test to seventh place. Its number sent is empty in
  // the data, and the log must show 007 there. They all lie in JO62, so JN79 is still a new
  // square.
  std::string contacts;
  for (int i = 1; i <= 6; ++i) {
    contacts +=
        "19931102;1200;Q" + std::to_string(i) + "AA;1;59;;59;1;;JO62QM;;1;1;1;;;;;V;\r\n";
  }
  contacts += "19931102;1234;QQ1QQQ;1;599;;579;15;;JN79AB;;345;1;1;;;;;V;\r\n";
  TempDir dir;
  dir.Write("ZMK.INI", layout);
  dir.Write("LOG.DAT", "[Dravik Data]\r\nWWLUSED=1\r\n[QSORecords]\r\n" + contacts);
  RunResult run = RunZmk(dir.path(), {"LOG.DAT"});
  EXPECT_EQ(run.out, Lines({kBanner}));
  std::string log = dir.Read("ZMK.LOG");
  // 60 columns and the CR LF make 62 characters, so this is the last line whole. The number 15 is
  // padded to 015, and the distance 345 is set to the right of columns 51 to 56, which leaves
  // three blanks before it.
  std::string seventh = log.substr(log.size() - 62);
  // Columns 1-6, 12-21, 23-26, 28-30, 31-34, 36-38, 39-42, 44-49, 51-56, 58.
  EXPECT_EQ(seventh, "QQ1QQQ     1993.11.02 1234 599 007 579 015 JN79AB    345 N  \r\n");
}

}  // namespace
}  // namespace zmk_test
