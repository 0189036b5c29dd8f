/*
 * Tests the reading of layout settings from single lines, single numbers and whole files. The line
 * and file tests mostly build an expected LayoutConfig by applying a small change to a known
 * start, then compare it with the actual one through the text that Describe makes, so a stray
 * change to another setting fails as surely as a missing one. Line tests change a layout from
 * FilledLayout. File tests load over such a layout but expect changes from the defaults, because a
 * load that succeeds starts afresh.
 */
#include "model/layout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/disk_env.h"
#include "testing/temp_dir.h"

namespace zmk {
namespace {

// Entry f is the key that sets positions[f], so the order must follow the field indices. Too many
// names fail to compile, but too few leave null pointers at the end, which the loops below would
// use as text.
const char* const kPositionNames[kFieldCount] = {"OWNCALLPOS",
                                                 "OWNWWLPOS",
                                                 "OWNOPTEXCHANGEPOS",
                                                 "FREQUENCYPOS",
                                                 "MODEPOS",
                                                 "DATEPOS",
                                                 "TIMEPOS",
                                                 "CALLPOS",
                                                 "RSTSENTPOS",
                                                 "QSONOSENTPOS",
                                                 "RSTRECEIVEDPOS",
                                                 "QSONORECEIVEDPOS",
                                                 "OPTEXCHANGERECEIVEDPOS",
                                                 "WWLRECEIVEDPOS",
                                                 "QSLPOS",
                                                 "QRBPOS",
                                                 "QTFPOS",
                                                 "QSOPOINTSPOS",
                                                 "NEWOPTEXCHANGEPOS",
                                                 "NEWWWLPOS",
                                                 "NEWDXCCPOS",
                                                 "MEMOPOS"};

// Indexed like BandCodes: the cases below count on 144MHZ being entry 2 and 144GHZ entry 15.
const char* const kBandNames[kBandCount] = {
    "50MHZ", "70MHZ", "144MHZ", "220MHZ", "432MHZ", "902MHZ", "1G3HZ",  "2G3HZ",
    "3G4HZ", "5G7HZ", "10GHZ",  "24GHZ",  "47GHZ",  "76GHZ",  "120GHZ", "144GHZ"};

// The order must match the constants that index QslCodes, such as QSLNONE and QSLSENT.
const char* const kQslNames[kQslCodeCount] = {"QSLPROMISED",  "QSLRECEIVED", "QSLSENT",
                                              "QSLEXCHANGED", "QSLPROMRCVD", "QSLNONE"};

// Every setting of the layout as one text, so that a difference shows
// which setting it is.
std::string Describe(const LayoutConfig& layout) {
  std::ostringstream out;
  for (int f = 0; f < kFieldCount; ++f) {
    // Converted to int because a byte-sized integer would be streamed as a character instead of a
    // number.
    out << kPositionNames[f] << "=" << int{layout.positions[f]} << "\n";
  }
  out << "DATEFORMAT=" << int{layout.DATEFORMAT} << "\n";
  out << "TIMEFORMAT=" << int{layout.TIMEFORMAT} << "\n";
  out << "TOTALLINELENGTH=" << int{layout.TOTALLINELENGTH} << "\n";
  for (int b = 0; b < kBandCount; ++b) {
    // The brackets make an empty code and blanks at either end visible in a failure message.
    out << "PHONE" << kBandNames[b] << "=[" << layout.BandCodes[b].phone << "]\n";
    out << "MORSE" << kBandNames[b] << "=[" << layout.BandCodes[b].morse << "]\n";
  }
  for (int q = 0; q < kQslCodeCount; ++q) {
    out << kQslNames[q] << "=[" << layout.QslCodes[q] << "]\n";
  }
  out << "MEMO=[" << layout.MEMO << "]\n";
  out << "COUNTRYFILE=[" << layout.COUNTRYFILE << "]\n";
  for (int m = 0; m < kModeCodeCount; ++m) {
    out << "MODECODE" << m << "=[" << layout.ModeCodes[m] << "]\n";
  }
  return out.str();
}

// A layout in which every setting holds a value of its own, so that a
// line that changes the wrong setting is seen.
LayoutConfig FilledLayout() {
  LayoutConfig layout;
  // Starts at 100 so that no position already holds the f + 1 that the key test writes; an ignored
  // line would otherwise pass unseen.
  for (int f = 0; f < kFieldCount; ++f)
    layout.positions[f] = static_cast<std::uint8_t>(100 + f);
  layout.DATEFORMAT = 3;
  layout.TIMEFORMAT = 4;
  layout.TOTALLINELENGTH = 90;
  for (int b = 0; b < kBandCount; ++b) {
    layout.BandCodes[b].phone = "p" + std::to_string(b);
    layout.BandCodes[b].morse = "m" + std::to_string(b);
  }
  for (int q = 0; q < kQslCodeCount; ++q) layout.QslCodes[q] = "q" + std::to_string(q);
  layout.MEMO = "old memo";
  for (int m = 0; m < kModeCodeCount; ++m) layout.ModeCodes[m] = "c" + std::to_string(m);
  return layout;
}

// Lines applied in order to one layout, with the same effect written by hand as an edit of a
// second one.
struct LineCase {
  std::vector<std::string> lines;
  std::function<void(LayoutConfig&)> change;  // what the lines must do
};

// Starts both layouts equal, changes one through ApplyLayoutLine and the other through `change`,
// and compares them whole. The result of ApplyLayoutLine is not looked at here;
// SaysWhetherTheLineNamesAKey checks it.
void ExpectLines(const LineCase& c) {
  LayoutConfig actual = FilledLayout();
  for (const std::string& line : c.lines) ApplyLayoutLine(actual, line);
  LayoutConfig expected = FilledLayout();
  c.change(expected);
  std::string where;
  for (const std::string& line : c.lines) where += "\"" + line + "\" ";
  EXPECT_EQ(Describe(actual), Describe(expected)) << "lines " << where;
}

// Each position gets a different number, so two swapped keys show up. The numbers start at 1
// because 0 is also what a refused value stores.
TEST(ApplyLayoutLineTest, EveryPositionAndFormKey) {
  for (int f = 0; f < kFieldCount; ++f) {
    ExpectLines(
        {{std::string(kPositionNames[f]) + "=" + std::to_string(f + 1)},
         [f](LayoutConfig& l) { l.positions[f] = static_cast<std::uint8_t>(f + 1); }});
  }
  ExpectLines({{"DATEFORMAT=7"}, [](LayoutConfig& l) { l.DATEFORMAT = 7; }});
  ExpectLines({{"TIMEFORMAT=8"}, [](LayoutConfig& l) { l.TIMEFORMAT = 8; }});
  // 255 is the highest number that is accepted; 256 would give 0.
  ExpectLines(
      {{"TOTALLINELENGTH=255"}, [](LayoutConfig& l) { l.TOTALLINELENGTH = 255; }});
}

// Phone and morse codes share the band names, and some names differ by one letter, as 144MHZ and
// 144GHZ do. The whole-layout comparison shows when a line reaches the neighbour as well.
TEST(ApplyLayoutLineTest, EveryBandCodeKeySetsOnlyItsOwnCode) {
  for (int b = 0; b < kBandCount; ++b) {
    ExpectLines(
        {{std::string("PHONE") + kBandNames[b] + "=Ph" + std::to_string(b)},
         [b](LayoutConfig& l) { l.BandCodes[b].phone = "Ph" + std::to_string(b); }});
    ExpectLines(
        {{std::string("MORSE") + kBandNames[b] + "=Mo" + std::to_string(b)},
         [b](LayoutConfig& l) { l.BandCodes[b].morse = "Mo" + std::to_string(b); }});
  }
}

// QSLPROMISED and QSLPROMRCVD agree in their first seven letters, so a key matched on too short a
// beginning would fail here.
TEST(ApplyLayoutLineTest, EveryQslAndModeCodeKey) {
  for (int q = 0; q < kQslCodeCount; ++q) {
    ExpectLines({{std::string(kQslNames[q]) + "=Qs" + std::to_string(q)},
                 [q](LayoutConfig& l) { l.QslCodes[q] = "Qs" + std::to_string(q); }});
  }
  // Works for one-digit mode numbers only: the first digit after MODECODE picks the code, so that
  // MODECODE25 sets code 2 in the cases below.
  for (int m = 0; m < kModeCodeCount; ++m) {
    ExpectLines({{"MODECODE" + std::to_string(m) + "=Md" + std::to_string(m)},
                 [m](LayoutConfig& l) { l.ModeCodes[m] = "Md" + std::to_string(m); }});
  }
}

// Covers how a line is taken apart. In "Own Call Pos = 5 ! my call" the text from "!" on is
// dropped, blanks and letter case in the key do not count, and 5 is stored. A known key without
// "=" acts as if its value were empty.
TEST(ApplyLayoutLineTest, TextOfTheLine) {
  auto nothing = [](LayoutConfig&) {};
  // A bad number is not ignored but stores 0, which differs from the 100 and up of FilledLayout.
  // Band and QSL codes keep ten characters, so ABCDEFGHIJKL becomes ABCDEFGHIJ. Blanks around a
  // value go while those inside stay, and a tab at the end is kept. The case that clears
  // COUNTRYFILE writes x first, so that there is something to clear.
  const std::vector<LineCase> cases = {
      {{"Own Call Pos = 5 ! my call"},
       [](LayoutConfig& l) { l.positions[OWNCALLPOS] = 5; }},
      {{"owncallpos=6"}, [](LayoutConfig& l) { l.positions[OWNCALLPOS] = 6; }},
      {{"OWNCALLPOS=5!=7"}, [](LayoutConfig& l) { l.positions[OWNCALLPOS] = 5; }},
      {{"DATEPOS=0"}, [](LayoutConfig& l) { l.positions[DATEPOS] = 0; }},
      {{"DATEPOS=256"}, [](LayoutConfig& l) { l.positions[DATEPOS] = 0; }},
      {{"DATEPOS=-3"}, [](LayoutConfig& l) { l.positions[DATEPOS] = 0; }},
      {{"DATEPOS=12a"}, [](LayoutConfig& l) { l.positions[DATEPOS] = 0; }},
      {{"DATEPOS="}, [](LayoutConfig& l) { l.positions[DATEPOS] = 0; }},
      {{"DATEPOS"}, [](LayoutConfig& l) { l.positions[DATEPOS] = 0; }},
      {{"DATEPOS=$0C"}, [](LayoutConfig& l) { l.positions[DATEPOS] = 12; }},
      {{"DATEFORMAT=  2  "}, [](LayoutConfig& l) { l.DATEFORMAT = 2; }},
      {{"TimeFormat=x"}, [](LayoutConfig& l) { l.TIMEFORMAT = 0; }},
      {{"TIMEFORMAT=1", "TIMEFORMAT=2"}, [](LayoutConfig& l) { l.TIMEFORMAT = 2; }},
      {{"MEMOPOS=40"}, [](LayoutConfig& l) { l.positions[MEMOPOS] = 40; }},
      {{"CALPOS=7"}, nothing},
      {{"POS=7"}, nothing},
      {{""}, nothing},
      {{"   "}, nothing},
      {{"! MEMO=x"}, nothing},
      {{"=5"}, nothing},
      {{"MODECODE2=CW"}, [](LayoutConfig& l) { l.ModeCodes[2] = "CW"; }},
      {{"modecode25=FM"}, [](LayoutConfig& l) { l.ModeCodes[2] = "FM"; }},
      {{"Mode Code 0 = ssb"}, [](LayoutConfig& l) { l.ModeCodes[0] = "ssb"; }},
      {{"MODECODE9="}, [](LayoutConfig& l) { l.ModeCodes[9] = ""; }},
      {{"MODECODE=X"}, nothing},
      {{"MODECODEX=X"}, nothing},
      {{"MODECODE"}, nothing},
      {{"MODECOD5=X"}, nothing},
      {{"PHONE144MHZ=ABCDEFGHIJKL"},
       [](LayoutConfig& l) { l.BandCodes[2].phone = "ABCDEFGHIJ"; }},
      {{"MORSE144GHZ=abcdefghijk"},
       [](LayoutConfig& l) { l.BandCodes[15].morse = "abcdefghij"; }},
      {{"Phone 50 MHz = 6m"}, [](LayoutConfig& l) { l.BandCodes[0].phone = "6m"; }},
      {{"PHONE50MHZ"}, [](LayoutConfig& l) { l.BandCodes[0].phone = ""; }},
      {{"PHONE1296MHZ=x"}, nothing},
      {{"QSLNONE=  - "}, [](LayoutConfig& l) { l.QslCodes[QSLNONE] = "-"; }},
      {{"QSLPROMRCVD=Q/R"}, [](LayoutConfig& l) { l.QslCodes[QSLPROMRCVD] = "Q/R"; }},
      {{"QSLSENT=12345678901"},
       [](LayoutConfig& l) { l.QslCodes[QSLSENT] = "1234567890"; }},
      {{"MEMO"}, [](LayoutConfig& l) { l.MEMO = ""; }},
      {{"memo = Hello  World "}, [](LayoutConfig& l) { l.MEMO = "Hello  World"; }},
      {{"MEMO=a=b"}, [](LayoutConfig& l) { l.MEMO = "a=b"; }},
      {{"Country File = C:\\CTY\\Cty.csv "},
       [](LayoutConfig& l) { l.COUNTRYFILE = "C:\\CTY\\Cty.csv"; }},
      {{"COUNTRYFILE=x", "COUNTRYFILE="}, [](LayoutConfig& l) { l.COUNTRYFILE = ""; }},
      {{"MEMO=\x84\xe1\t"}, [](LayoutConfig& l) { l.MEMO = "\x84\xe1\t"; }},
      {{"MEMO=" + std::string(250, 'm')},
       [](LayoutConfig& l) { l.MEMO = std::string(250, 'm'); }},
  };
  for (const LineCase& c : cases) ExpectLines(c);
}

// The result tells of the key alone, not of the value: "date pos = 300" gives true although 300 is
// out of range, and "MODECODEX=X" gives false because no digit follows.
TEST(ApplyLayoutLineTest, SaysWhetherTheLineNamesAKey) {
  const std::pair<std::string, bool> cases[] = {
      {"DATEPOS=0", true},
      {"date pos = 300", true},
      {"PHONE50MHZ", true},
      {"MODECODE25=FM", true},
      {"COUNTRYFILE=", true},
      {"QSLNONE=-", true},
      {"CALPOS=7", false},
      {"MODECODEX=X", false},
      {"PHONE1296MHZ=x", false},
      {"! DATEPOS=1", false},
      {"", false},
      {"   ", false},
      {"=5", false},
  };
  for (const auto& [line, known] : cases) {
    LayoutConfig layout;
    EXPECT_EQ(ApplyLayoutLine(layout, line), known) << line;
  }
}

TEST(ReadLayoutNumberTest, OneTo255ElseZero) {
  struct Case {
    std::string value;
    int expected;
  };
  // Several values would look valid if cut to a narrower type: 4294967297 is 2^32 + 1 and 65537 is
  // 2^16 + 1, both 1 after wrapping, and -255 is 1 as a byte. A blank is accepted before the
  // number but not after it, so a line's trailing blanks must be gone before its value gets here.
  const std::vector<Case> cases = {
      {"1", 1},    {"255", 255}, {"0", 0},      {"256", 0},   {"-3", 0},
      {"12a", 0},  {"", 0},      {"$0C", 12},   {"$ff", 255}, {"$100", 0},
      {" 7", 7},   {"7 ", 0},    {"+9", 9},     {"-0", 0},    {"4294967297", 0},
      {"-255", 0}, {"65537", 0}, {"0255", 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(int{ReadLayoutNumber(c.value)}, c.expected)
        << "value \"" << c.value << "\"";
  }
}

// A fresh directory that is the current directory for the time of one test.
using LoadLayoutTest = ScratchDirTest;

// On failure the caller keeps the settings it had, which is why the start is a filled layout and
// not the defaults.
TEST_F(LoadLayoutTest, MissingFileLeavesTheLayoutUntouched) {
  DiskEnv env(dir_.path());
  LayoutConfig layout = FilledLayout();
  EXPECT_FALSE(LoadLayout(env, layout));
  EXPECT_EQ(Describe(layout), Describe(FilledLayout()));

  // The relative name lands in the directory that `env` was given, since the fixture makes that
  // the current one.
  std::filesystem::create_directory("ZMK.INI");  // a directory is no layout file
  EXPECT_FALSE(LoadLayout(env, layout));
  EXPECT_EQ(Describe(layout), Describe(FilledLayout()));
}

// An empty file counts as found, unlike a missing one: the load succeeds and every old value gives
// way to its default.
TEST_F(LoadLayoutTest, EmptyFileGivesTheDefaults) {
  Write("ZMK.INI", "");
  DiskEnv env(dir_.path());
  LayoutConfig layout = FilledLayout();
  EXPECT_TRUE(LoadLayout(env, layout));
  EXPECT_EQ(Describe(layout), Describe(LayoutConfig{}));
}

TEST_F(LoadLayoutTest, ReadsTheFileLineByLine) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(LayoutConfig&)> change;  // from the defaults
  };
  // Settings that a case does not name must end at their defaults. In the Ctrl-Z case that shows
  // TIMEPOS, which stands after the 0x1a byte, was not read.
  const std::vector<Case> cases = {
      {"CR LF lines, a comment, no line end at the end",
       "DATEPOS=12\r\nTIMEPOS=20\r\n! comment\r\nMemo=Hi there\r\nCALLPOS=30",
       [](LayoutConfig& l) {
         l.positions[DATEPOS] = 12;
         l.positions[TIMEPOS] = 20;
         l.positions[CALLPOS] = 30;
         l.MEMO = "Hi there";
       }},
      {"CR alone ends a line", "DATEPOS=12\rTIMEPOS=20\r",
       [](LayoutConfig& l) {
         l.positions[DATEPOS] = 12;
         l.positions[TIMEPOS] = 20;
       }},
      {"LF alone is part of the line", "DATEPOS=12\nTIMEPOS=20\r\nCALLPOS=3\r\n",
       [](LayoutConfig& l) {
         // The first line runs to the CR, so its value is "12\nTIMEPOS=20": no number, hence 0,
         // and TIMEPOS is never set.
         l.positions[DATEPOS] = 0;
         l.positions[CALLPOS] = 3;
       }},
      {"Ctrl-Z ends the file", "DATEPOS=12\r\n\x1aTIMEPOS=20\r\n",
       [](LayoutConfig& l) { l.positions[DATEPOS] = 12; }},
      {"a line is cut at 255 characters and the rest of it ignored",
       "MEMO=" + std::string(300, 'x') + "\r\nDATEPOS=3\r\n",
       [](LayoutConfig& l) {
         // "MEMO=" takes 5 of the 255 characters, which leaves 250 of the 300. The other 50 are
         // skipped up to the line end and not read as a line of their own, so DATEPOS is still
         // found.
         l.MEMO = std::string(250, 'x');
         l.positions[DATEPOS] = 3;
       }},
      {"the last line of a key wins", "TIMEFORMAT=1\r\nMEMO=a\r\nTIMEFORMAT=2\r\n",
       [](LayoutConfig& l) {
         l.TIMEFORMAT = 2;
         l.MEMO = "a";
       }},
  };
  // One environment serves all the cases while the file is replaced each time, so each load has to
  // read the new bytes.
  DiskEnv env(dir_.path());
  for (const Case& c : cases) {
    Write("ZMK.INI", c.bytes);
    // Filled again for each case, so that a setting the load failed to reset would show.
    LayoutConfig layout = FilledLayout();
    EXPECT_TRUE(LoadLayout(env, layout)) << c.what;
    LayoutConfig expected;
    c.change(expected);
    EXPECT_EQ(Describe(layout), Describe(expected)) << c.what;
  }
}

// The other tests write ZMK.INI; on a file system that tells case apart, this one passes only if
// the lookup does not.
TEST_F(LoadLayoutTest, LowerCaseFileNameIsFound) {
  Write("zmk.ini", "QSOPOINTSPOS=77\r\n");
  DiskEnv env(dir_.path());
  LayoutConfig layout;
  EXPECT_TRUE(LoadLayout(env, layout));
  EXPECT_EQ(int{layout.positions[QSOPOINTSPOS]}, 77);
}

}  // namespace
}  // namespace zmk
