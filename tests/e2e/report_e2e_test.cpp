// zmk-report run as its users run it: one fixture per reason and per
// finding with the exact line the report gives for it, the example log,
// the JSON form, many logs in one call, and the exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "testing/contact_line.h"
#include "testing/exchange_record.h"
#include "zmk_runner.h"

namespace zmk_test {
namespace {

using zmk::Contact;
using zmk::ExchangeRecord;

// The smallest layout the cases need: the callsign from column 1 in a line of 14. Both lines end
// with CR LF because a layout with LF alone reads as one line, which is a finding of its own
// further down.
const char kLayout[] = "CALLPOS=1\r\nTOTALLINELENGTH=14\r\n";
// A null pointer, told apart from a layout by its address and not by its text, so that a case can
// ask for a directory without ZMK.INI.
constexpr const char* kNoLayout = nullptr;

// Runs zmk-report in `cwd`. The drive root is the `root` directory below it, so a case that needs
// a database file writes it as root/DATABASE/DVLIM.VOE, and a case that writes none finds no
// database there.
RunResult RunReport(const std::string& cwd, const std::vector<std::string>& args) {
  RunOptions options;
  options.drive_root = cwd + "/root";
  return RunBinary(ZMK_REPORT_BINARY, cwd, args, options);
}

// A data file: the header, `definitions`, the contacts marker, `contacts`;
// CR LF after each line. Its first contact stands on line
// definitions.size() + 3.
std::string DataFile(const std::vector<std::string>& definitions,
                     const std::vector<std::string>& contacts) {
  std::string bytes = "[Dravik Data]\r\n";
  for (const std::string& line : definitions) bytes += line + "\r\n";
  bytes += "[QSORecords]\r\n";
  for (const std::string& line : contacts) bytes += line + "\r\n";
  return bytes;
}

// Splits at LF and drops it; a CR would stay at the end of its line. A final LF adds no empty last
// element, but a blank line within the text is kept as "", which the example test uses to find the
// end of a section.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares whole lines, leading blanks included. A contact that got one more reason than expected
// makes its line longer and so fails the check, which a search for a substring would let pass.
bool HasLine(const std::string& out, const std::string& line) {
  for (const std::string& l : SplitLines(out)) {
    if (l == line) return true;
  }
  return false;
}

// One run of the report on LOG.DAT in a directory of its own, and one line its output must hold.
// The last member has a default, so only the cases that need more files name it.
struct ReportCase {
  const char* what;
  std::string data;                               // LOG.DAT
  // Only the pointer is kept, so a layout built at run time must live until the case has run.
  const char* layout;                             // ZMK.INI; kNoLayout: none
  std::string line;                               // a line the report must have
  // By name relative to the directory; the name may hold a path, such as root/DATABASE/DVLIM.VOE.
  std::map<std::string, std::string> files = {};  // more files in the directory
};

// Sets up the directory of one case, runs the report on it and looks for the line. The checks are
// EXPECTs, so when one fails the later checks and cases still run, and the trace tells which case
// it was.
void ExpectReportLine(const ReportCase& c) {
  SCOPED_TRACE(c.what);
  TempDir dir;
  dir.Write("LOG.DAT", c.data);
  // A test of the address: an empty layout text would still be written as an empty ZMK.INI.
  if (c.layout != kNoLayout) dir.Write("ZMK.INI", c.layout);
  for (const auto& [name, bytes] : c.files) dir.Write(name, bytes);
  RunResult run = RunReport(dir.path(), {"LOG.DAT"});
  EXPECT_EQ(run.status, 0) << run.err;
  // What the report finds wrong with a log or its layout goes to standard output with status 0.
  // Standard error must stay empty, even for an empty log or a missing ZMK.INI.
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(HasLine(run.out, c.line)) << "missing line:\n"
                                        << c.line << "\nin:\n"
                                        << run.out;
  // The report only tells what zmk would do; it must not leave zmk's output file behind.
  EXPECT_FALSE(dir.Exists("ZMK.LOG"));
}

// The limit most contacts here need to keep their points: without a MAXQSOPOINTS line they are
// written as 0, and that would put a reason of its own into the expected line.
const std::vector<std::string> kPoints = {"MAXQSOPOINTS=300"};

TEST(ReportReasons, OneFixtureEach) {
  const std::string cty = "Germany,DL,230,EU,14,28,51.0,-10.0,-1.0,DL;\r\n";
  const std::string lim =
      ExchangeRecord("LIM", 0) + ExchangeRecord("AB", 2) + ExchangeRecord("CD", 1);
  // The field after the mode, the report sent, is empty. With RSTUSED=1 that makes the contact
  // incomplete, so the later complete one with the same station is kept in its place.
  const std::string no_report = "19931102;1200;DL2BB;1;;;59;1;;;;1;1;10;;;;;V;";
  // The 130 characters added exceed the 127 read, however long the contact itself is. They stand
  // at the end, so the callsign is still read.
  const std::string long_line = Contact("Q9ABC") + std::string(130, 'x');
  // Eight blanks and four blanks take the places of date and time, so the first two ";" stand in
  // their fixed columns and the line is not told as one read from the wrong places. Two such lines
  // share the empty callsign, so the second is a duplicate.
  const std::string empty_line = "        ;    ;;;;;;;;;;;;;;;;;V;";
  // In the date case, "931102;1200;Q9ABC" is read by fixed columns: the first 8 characters are
  // "931102;1", one is passed over, the next 4 are "00;Q", one more is passed over, and the
  // callsign starts at "ABC". That is why the expected line names ABC and quotes these two pieces.
  // Several reasons on one contact stand in one line, joined by "; ", and their order is part of
  // what is checked.
  const ReportCase cases[] = {
      {"duplicate", DataFile(kPoints, {Contact("Q9ABC"), Contact("Q9ABC/P")}), kLayout,
       "  line 5  #2 1200  Q9ABC/P  duplicate of line 4 (same station Q9ABC)"},
      {"rover worked again from the same locator",
       DataFile(kPoints, {Contact("Q8ROV/R", "JO62QM"), Contact("Q8ROV/R", "JO62QM")}),
       kLayout,
       "  line 5  #2 1200  Q8ROV/R  rover worked again from the same locator JO62QM as line 4"},
      {"the later complete contact kept",
       DataFile({"RSTUSED=1", "MAXQSOPOINTS=300"}, {no_report, Contact("DL2BB")}),
       "CALLPOS=1\r\nTOTALLINELENGTH=14\r\nCOUNTRYFILE=CTY.CSV\r\n",
       "  line 5  #1 1200  DL2BB  duplicate of line 6 (same station DL2BB); the later contact "
       "(line 6) "
       "kept instead of this earlier one, because this one is incomplete (no report "
       "sent)",
       {{"CTY.CSV", cty}}},
      {"status E", DataFile(kPoints, {Contact("Q9ABC", "", "", "E")}), kLayout,
       "  line 4  #1 1200  Q9ABC  status E in the data file"},
      {"status I", DataFile(kPoints, {Contact("Q9ABC", "", "", "I")}), kLayout,
       "  line 4  #1 1200  Q9ABC  status I in the data file"},
      {"status D", DataFile(kPoints, {Contact("Q9ABC", "", "", "D")}), kLayout,
       "  line 4  #1 1200  Q9ABC  status D in the data file"},
      {"points above the limit",
       DataFile(kPoints, {"19931102;1200;Q9ABC;1;59;;59;1;;;;1;1;412;;;;;V;"}), kLayout,
       "  line 4  #1 1200  Q9ABC  412 points above MAXQSOPOINTS 300, written as 0"},
      {"points without a limit",
       DataFile({}, {"19931102;1200;Q9ABC;1;59;;59;1;;;;1;1;412;;;;;V;"}), kLayout,
       "  line 3  #1 1200  Q9ABC  412 points, written as 0: the data file has no MAXQSOPOINTS "
       "line"},
      {"points of a contact whose status is not V",
       DataFile(kPoints, {"19931102;1200;Q9ABC;1;59;;59;1;;;;1;1;12;;;;;;"}), kLayout,
       "  line 4  #1 1200  Q9ABC  status \"\" does not begin with V, so its 12 points are written "
       "as 0"},
      {"points that are no number",
       DataFile(kPoints, {"19931102;1200;Q9ABC;1;59;;59;1;;;;1;1;-5;;;;;V;"}), kLayout,
       "  line 4  #1 1200  Q9ABC  points \"-5\" is not a number of 0 or more, written as 0"},
      {"date", DataFile(kPoints, {"931102;1200;Q9ABC;1;59;;59;1;;;;1;1;10;;;;;V;"}),
       kLayout,
       "  line 4  #1 0000  ABC  the date and the time do not stand in their fixed columns "
       "(yyyymmdd;hhmm;), so the fields were read from the wrong places; date "
       "\"931102;1\" "
       "is not a date, written as 19930101; time \"00;Q\" is no time, written as 0000"},
      {"time", DataFile(kPoints, {"19931102;2400;Q9ABC;1;59;;59;1;;;;1;1;10;;;;;V;"}),
       kLayout, "  line 4  #1 0000  Q9ABC  time 2400 is no time, written as 0000"},
      {"callsign cut", DataFile(kPoints, {Contact("Q9ABCDEFGHIJKLMNOP")}), kLayout,
       "  line 4  #1 1200  Q9ABCDEFGHIJKL  callsign cut to 14 characters"},
      {"line cut", DataFile(kPoints, {long_line}), kLayout,
       "  line 4  #1 1200  Q9ABC  line longer than 127 characters, the rest was not read"},
      {"number fields",
       DataFile(kPoints, {"19931102;1200;Q9ABC;x;59;;59;ab;;;;-12;400;10;;;;;V;"}),
       kLayout,
       "  line 4  #1 1200  Q9ABC  mode \"x\" is not 0 to 9, written as 0; serial number received "
       "\"ab\" is not 0 to 9999, written as 0; distance \"-12\" is not 0 to 20018 km, "
       "written as 0; bearing 400 is not 0 to 360 degrees, written as 0"},
      {"texts cut", DataFile(kPoints, {Contact("Q9ABC", "JO62QM123", "ABCDEFG")}),
       kLayout,
       "  line 4  #1 1200  Q9ABC  exchange cut to 6 characters; locator cut to 8 characters"},
      {"control characters shown escaped",
       DataFile(kPoints, {"19931102;12\x1b[;Q9ABC;1;59;;59;1;;;;1;1;10;;;;;V;"}), kLayout,
       "  line 4  #1 0000  Q9ABC  time \"12\\x1b[\" is no time, written as 0000"},
      {"exchange not in the database",
       DataFile({"MAXQSOPOINTS=300", "OPTIONALEXCHANGETYPE=LIM"},
                {Contact("Q9ABC", "", "XY")}),
       kLayout,
       "  line 5  #1 1200  Q9ABC  exchange \"XY\" not in DVLIM.VOE",
       {{"root/DATABASE/DVLIM.VOE", lim}}},
      {"exchange over its limit",
       DataFile({"MAXQSOPOINTS=300", "OPTIONALEXCHANGETYPE=LIM"},
                {Contact("Q1AA", "", "AB", "E"), Contact("Q2AA", "", "AB"),
                 Contact("Q3AA", "", "AB"), Contact("Q4AA", "", "AB")}),
       kLayout,
       "  line 8  #4 1200  Q4AA  exchange \"AB\" over its limit of 2: new on lines 6 and 7 (the "
       "tally "
       "counts contacts of any status up to the limit: lines 5 and 6)",
       {{"root/DATABASE/DVLIM.VOE", lim}}},
      {"no country",
       DataFile(kPoints, {Contact("G4BB/MM")}),
       "CALLPOS=1\r\nTOTALLINELENGTH=14\r\nCOUNTRYFILE=CTY.CSV\r\n",
       "  line 4  #1 1200  G4BB/MM  callsign G4BB/MM has no country in CTY.CSV",
       {{"CTY.CSV", cty}}},
      {"empty contact lines, the second a duplicate",
       DataFile(kPoints, {empty_line, empty_line}), kLayout,
       "  line 5  #2 0000  \"\"  an empty contact line (blanks and \";\" only): zmk "
       "writes it as a contact with date 19930101, time 0000, no callsign, mode 0; "
       "duplicate of line 4 (same empty callsign)"},
      {"a serial number in the report fields",
       DataFile(kPoints, {"19931102;1200;Q9ABC;1;59001;;59020;;;;;1;1;10;;;;;V;"}),
       kLayout,
       "  line 4  #1 1200  Q9ABC  report sent \"59001\" read as 59; the rest, 001, looks "
       "like the serial number; report received \"59020\" read as 59; the rest, 020, "
       "looks like the serial number"},
      {"a serial number in a morse report",
       DataFile(kPoints, {"19931102;1200;Q9ABC;2;599;;5990007;;;;;1;1;10;;;;;V;"}),
       kLayout,
       "  line 4  #1 1200  Q9ABC  report received \"5990007\" read as 599; the rest, "
       "0007, looks like the serial number"},
      {"not a locator, counted as a square",
       DataFile({"MAXQSOPOINTS=300", "WWLUSED=1"}, {Contact("Q9ABC", "N16TS")}), kLayout,
       "  line 5  #1 1200  Q9ABC  locator \"N16TS\" is not a Maidenhead locator of 4, 6 "
       "or 8 characters: zmk counts it as square \"N16T\", and it has no distance"},
      {"not a locator, on a duplicate",
       DataFile({"MAXQSOPOINTS=300", "WWLUSED=1"},
                {Contact("Q9ABC", "JO62QM"), Contact("Q9ABC", "JO6")}),
       kLayout,
       "  line 6  #2 1200  Q9ABC  locator \"JO6\" is not a Maidenhead locator of 4, 6 or "
       "8 characters: it counts as no square, and it has no distance; duplicate of line "
       "5 (same station Q9ABC)"},
      {"a locator in lower case makes a contact incomplete",
       DataFile({"MAXQSOPOINTS=300", "WWLUSED=1", "WWLTYPE=N"},
                {Contact("DL1AA", "jo62qm"), Contact("DL1AA", "JO62QM")}),
       "CALLPOS=1\r\nTOTALLINELENGTH=14\r\nCOUNTRYFILE=CTY.CSV\r\n",
       "  line 6  #1 1200  DL1AA  duplicate of line 7 (same station DL1AA); the later "
       "contact (line 7) kept instead of this earlier one, because this one is "
       "incomplete (no valid locator received: the locator jo62qm is not in capitals, "
       "and zmk takes a locator in capitals only)",
       {{"CTY.CSV", cty}}},
  };
  // Each case gets a new directory, so a country list or database file of one case cannot change
  // the next.
  for (const ReportCase& c : cases) ExpectReportLine(c);
}

// Each case expects the finding together with its fix, word for word, so a new wording of either
// needs a change here too.
TEST(ReportFindings, OneFixtureEach) {
  // Its length enters an expected line. With their CR LF the four lines take 15, 18, 14 and 49
  // bytes, 96 in all, so the Ctrl-Z put after it is byte 97, and the 49 bytes behind that are the
  // second contact line. A change to DataFile, kPoints or the length of a contact moves these
  // numbers.
  const std::string good = DataFile(kPoints, {Contact("Q9ABC")});
  std::string lf_only = good;
  // Searches from the start after each erase and ends when no CR is left. The file then has LF
  // alone even after its header, which is told as a wrong first line; the case whose header keeps
  // its CR LF gives the finding that counts the LF lines instead.
  for (std::size_t at; (at = lf_only.find('\r')) != std::string::npos;)
    lf_only.erase(at, 1);
  std::vector<std::string> many;
  many.reserve(2001);
  // The calls run from Q0AA to Q2000AA and are all different, so no duplicates come in. Of the
  // 2001 lines, 1999 are read, which leaves the 2 the finding counts.
  for (int n = 0; n < 2001; ++n) many.push_back(Contact("Q" + std::to_string(n) + "AA"));
  // A named string, because the case below keeps only its c_str(); it has to live until the loop
  // at the end has run.
  const std::string lf_layout = "CALLPOS=1\nTOTALLINELENGTH=14\n";
  // The layout cases share one good log, so that only ZMK.INI differs. For the field that runs
  // into the next, a callsign of up to 14 characters from column 1 fills columns 1 to 14;
  // RSTSENTPOS=10 lies inside, and the first free column is 15, as the fix says. For LF after the
  // header, the definition, the marker and the contact make the 3 lines counted.
  const ReportCase cases[] = {
      {"header, LF line ends", lf_only, kLayout,
       "  LOG.DAT: the first line is not \"[Dravik Data]\": the lines end with LF alone, "
       "so "
       "zmk reads the file as one line. Fix: end the lines with CR LF (sed -i 's/$/\\r/' "
       "FILE)"},
      {"header, case", "[DRAVIK DATA]\r\n[QSORecords]\r\n" + Contact("Q9ABC") + "\r\n",
       kLayout,
       "  LOG.DAT: the first line \"[DRAVIK DATA]\" is not \"[Dravik Data]\": the case "
       "differs. Fix: write it as [Dravik Data]"},
      {"header, blanks", "[Dravik Data] \r\n[QSORecords]\r\n", kLayout,
       "  LOG.DAT: the first line \"[Dravik Data] \" is not \"[Dravik Data]\": blanks "
       "stand "
       "around it. Fix: remove them"},
      {"header, another file", "ADIF export\r\n", kLayout,
       "  LOG.DAT: the first line \"ADIF export\" is not \"[Dravik Data]\", so zmk reads "
       "no "
       "contact. Fix: make [Dravik Data] the first line"},
      {"empty file", "", kLayout,
       "  LOG.DAT: the file is empty, so zmk reads no contact. Fix: export the log again "
       "from the logger"},
      {"no contacts marker", "[Dravik Data]\r\n" + Contact("Q9ABC") + "\r\n", kLayout,
       "  LOG.DAT: there is no \"[QSORecords]\" line, so zmk reads no contact. Fix: put "
       "a "
       "line \"[QSORecords]\" before the first contact line"},
      {"no contact lines", DataFile(kPoints, {}), kLayout,
       "  LOG.DAT: no contact line follows \"[QSORecords]\". Fix: export the log again "
       "from the logger, with its contacts"},
      {"LF line ends after the header",
       "[Dravik Data]\r\nMAXQSOPOINTS=300\n[QSORecords]\n" + Contact("Q9ABC") + "\n",
       kLayout,
       "  LOG.DAT: 3 lines end with LF alone, which zmk does not take as a line end, so "
       "each "
       "run of such lines reads as one line. Fix: end every line with CR LF (sed -i "
       "'s/\\r*$/\\r/' FILE)"},
      {"Ctrl-Z", good + "\x1a" + Contact("Q9XYZ") + "\r\n", kLayout,
       "  LOG.DAT: a Ctrl-Z at byte 97 ends the file for zmk: the 49 bytes after it are "
       "not "
       "read. Fix: remove it (tr -d '\\032')"},
      {"lines past the 1999th", DataFile(kPoints, many), kLayout,
       "  LOG.DAT: 2 contact lines after the 1999th are not read: zmk reads at most 1999 "
       "contacts. Fix: split the log into files of at most 1999 contacts"},
      {"no layout file", good, kNoLayout,
       "  ZMK.INI: there is no layout file: zmk prints \"  Could not load ZMK.INI\" and "
       "writes nothing. Fix: put ZMK.INI in the current directory"},
      {"layout, LF line ends", good, lf_layout.c_str(),
       "  ZMK.INI: the lines end with LF alone, so the file reads as one line and every "
       "line "
       "of ZMK.LOG is empty. Fix: sed -i 's/$/\\r/' ZMK.INI"},
      {"layout, unknown key", good, "CALPOS=1\r\nTOTALLINELENGTH=14\r\n",
       "  ZMK.INI: line 1: the key CALPOS is not known (did you mean CALLPOS?); the line "
       "changes nothing. Fix: write it as CALLPOS"},
      {"layout, value out of range", good, "CALLPOS=300\r\nTOTALLINELENGTH=14\r\n",
       "  ZMK.INI: line 1: CALLPOS \"300\" is not a number from 1 to 255, taken as 0. "
       "Fix: give a number from 1 to 255 (0 for a field not written)"},
      {"layout, no date form", good,
       "CALLPOS=1\r\nDATEFORMAT=40\r\nTOTALLINELENGTH=14\r\n",
       "  ZMK.INI: DATEFORMAT 40 is no date form (0 to 31): dates are written as form 0, "
       "yyyymmdd. Fix: give a form from 0 to 31"},
      {"layout, no time form", good,
       "CALLPOS=1\r\nTIMEFORMAT=3\r\nTOTALLINELENGTH=14\r\n",
       "  ZMK.INI: TIMEFORMAT 3 is no time form (0 to 2): times are written as form 0, "
       "hhmm. Fix: give a form from 0 to 2"},
      {"layout, no line length", good, "CALLPOS=1\r\n",
       "  ZMK.INI: TOTALLINELENGTH is 0 (missing, or not 1 to 255): every line of "
       "ZMK.LOG is "
       "empty. Fix: set TOTALLINELENGTH to the length of a line"},
      {"layout, beyond the line", good,
       "CALLPOS=1\r\nQSLPOS=20\r\nTOTALLINELENGTH=14\r\n",
       "  ZMK.INI: QSLPOS 20 (line 2) starts beyond TOTALLINELENGTH 14: it is not "
       "written. Fix: move it into the line, or set TOTALLINELENGTH to 20 or more"},
      {"layout, one column for two", good,
       "CALLPOS=1\r\nDATEPOS=1\r\nTOTALLINELENGTH=14\r\n",
       "  ZMK.INI: CALLPOS 1 (line 1) has the column of DATEPOS, which is written there "
       "instead. Fix: give CALLPOS a column of its own"},
      {"layout, a field runs into the next", good,
       "CALLPOS=1\r\nRSTSENTPOS=10\r\nTOTALLINELENGTH=14\r\n",
       "  ZMK.INI: CALLPOS 1 (line 1): a text of up to 14 characters runs into "
       "RSTSENTPOS at "
       "column 10, which is then not written. Fix: move RSTSENTPOS to column 15 or "
       "later"},
      // A REG1TEST log is read as one, whatever its name, of another version
      // too, which is told.
      {"a REG1TEST log of another version", "[REG1TEST;2]\r\nTName=Test\r\n", kLayout,
       "  LOG.DAT: line 1 is \"[REG1TEST;2]\", not of version 1 ([REG1TEST;1]): the "
       "reader read the file as a REG1TEST log of version 1"},
      {"a square written in two cases",
       DataFile({"MAXQSOPOINTS=300", "WWLUSED=1"},
                {Contact("Q1AA", "KN16TS"), Contact("Q2AA", "kn16ab"),
                 Contact("Q3AA", "kn16ac")}),
       kLayout,
       "  LOG.DAT: the square KN16 is written as \"KN16\" (line 5) and \"kn16\" (line "
       "6): zmk counts each spelling as a square of its own. Fix: write the locators in "
       "capitals"},
  };
  for (const ReportCase& c : cases) ExpectReportLine(c);
}

// The header, the totals, the distance check and the multipliers: the own
// locator zmk does not take, locators in lower case, the IARU points and
// the countries by name.
TEST(ReportLines, OwnLocatorDistancesAndNames) {
  // The report takes the number 230 from the third field and the name from the second, which gives
  // the "230 Germany" expected below.
  const std::string cty = "DL,Germany,230,EU,14,28,51.0,-10.0,-1.0,DL;\r\n";
  // The contact's locator is complete, so the own one of 4 characters is what stops the distance
  // check. It is still shown in the header, with the reason it is not taken.
  const std::string own_square =
      DataFile({"MAXQSOPOINTS=300", "OWNWWL=EM31"}, {Contact("Q9ABC", "EM32AA")});
  // Two of the three locators give a distance; "JO6" is none and is left out of both counts. From
  // JO62QM, "jo62ql" is one subsquare to the south, 2.5 minutes of latitude or about 4.6 km, and
  // JN67WT is about 525 km away; together they give the 530 IARU points. The lower case does not
  // keep a contact from being measured.
  const std::string lower_case = DataFile(
      {"MAXQSOPOINTS=300", "OWNWWL=JO62QM"},
      {Contact("Q9ABC", "jo62ql"), Contact("Q8ABC", "JN67WT"), Contact("Q7ABC", "JO6")});
  // A case checks one line, so a log with two lines to check stands here twice and is run twice.
  const ReportCase cases[] = {
      {"own locator of 4 characters, header", own_square, kLayout,
       "Station: call none, locator EM31 (not taken: zmk takes an own locator of 6 or 8 "
       "characters, so the own-locator column of ZMK.LOG is empty), exchange none"},
      {"own locator of 4 characters, distance check", own_square, kLayout,
       "  not checked: the own locator EM31 has 4 characters; the IARU rule needs 6"},
      {"locators in lower case, distance check", lower_case, kLayout,
       "  2 contacts with status V checked, 2 differ by more than 1 km"},
      {"IARU points beside the claimed ones", lower_case, kLayout,
       "  IARU points           530 (2 of the contacts with status V have a distance)"},
      {"countries by name", DataFile(kPoints, {Contact("DL1AA")}),
       "CALLPOS=1\r\nTOTALLINELENGTH=14\r\nCOUNTRYFILE=CTY.CSV\r\n",
       "    230 Germany  line 4, 1 contact", {{"CTY.CSV", cty}}},
  };
  for (const ReportCase& c : cases) ExpectReportLine(c);
}

// The example log: every contact that zmk leaves out or changes, and why.
TEST(ReportExample, ExplainsEveryContactLeftOutOrChanged) {
  // Works on copies of the example files, so nothing is written beside them. An edit to the
  // example log or its layout changes the texts and counts expected here and in the JSON and
  // summary tests.
  TempDir dir;
  dir.Write("LOG.DAT", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/LOG.DAT"));
  dir.Write("ZMK.INI", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/ZMK.INI"));
  RunResult run = RunReport(dir.path(), {"LOG.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines = SplitLines(run.out);
  auto section =
      std::find(lines.begin(), lines.end(), "Contacts that do not count or were changed");
  // Has to stop the test: without the heading, section + 1 in the next statement would lie past
  // the end of the lines.
  ASSERT_NE(section, lines.end());
  // From the line after the heading up to the first empty line, which ends the section, or to the
  // end of the output when there is none.
  std::vector<std::string> explained(section + 1, std::find(section, lines.end(), ""));
  // The section as the report prints it, a line each.
  const std::vector<std::string> expected = SplitLines(
      R"(  line 29  #9 14:46  Q2DEF  duplicate of line 22 (same station Q2DEF)
  line 33  #13 00:00  XY  the date and the time do not stand in their fixed columns (yyyymmdd;hhmm;), so the fields were read from the wrong places; date "931106;1" is not a date, written as 19930101; time "15;Q" is no time, written as 0000
  line 41  #21 00:00  QW5GG  time "16x5" is no time, written as 0000; serial number received "ab" is not 0 to 9999, written as 0; distance "-12" is not 0 to 20018 km, written as 0; bearing 400 is not 0 to 360 degrees, written as 0; locator "JO6" is not a Maidenhead locator of 4, 6 or 8 characters: zmk counts it as square "JO6", and it has no distance
  line 43  #23 16:30  QJ8II  status E in the data file
  line 48  #28 17:40  ""  "Q1LOST" has no ";" after it, so it was not read (field 3, the callsign)
)");
  // Compares the section as a whole, so a contact explained without need fails the test just as a
  // missing one does. HasLine could not show that.
  EXPECT_EQ(explained, expected);
  EXPECT_TRUE(HasLine(run.out, "zmk writes 43 lines to ZMK.LOG"));
  EXPECT_TRUE(HasLine(run.out, "  status V              43, written to ZMK.LOG 43"));
  EXPECT_FALSE(dir.Exists("ZMK.LOG"));
}

// The JSON form: one object per line, by the documented keys and types.
TEST(ReportJson, KeysAndTypes) {
  // Three logs in one run: the example, an empty file, and one with a distance of 0 and a status
  // D. No log here fails the run, so the status is 0.
  TempDir dir;
  dir.Write("LOG.DAT", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/LOG.DAT"));
  dir.Write("ZMK.INI", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/ZMK.INI"));
  dir.Write("EMPTY.DAT", "");
  // One contact of distance 0, and one the logger marked D.
  dir.Write("ZERO.DAT",
            DataFile(kPoints, {"19931102;1200;Q9ABC;1;59;;59;1;;;;0;1;10;;;;;V;",
                               Contact("Q8XYZ", "", "", "D")}));
  RunResult run = RunReport(dir.path(), {"--json", "LOG.DAT", "EMPTY.DAT", "ZERO.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines = SplitLines(run.out);
  // One object a line, in the order of the arguments. The indexes 0 to 2 used below rest on this
  // count, so the test stops here if it is wrong.
  ASSERT_EQ(lines.size(), 3u);
  // No best DX when every claimed distance is 0; a D from the data file is
  // a duplicate too.
  auto zero = nlohmann::json::parse(lines[2]);
  EXPECT_TRUE(zero["totals"]["best_dx"].is_null());
  EXPECT_EQ(zero["totals"]["duplicates"], 1);
  auto log = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(log["format"], 1);
  EXPECT_EQ(log["file"], "LOG.DAT");
  EXPECT_EQ(log["station"]["call"], "Q9ABC/P");
  EXPECT_EQ(log["station"]["locator"], "JO62QM");
  EXPECT_EQ(log["settings"]["MAXQSOPOINTS"], 99999);
  EXPECT_EQ(log["band"]["letter"], "C");
  const auto& totals = log["totals"];
  // Checks the type of each total, so that a number written as a string or a null is caught; the
  // values of three of them follow.
  for (const char* key :
       {"lines", "contacts", "not_read", "written", "duplicates", "status_e", "status_i",
        "claimed_points", "new_squares", "new_exchanges", "new_countries"}) {
    EXPECT_TRUE(totals[key].is_number_integer()) << key;
  }
  EXPECT_EQ(totals["contacts"], 45);
  EXPECT_EQ(totals["written"], 43);
  EXPECT_EQ(totals["duplicates"], 1);
  // Guards the index 8 below.
  ASSERT_EQ(log["contacts"].size(), 45u);
  const auto& duplicate = log["contacts"][8];
  EXPECT_EQ(duplicate["line"], 29);
  EXPECT_EQ(duplicate["index"], 9);
  EXPECT_EQ(duplicate["call"], "Q2DEF");
  EXPECT_EQ(duplicate["status"], "D");
  EXPECT_EQ(duplicate["written"], false);
  EXPECT_TRUE(duplicate["country"].is_null());
  EXPECT_TRUE(duplicate["distance_computed"].is_number_integer());
  ASSERT_EQ(duplicate["reasons"].size(), 1u);
  EXPECT_EQ(duplicate["reasons"][0]["code"], "duplicate");
  // The line number is given as a number of its own besides the text, so a reader of the JSON need
  // not parse the sentence.
  EXPECT_EQ(duplicate["reasons"][0]["of_line"], 22);
  EXPECT_EQ(duplicate["reasons"][0]["text"], "duplicate of line 22 (same station Q2DEF)");
  EXPECT_EQ(log["contacts"][0]["new_square"], true);
  EXPECT_EQ(log["multipliers"]["squares"][0]["value"], "JO62");
  EXPECT_EQ(log["multipliers"]["squares"][0]["line"], 21);
  EXPECT_TRUE(log["multipliers"]["squares"][0]["count"].is_number_integer());
  // Must be an array even for a log without findings, which the example is: the summary test
  // expects 0 for it.
  EXPECT_TRUE(log["findings"].is_array());

  // An empty log still gets a complete object with its totals at 0; what went wrong is told by the
  // outcome and by one finding that names the file.
  auto empty = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(empty["totals"]["contacts"], 0);
  EXPECT_EQ(empty["totals"]["lines"], 0);
  EXPECT_EQ(empty["outcome"], "no_qsos");
  ASSERT_EQ(empty["findings"].size(), 1u);
  EXPECT_EQ(empty["findings"][0]["code"], "empty_file");
  EXPECT_EQ(empty["findings"][0]["file"], "EMPTY.DAT");
}

// A thousand logs in one call, one of them missing: every other one is
// reported, the missing one named on standard error, and the status says so.
TEST(ReportManyLogs, AThousandInOneCall) {
  TempDir dir;
  dir.Write("ZMK.INI", kLayout);
  std::vector<std::string> args = {"--json"};
  // A different call and file name for each log, so that the object of one cannot pass for that of
  // another.
  for (int n = 0; n < 1000; ++n) {
    std::string name = "L" + std::to_string(n) + ".DAT";
    dir.Write(name, DataFile(kPoints, {Contact("Q" + std::to_string(n) + "AA")}));
    args.push_back(name);
    // Puts the missing log between L500.DAT and L501.DAT, in the middle of the call: the run has
    // to go on past the failure to reach the other half.
    if (n == 500) args.push_back("MISSING.DAT");
  }
  RunResult run = RunReport(dir.path(), args);
  // One log that cannot be read is enough for status 1, although the other thousand are reported.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "zmk-report: MISSING.DAT: not found (zmk prints \"  File not found\")\n");
  std::vector<std::string> lines = SplitLines(run.out);
  // The missing log gets no object, so there are as many lines as logs found, and the last one
  // belongs to the last argument.
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_EQ(nlohmann::json::parse(lines[999])["file"], "L999.DAT");
}

// The fields of each contact as zmk read them, the own locator as written,
// the IARU points, a serial number found in a report, countries by name.
TEST(ReportJson, FieldsAsRead) {
  TempDir dir;
  dir.Write("LOG.DAT", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/LOG.DAT"));
  // Replaces the example's layout by one that names a country list; the other settings are the
  // same as in kLayout.
  dir.Write("ZMK.INI", "CALLPOS=1\r\nTOTALLINELENGTH=14\r\nCOUNTRYFILE=CTY.CSV\r\n");
  dir.Write("CTY.CSV", "DL,Germany,230,EU,14,28,51.0,-10.0,-1.0,DL;\r\n");
  // A morse contact whose serial numbers stand in the report fields: "599001" is 599 and 001,
  // "5990020" is 599 and 0020. The JSON gives them as the numbers 1 and 20, without the leading
  // zeros.
  dir.Write("SQUARE.DAT",
            DataFile({"MAXQSOPOINTS=300", "OWNWWL=EM31"},
                     {"19931102;1200;DL1AA;2;599001;;5990020;;;EM32AA;;1;1;10;;;;;V;"}));
  RunResult run = RunReport(dir.path(), {"--json", "LOG.DAT", "SQUARE.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  auto log = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(log["station"]["locator"], "JO62QM");
  EXPECT_EQ(log["station"]["locator_taken"], true);
  EXPECT_EQ(log["totals"]["iaru_points"], 9870);
  EXPECT_EQ(log["totals"]["iaru_contacts"], 41);
  EXPECT_TRUE(log["distance_check"]["not_run"].is_null());
  const nlohmann::json first = log["contacts"][0];
  // nlohmann turns a list of pairs that each begin with a string into an object, so this is a map
  // of key to value. The two nulls say that no serial number was found in the reports "59".
  const nlohmann::json expected = {
      {"date", 19931106},          {"time", 1400},
      {"mode", 1},                 {"rst_sent", "59"},
      {"rst_received", "59"},      {"serial_sent", 1},
      {"serial_received", 1},      {"serial_in_report_sent", nullptr},
      {"serial_in_report_received", nullptr},
      {"qsl", "Q"},                {"bearing", 200},
      {"exchange", ""},            {"locator", "JO62PL"}};
  // Since `first` is const, looking up a key it lacks is not allowed by the library: a key added
  // to the list above must be one the report writes for each contact.
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(first[key], value) << key;
  EXPECT_EQ(log["contacts"][2]["rst_sent"], "599");
  EXPECT_EQ(log["contacts"][2]["qsl"], "R");

  auto square = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(square["station"]["locator"], "EM31");
  // The locator is given as written even when zmk does not take it; this flag tells the two cases
  // apart.
  EXPECT_EQ(square["station"]["locator_taken"], false);
  EXPECT_EQ(square["distance_check"]["not_run"],
            "the own locator EM31 has 4 characters; the IARU rule needs 6");
  const auto& contact = square["contacts"][0];
  EXPECT_EQ(contact["serial_in_report_sent"], 1);
  EXPECT_EQ(contact["serial_in_report_received"], 20);
  EXPECT_EQ(contact["country"], 230);
  EXPECT_EQ(contact["country_name"], "Germany");
  EXPECT_EQ(square["multipliers"]["countries"][0]["name"], "Germany");
}

// Several files in text: the summary table ends the report, a line each.
TEST(ReportManyLogs, SummaryTableAtTheEnd) {
  // The table comes when several files are named in one call and text is asked for.
  TempDir dir;
  dir.Write("ZMK.INI", kLayout);
  dir.Write("LOG.DAT", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/LOG.DAT"));
  // The name has 24 characters and its column 16, so the table shows the first 15 and "…". The
  // call fills its column of 14. The same station twice gives 2 contacts, 1 written and 1
  // duplicate, so 10 points are claimed.
  dir.Write("A-LONG-NAME-OF-A-LOG.DAT",
            DataFile({"MAXQSOPOINTS=300", "OWNCALL=Q1ABCDEFGHIJKL", "Band=C"},
                     {Contact("Q9ABC"), Contact("Q9ABC")}));
  RunResult run = RunReport(dir.path(), {"LOG.DAT", "A-LONG-NAME-OF-A-LOG.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Blanks count here: the text is searched for as one piece, header and both rows, so a column
  // moved by one place fails.
  const std::string table =
      "Summary\n"
      "  file             call           band QSOs wrtn dupe claimed IARU sqrs find\n"
      "  LOG.DAT          Q9ABC/P           C   45   43    1    9864 9870   31    0\n"
      "  A-LONG-NAME-OF-\xE2\x80\xA6 Q1ABCDEFGHIJKL    C    2    1    1      10    0    0    0\n";
  EXPECT_NE(run.out.find(table), std::string::npos) << run.out;
  for (const std::string& line : SplitLines(run.out.substr(run.out.find("Summary\n")))) {
    // size() counts bytes: for the row with "…", 82 bytes are 80 columns.
    EXPECT_LE(line.size(), 82u) << line;  // the "…" takes 3 bytes
  }
}

// Status 1 is for a log or its inputs that fail, 2 for a call that is wrong, 0 for --help. The
// directory has no ZMK.INI, which is no failure by itself.
TEST(ReportExitStatus, FailuresAndUsage) {
  TempDir dir;
  dir.Write("LOG.DAT", DataFile(kPoints, {Contact("Q9ABC")}));
  // The layout is valid but its country list is absent. zmk would end there, so the report gives
  // the log up with status 1 and prints nothing about it on standard output.
  dir.Write("OTHER.INI", "CALLPOS=1\r\nTOTALLINELENGTH=14\r\nCOUNTRYFILE=NOPE.CSV\r\n");
  RunResult missing_list = RunReport(dir.path(), {"--layout", "OTHER.INI", "LOG.DAT"});
  EXPECT_EQ(missing_list.status, 1);
  EXPECT_EQ(missing_list.out, "");
  EXPECT_EQ(missing_list.err,
            "zmk-report: LOG.DAT: zmk would end with \"Runtime error 2 at "
            "LoadCountryFile.\": the country list NOPE.CSV is not there\n");

  // `err` is only the beginning of what standard error must hold.
  struct Usage {
    std::vector<std::string> args;
    std::string err;
  };
  // The calls are wrong in their form, or name a layout that is not there; that too ends with
  // status 2, not 1, as no log can be judged without it. A bundle of letters such as -zz is told
  // by its first unknown letter, and an empty file name is refused like a missing one.
  const Usage usages[] = {
      {{}, "zmk-report: no log named\n"},
      {{"--bogus", "LOG.DAT"}, "zmk-report: unknown option --bogus\n"},
      {{"-zz", "LOG.DAT"}, "zmk-report: unknown option -z\n"},
      {{"--json", "-zz", "LOG.DAT"}, "zmk-report: unknown option -z\n"},
      {{"--json=yes", "LOG.DAT"}, "zmk-report: option --json takes no argument\n"},
      {{"--layout", "A.INI", "--layout", "B.INI", "LOG.DAT"},
       "zmk-report: option --layout is given twice\n"},
      {{"--edi", "A.EDI", "--edi", "B.EDI", "LOG.DAT"},
       "zmk-report: option --edi is given twice\n"},
      {{"LOG.DAT", "--layout"}, "zmk-report: option --layout needs an argument\n"},
      {{"--layout", "NOPE.INI", "LOG.DAT"},
       "zmk-report: NOPE.INI: layout file not found\n"},
      {{"--edi", "", "LOG.DAT"}, "zmk-report: option --edi needs a file name\n"},
      {{"--svg", "", "LOG.DAT", "LOG.DAT"},
       "zmk-report: option --svg needs a file name\n"},
  };
  for (const Usage& u : usages) {
    RunResult run = RunReport(dir.path(), u.args);
    EXPECT_EQ(run.status, 2) << u.err;
    EXPECT_EQ(run.out, "") << u.err;
    // Compares as many characters as the case gives, so text may follow the message. When the
    // output is shorter, substr returns what there is and the comparison fails.
    EXPECT_EQ(run.err.substr(0, u.err.size()), u.err);
  }
  RunResult help = RunReport(dir.path(), {"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the start, so the result 0 says that the help begins
  // with this text.
  EXPECT_EQ(help.out.rfind("Usage: zmk-report [--json] [--layout FILE] [--charset NAME] "
                           "[--svg MAP.svg]\n                  [--edi LOG.EDI] LOG...\n",
                           0),
            0u);
  // Covers the runs above together: none of them, failed or not, wrote zmk's file.
  EXPECT_EQ(dir.Exists("ZMK.LOG"), false);
}

// Why a file cannot be read, as the system said it, in every mode: the
// runs as a user other than root, for whom file modes hold.
TEST(ReportExitStatus, WhyAFileCannotBeRead) {
  TempDir dir;
  // A complete REG1TEST log with one contact, used both as the readable log and as the content of
  // the unreadable ones, so that access alone makes the difference.
  const std::string edi =
      "[REG1TEST;1]\r\nTDate=20160507;20160508\r\nPCall=S51A\r\nPWWLo=JN76TO\r\n"
      "PBand=432 "
      "MHz\r\n[QSORecords;1]\r\n160507;1400;S52B;1;59;001;59;001;;JN76PO;1;;;;\r\n";
  dir.Write("a.edi", edi);
  dir.Write("unreadable.edi", edi);
  dir.Write("unreadable.ini", kLayout);
  dir.Write("cty.ini", std::string(kLayout) + "COUNTRYFILE=unreadable.csv\r\n");
  dir.Write("unreadable.csv", "S5,Slovenia,499,EU,15,28,46.00,-14.00,-1.0,S5;\r\n");
  dir.Write("LOG.DAT", DataFile(kPoints, {Contact("Q9ABC")}));
  dir.Write("box/a.edi", edi);
  dir.Write("box/unreadable.edi", edi);
  dir.MakeDir("box/sub");
  dir.MakeDir("closed");
  // Opening a FIFO for reading normally waits for a writer, and there is none here. The report has
  // to tell that it is not a regular file instead of hanging on it.
  ASSERT_EQ(mkfifo((dir.path() + "/fifo.edi").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((dir.path() + "/box/fifo.edi").c_str(), 0644), 0);
  // The link points to itself, so following it ends with the system's error about too many levels.
  ASSERT_EQ(symlink("loop.edi", (dir.path() + "/loop.edi").c_str()), 0);
  // Takes all rights away, and only now, after the contents have been written and the FIFOs and
  // directories made.
  for (const char* name : {"unreadable.edi", "unreadable.ini", "unreadable.csv", "closed",
                           "box/unreadable.edi"}) {
    ASSERT_EQ(chmod((dir.path() + "/" + name).c_str(), 0), 0) << name;
  }
  // The other user must be able to enter and list the directory; otherwise each file in it would
  // be denied, the readable ones too.
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const std::string binary = dir.path() + "/zmk-report";
  // The program is run from the opened directory, so the other user needs no access to the place
  // where it was built. copy_file takes over the file's permissions, so the copy can be executed.
  std::filesystem::copy_file(ZMK_REPORT_BINARY, binary);
  RunOptions other;
  other.as_other_user = true;

  const std::string denied = "cannot be read: Permission denied";
  // Files named in the call, each with the reason expected. An absent file is "not found", without
  // "cannot be read", as the system gives no other cause.
  const std::vector<std::pair<std::string, std::string>> named = {
      {"unreadable.edi", denied},
      {"fifo.edi", "cannot be read: not a regular file"},
      {"loop.edi", "cannot be read: Too many levels of symbolic links"},
      {"closed", denied},
      {"absent.edi", "not found"}};
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  std::vector<Case> cases;
  // Each name makes two cases. For absent.edi the plain run says "absent.edi: not found" followed
  // by what zmk prints; with --cross that addition is missing, although a.edi beside it can be
  // read. Both end with status 1.
  for (const auto& [name, why] : named) {
    std::string err = name;
    err += ": ";
    err += why;
    cases.push_back({{name}, 1, err + " (zmk prints \"  File not found\")\n"});
    cases.push_back({{"--cross", name, "a.edi"}, 1, err + "\n"});
  }
  // The first line lacks "zmk-report: " because the check at the end puts it before each expected
  // text; the later lines bring their own. The entries come in the order of their names.
  const std::string skipped =
      "box/fifo.edi: skipped: cannot be read: not a regular file\n"
      "zmk-report: box/sub: skipped: a directory, not searched\n"
      "zmk-report: box/unreadable.edi: skipped: " +
      denied + "\n";
  // Files met while reading a directory are only skipped: the status stays 0, where the same file
  // named in the call gives 1. The readable box/a.edi is reported without a word on standard
  // error.
  cases.push_back({{"box"}, 0, skipped});
  cases.push_back({{"--cross", "box"}, 0, skipped});
  cases.push_back({{"--layout", "unreadable.ini", "a.edi"},
                   2,
                   "unreadable.ini: layout file " + denied + "\n"});
  // An unreadable country list is runtime error 5 for zmk, where an absent one is error 2 in the
  // test above; the system's reason follows.
  cases.push_back(
      {{"--layout", "cty.ini", "LOG.DAT"},
       1,
       "LOG.DAT: zmk would end with \"Runtime error 5 at LoadCountryFile.\": the "
       "country list unreadable.csv " +
           denied + "\n"});
  // The directory exists but takes no new file, so the log is read and only the writing of its
  // report fails. That is status 1 as well.
  cases.push_back({{"--cross", "--lcr", "/proc/self/fd", "a.edi"},
                   1,
                   "/proc/self/fd/a.edi.lcr.txt: cannot be written: No such file or "
                   "directory\n"});
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE(line);
    RunResult run = RunBinary(binary, dir.path(), c.args, other);
    EXPECT_EQ(run.status, c.status);
    // The whole of standard error is compared, so a second message or a missing one fails the
    // case.
    EXPECT_EQ(run.err, "zmk-report: " + c.err);
  }
}

// zmk ends at WriteLog when ZMK.LOG is a directory or one of its inputs;
// the report says so instead of calling the contacts written.
TEST(ReportExitStatus, ZmkWouldEndAtWriteLog) {
  const std::string data = DataFile(kPoints, {Contact("Q9ABC")});
  const std::string err = "zmk would end with \"Runtime error 5 at WriteLog.\"\n";
  {
    TempDir dir;
    dir.Write("ZMK.INI", kLayout);
    dir.Write("LOG.DAT", data);
    // In lower case on purpose: zmk finds ZMK.LOG whatever the case of its name, and so the report
    // has to see this directory as that file.
    dir.MakeDir("zmk.log");
    RunResult run = RunReport(dir.path(), {"LOG.DAT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zmk-report: LOG.DAT: " + err);
    // Runs zmk itself in the same directory: its exit status 5 confirms the runtime error 5 that
    // the report foretold.
    EXPECT_EQ(RunZmk(dir.path(), {"LOG.DAT"}).status, 5);
  }
  {
    TempDir dir;
    dir.Write("ZMK.INI", kLayout);
    // Input and output are one file here. zmk has to end before it writes, and the report has to
    // foresee that from the names alone.
    dir.Write("ZMK.LOG", data);  // the data file itself
    RunResult run = RunReport(dir.path(), {"ZMK.LOG"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zmk-report: ZMK.LOG: " + err);
    EXPECT_EQ(RunZmk(dir.path(), {"ZMK.LOG"}).status, 5);
  }
}

// A layout file's name is shown escaped, as every other name.
TEST(ReportFindings, TheLayoutNameIsEscaped) {
  TempDir dir;
  dir.Write("LOG.DAT", DataFile(kPoints, {Contact("Q9ABC")}));
  // The misspelt key is there to get a finding that names the layout file. In the C++ literal the
  // hex escape ends at "[", which is no hex digit, so the name holds the one ESC byte followed by
  // "[1m".
  dir.Write("L\x1b[1m.INI", "CALPOS=1\r\nTOTALLINELENGTH=14\r\n");
  RunResult run = RunReport(dir.path(), {"--layout", "L\x1b[1m.INI", "LOG.DAT"});
  EXPECT_EQ(run.status, 0) << run.err;
  // No ESC byte may reach the output, where a terminal would act on it; the next check wants it as
  // the four visible characters \x1b.
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_NE(run.out.find("  L\\x1b[1m.INI: line 1: the key CALPOS"), std::string::npos);
}

}  // namespace
}  // namespace zmk_test
