// Whole conversions through the built program: the log it writes, the
// reader's field splitting and fallbacks, line ends, the band letter and
// the failures around ZMK.LOG.
#include <gtest/gtest.h>

#include "zmk_runner.h"

namespace zmk_test {
namespace {

const std::string kBannerOnly = Lines({kBanner});

// A layout that writes the call, the date and the band code, one blank apart.
const char kShortLayout[] =
    "CALLPOS=1\r\nDATEPOS=8\r\nFREQUENCYPOS=17\r\nTOTALLINELENGTH=20\r\n"
    "PHONE144MHZ=2M\r\nPHONE432MHZ=70CM\r\nMORSE144MHZ=2MCW\r\n";

// The definitions go between the two header lines; contacts must bring their own line ends, which
// lets a test leave out the last one.
std::string DataFile(const std::string& contacts, const std::string& definitions = "") {
  return "[Dravik Data]\r\n" + definitions + "[QSORecords]\r\n" + contacts;
}

struct Converted {
  RunResult run;
  std::string log;
  // Tells an empty ZMK.LOG from none at all, which the text alone does not settle.
  bool log_written = false;
};

// Runs zmk in a directory of its own for each call, so no log of an earlier case can pass for this
// one's.
Converted Convert(const std::string& layout, const std::string& data) {
  TempDir dir;
  dir.Write("ZMK.INI", layout);
  dir.Write("LOG.DAT", data);
  Converted c;
  c.run = RunZmk(dir.path(), {"LOG.DAT"});
  c.log = dir.Read("ZMK.LOG", &c.log_written);
  return c;
}

TEST(Conversion, WholeFixture) {
  TempDir dir;
  for (const char* name : {"ZMK.INI", "LOG.DAT"}) {
    dir.Write(name, Fixture(std::string("conversion/") + name));
  }
  RunResult run = RunZmk(dir.path(), {"LOG.DAT"});
  EXPECT_EQ(run.out, kBannerOnly);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(dir.Read("ZMK.LOG"), Fixture("conversion/EXPECTED.LOG"));
}

TEST(Conversion, FieldSplittingAndFallbacks) {
  const char* const layout =
      "CALLPOS=1\r\nDATEPOS=16\r\nTIMEPOS=25\r\nRSTSENTPOS=30\r\nQSONORECEIVEDPOS=34\r\n"
      "WWLRECEIVEDPOS=39\r\nQSOPOINTSPOS=48\r\nTOTALLINELENGTH=53\r\n";
  // Date, time and call are taken from fixed places: characters 1 to 8, 10 to 13 and from 15 on.
  // In the second contact the six-digit date moves the rest two places left, so character 15 is
  // the A of Q9ABC/P and the log shows ABC/P. The fields after the call are split at semicolons
  // and still come out right.
  const std::string contacts =
      "19931102;1405;Q9ABC/P;2;599;;579;12;;JO62QM;;345;270;300;;;;Q;V;\r\n"
      "931102;1405;Q9ABC/P;2;599;;579;12;;JO62QM;;345;270;345;;;;Q;V;\r\n"
      "19931102;2400;QA1XYZ0123456789;1;59a\r\n"
      "          \r\n"
      "19931102;1299;Q2DEF;1;57S;;5;12a;;JO62;;1;2;300;;;;;;\r\n";
  Converted c = Convert(layout, DataFile(contacts, "MAXQSOPOINTS=300\r\n"));
  EXPECT_EQ(c.run.out, kBannerOnly);
  // With an empty call the date starts in column 15, one before its DATEPOS of 16, yet the time is
  // back at its TIMEPOS of 25.
  EXPECT_EQ(c.log,
            // points within MAXQSOPOINTS are kept, 345 is above it
            "Q9ABC/P        19931102 1405 599  012 JO62QM      300\r\n"
            // a six-digit date: the fixed columns take the wrong characters
            "ABC/P          19930101 0000 599  012 JO62QM        0\r\n"
            // time 2400 is no time; the call is cut; no ";" after the report
            "QA1XYZ01234567 19931102 0000                       0 \r\n"
            // a line of blanks is a contact; its empty call fills no column
            "              19930101  0000                       0 \r\n"
            // 1299 is kept; 12a is no number; no status means V with 0 points
            "Q2DEF          19931102 1299 57S      JO62          0\r\n");
}

TEST(Conversion, LineEnds) {
  const std::string contact = "19931102;1405;Q9ABC;1;59;;59;1;;JO62QM;;1;1;1;;;;;V;";
  const std::string other = "19931102;1406;QA1XYZ;1;59;;59;1;;JO62QM;;1;1;1;;;;;V;";
  struct Case {
    const char* what;
    std::string data;
    std::string log;  // empty: no contact
  };
  // No Band= line is given, so no band code is written; these lines are 19 characters long, one
  // short of TOTALLINELENGTH.
  const std::string two = "Q9ABC  19931102    \r\nQA1XYZ 19931102    \r\n";
  const Case cases[] = {
      {"CR alone ends a line",
       "[Dravik Data]\r[QSORecords]\r" + contact + "\r" + other + "\r", two},
      {"no line end after the last contact", DataFile(contact + "\r\n" + other), two},
      {"LF alone is no line end", "[Dravik Data]\n[QSORecords]\n" + contact + "\n", ""},
      {"Ctrl-Z ends the file",
       DataFile(contact + "\r\n" + other + "\r\n\x1a" + contact + "\r\n"), two},
      {"empty lines are passed over",
       DataFile("\r\n" + contact + "\r\n\r\n\r\n" + other + "\r\n\r\n"), two},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Converted result = Convert(kShortLayout, c.data);
    // An empty expected log means that no contact is found, and zmk then creates no ZMK.LOG.
    if (c.log.empty()) {
      EXPECT_EQ(result.run.out, Lines({kBanner, "No QSOs in file"}));
      EXPECT_FALSE(result.log_written);
    } else {
      EXPECT_EQ(result.run.out, kBannerOnly);
      EXPECT_EQ(result.log, c.log);
    }
  }
}

// The fourth field is the mode: 2 picks the band's MORSE code, 1 its PHONE code.
TEST(Conversion, BandLetter) {
  const std::string cw = "19931102;1405;Q9ABC;2;599;;599;1;;;;;;;;;;;V;\r\n";
  const std::string ssb = "19931102;1405;Q9ABC;1;59;;59;1;;;;;;;;;;;V;\r\n";
  struct Case {
    const char* what;
    std::string definitions;
    std::string contact;
    std::string log;
  };
  // C selects the 144MHZ codes of kShortLayout and E the 432MHZ ones, so Band=C gives 2M or 2MCW
  // and Band=E gives 70CM. The name must start the line and match in case, else the band column
  // stays blank.
  const Case cases[] = {
      {"phone code", "Band=C\r\n", ssb, "Q9ABC  19931102 2M  \r\n"},
      {"morse code for mode 2", "Band=C\r\n", cw, "Q9ABC  19931102 2MCW\r\n"},
      {"the first Band= line counts", "Band=E\r\nBand=C\r\n", ssb,
       "Q9ABC  19931102 70CM\r\n"},
      {"a blank before it", " Band=C\r\n", ssb, "Q9ABC  19931102    \r\n"},
      {"capitals", "BAND=C\r\n", ssb, "Q9ABC  19931102    \r\n"},
      {"a small letter selects nothing", "Band=c\r\n", ssb, "Q9ABC  19931102    \r\n"},
      {"no letter", "Band=\r\n", ssb, "Q9ABC  19931102    \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Convert(kShortLayout, DataFile(c.contact, c.definitions)).log, c.log);
  }
}

TEST(Conversion, NoContactsLeavesAnExistingLogUntouched) {
  // The second and third texts fail on their first line, one for the blank after it, the other for
  // its small letters.
  for (const std::string& data :
       {std::string(), std::string("[Dravik Data] \r\n[QSORecords]\r\n1;2;3\r\n"),
        std::string("[dravik data]\r\n[QSORecords]\r\n1;2;3\r\n"), DataFile("\r\n\r\n"),
        std::string("[Dravik Data]\r\nOWNCALL=Q9ABC\r\n")}) {
    TempDir dir;
    dir.Write("ZMK.INI", kShortLayout);
    dir.Write("LOG.DAT", data);
    dir.Write("ZMK.LOG", "old log\r\n");
    RunResult run = RunZmk(dir.path(), {"LOG.DAT"});
    EXPECT_EQ(run.out, Lines({kBanner, "No QSOs in file"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(dir.Read("ZMK.LOG"), "old log\r\n");
  }
}

TEST(Conversion, NoValidContactGivesAnEmptyLog) {
  // Both contacts are read, but the status in the nineteenth field, D or E, keeps them out; having
  // read contacts is enough for the log to be created.
  Converted c =
      Convert(kShortLayout, DataFile("19931102;1405;Q9ABC;1;;;;;;;;;;;;;;;D;\r\n"
                                     "19931102;1405;Q9ABC;1;;;;;;;;;;;;;;;E;\r\n"));
  EXPECT_EQ(c.run.out, kBannerOnly);
  EXPECT_TRUE(c.log_written);
  EXPECT_EQ(c.log, "");
}

TEST(Conversion, ReplacesALogNamedInAnotherCase) {
  TempDir dir;
  dir.Write("ZMK.INI", kShortLayout);
  dir.Write("LOG.DAT", DataFile("19931102;1405;Q9ABC;1;;;;;;;;;;;;;;;;\r\n"));
  // Longer than the new log, so that bytes left over from it would show in the comparison.
  dir.Write("zmk.log", "old log, much longer than the new one\r\n");
  RunResult run = RunZmk(dir.path(), {"LOG.DAT"});
  EXPECT_EQ(run.out, kBannerOnly);
  EXPECT_EQ(dir.Read("zmk.log"), "Q9ABC  19931102    \r\n");
  // On a case-sensitive file system a second log could stand beside zmk.log; the run must reuse
  // the name it finds.
  EXPECT_FALSE(dir.Exists("ZMK.LOG"));
}

TEST(Conversion, LogThatCannotBeCreated) {
  TempDir dir;
  const std::string data = DataFile("19931102;1405;Q9ABC;1;;;;;;;;;;;;;;;;\r\n");
  dir.Write("ZMK.INI", kShortLayout);
  dir.Write("LOG.DAT", data);
  // A directory of this name makes the creation fail for root too, which permission bits would
  // not.
  dir.MakeDir("ZMK.LOG");
  RunResult run = RunZmk(dir.path(), {"LOG.DAT"});
  EXPECT_EQ(run.out, Lines({kBanner, "Runtime error 5 at WriteLog."}));
  EXPECT_EQ(run.err, "");
  // The exit status is the number of the runtime error.
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(dir.Read("LOG.DAT"), data);
}

}  // namespace
}  // namespace zmk_test
