/*
 * Checks how single key=value lines alter a set of contest rules, and which locator shapes each
 * locator type accepts. Most tests are tables: a case gives a line and the expected outcome, the
 * loop builds fresh rules, applies the line and names it on failure. Start values are chosen to
 * differ from the expected result, so a line that is wrongly ignored shows up too. Where side
 * effects matter, all settings are turned into one text and compared with that of untouched or
 * deliberately changed rules.
 */
#include "model/contest_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zmk {
namespace {

// Every setting in one text, so that a comparison shows what changed.
std::string Describe(const ContestRules& r) {
  std::ostringstream out;
  // WWLTYPE goes out as its character code, since its start value '\0' would otherwise put a zero
  // byte into the text: 0 before the key is read, 83 for 'S'. Bools print as 0 and 1. The expected
  // texts in StartValues and LastOccurrenceWins spell out this layout, so a change here must be
  // made there as well.
  out << "OWNCALL=" << r.OWNCALL << " OWNWWL=" << r.OWNWWL
      << " OWNOPTIONALEXCHANGE=" << r.OWNOPTIONALEXCHANGE << " RSTUSED=" << r.RSTUSED
      << " QSOUSED=" << r.QSOUSED << " WWLUSED=" << r.WWLUSED
      << " WWLTYPE=" << static_cast<int>(r.WWLTYPE)
      << " OPTIONALEXCHANGETYPE=" << r.OPTIONALEXCHANGETYPE
      << " INSERTOPTIONALEXCHANGE=" << r.INSERTOPTIONALEXCHANGE
      << " MAXQSOPOINTS=" << r.MAXQSOPOINTS;
  return out.str();
}

// Rules in which every setting differs from its start value and from the
// values the lines of the tests below set.
ContestRules PresetRules() {
  ContestRules r;
  // The fields are assigned directly, past the upper-casing, cutting and checking that a line goes
  // through, so the values must themselves be ones a line could have left: OWNWWL a valid locator,
  // the texts within 14 and 6 characters.
  r.OWNCALL = "QZ0OLD";
  r.OWNWWL = "KO01AB";
  r.OWNOPTIONALEXCHANGE = "OLDEX";
  r.RSTUSED = 2;
  r.QSOUSED = 2;
  r.WWLUSED = 2;
  r.WWLTYPE = 'E';
  r.OPTIONALEXCHANGETYPE = "OLDTYP";
  r.INSERTOPTIONALEXCHANGE = true;
  r.MAXQSOPOINTS = 777;
  return r;
}

TEST(ApplyContestLineTest, StartValues) {
  ContestRules r;
  // MAXQSOPOINTS=0 lies outside the 1..999999 that reading the key can give, so 0 still tells that
  // no such line has been read.
  EXPECT_EQ(Describe(r),
            "OWNCALL= OWNWWL= OWNOPTIONALEXCHANGE= RSTUSED=0 QSOUSED=0 WWLUSED=0 "
            "WWLTYPE=0 OPTIONALEXCHANGETYPE= INSERTOPTIONALEXCHANGE=0 MAXQSOPOINTS=0");
}

// Each case changes one preset by hand and another through the line, then compares the full
// descriptions. That catches a wrong value as well as a second setting touched by mistake.
TEST(ApplyContestLineTest, EachKeyChangesOnlyItsOwnSetting) {
  struct Case {
    std::string line;
    std::function<void(ContestRules&)> change;  // applied to the preset
  };
  // The values must differ from the preset, or an ignored line would pass: INSERTOPTIONALEXCHANGE
  // is true there, so its line says NO.
  const std::vector<Case> cases = {
      {"OWNCALL=q9abc", [](ContestRules& r) { r.OWNCALL = "Q9ABC"; }},
      {"OWNWWL=jo62qm", [](ContestRules& r) { r.OWNWWL = "JO62QM"; }},
      {"OWNOPTIONALEXCHANGE=dok", [](ContestRules& r) { r.OWNOPTIONALEXCHANGE = "DOK"; }},
      {"RSTUSED=1", [](ContestRules& r) { r.RSTUSED = 1; }},
      {"QSOUSED=1", [](ContestRules& r) { r.QSOUSED = 1; }},
      {"WWLUSED=1", [](ContestRules& r) { r.WWLUSED = 1; }},
      {"WWLTYPE=S", [](ContestRules& r) { r.WWLTYPE = 'S'; }},
      {"OPTIONALEXCHANGETYPE=dxcc",
       [](ContestRules& r) { r.OPTIONALEXCHANGETYPE = "DXCC"; }},
      {"INSERTOPTIONALEXCHANGE=NO",
       [](ContestRules& r) { r.INSERTOPTIONALEXCHANGE = false; }},
      {"MAXQSOPOINTS=500", [](ContestRules& r) { r.MAXQSOPOINTS = 500; }},
      // Key blanks and case do not matter, the comment is dropped.
      {"Own Call = q9abc", [](ContestRules& r) { r.OWNCALL = "Q9ABC"; }},
      {"  max qso points=12 ! per contact", [](ContestRules& r) { r.MAXQSOPOINTS = 12; }},
  };
  for (const Case& c : cases) {
    ContestRules expected = PresetRules();
    c.change(expected);
    ContestRules rules = PresetRules();
    ApplyContestLine(rules, c.line);
    EXPECT_EQ(Describe(rules), Describe(expected)) << "line \"" << c.line << "\"";
  }
}

TEST(ApplyContestLineTest, TextSettingsAreUpperCasedAndCut) {
  struct Case {
    std::string line;
    // A pointer to the member lets one table serve all three text settings; only the setting named
    // in the case is compared.
    std::string ContestRules::*setting;
    std::string expected;
  };
  // Comment and outer blanks go before the cut, so they do not count towards the 14 or 6
  // characters. "QA1XYZ/QA2XYZ/P" has 15 and loses its "P". The literals with \x81 are split
  // because "b" and "B" are hex digits and would otherwise be read as part of the escape.
  const std::vector<Case> cases = {
      {"OWNCALL=q9abc/p", &ContestRules::OWNCALL, "Q9ABC/P"},
      {"OWNCALL=Q9ABC/P ! portable", &ContestRules::OWNCALL, "Q9ABC/P"},
      {"OWNCALL=  q9abc  /p  ", &ContestRules::OWNCALL,
       "Q9ABC  /P"},  // inner blanks kept
      {"OWNCALL=QA1XYZ/QA2XYZ/P", &ContestRules::OWNCALL, "QA1XYZ/QA2XYZ/"},  // 14
      {"OWNCALL=QA1XYZ/QA2XYZ", &ContestRules::OWNCALL, "QA1XYZ/QA2XYZ"},     // 13
      {"OWNCALL=QA1XYZ/QA2XYZP", &ContestRules::OWNCALL, "QA1XYZ/QA2XYZP"},   // 14
      {"OWNCALL=q9\x81"
       "bc",
       &ContestRules::OWNCALL,
       "Q9\x81"
       "BC"},                                    // bytes above 127 unchanged
      {"OWNCALL=", &ContestRules::OWNCALL, ""},  // an empty value is taken
      {"OWNCALL", &ContestRules::OWNCALL, ""},   // so is a missing "="
      {"OWNOPTIONALEXCHANGE=b05", &ContestRules::OWNOPTIONALEXCHANGE, "B05"},
      {"OWNOPTIONALEXCHANGE=abcdefgh", &ContestRules::OWNOPTIONALEXCHANGE, "ABCDEF"},
      {"OWNOPTIONALEXCHANGE=abcdef", &ContestRules::OWNOPTIONALEXCHANGE, "ABCDEF"},
      {"OWNOPTIONALEXCHANGE", &ContestRules::OWNOPTIONALEXCHANGE, ""},
      {"OPTIONALEXCHANGETYPE=dxcc", &ContestRules::OPTIONALEXCHANGETYPE, "DXCC"},
      {"OPTIONALEXCHANGETYPE=abcdefgh", &ContestRules::OPTIONALEXCHANGETYPE, "ABCDEF"},
      {"OPTIONALEXCHANGETYPE=", &ContestRules::OPTIONALEXCHANGETYPE, ""},
  };
  for (const Case& c : cases) {
    // Starting from the preset matters for the empty values: "OWNCALL=" must replace "QZ0OLD" with
    // an empty text, not leave it standing.
    ContestRules rules = PresetRules();
    ApplyContestLine(rules, c.line);
    EXPECT_EQ(rules.*c.setting, c.expected) << "line \"" << c.line << "\"";
  }
}

TEST(ApplyContestLineTest, UsageWords) {
  struct Word {
    std::string value;  // what follows the key; "none" stands for no "="
    int expected;
  };
  // The whole value has to match after upper-casing, so "YE", "YESS", "01" and "+1" give 0. Outer
  // blanks are dropped (" 1 " gives 1), inner ones are kept ("Y ES" gives 0).
  const std::vector<Word> words = {
      {"=YES", 1},      {"=Yes", 1},       {"=yes", 1},  {"=Y", 1},   {"=y", 1},
      {"=1", 1},        {"= 1 ", 1},       {"=2", 2},    {"=0", 0},   {"=3", 0},
      {"=NO", 0},       {"=N", 0},         {"=", 0},     {"none", 0}, {"=01", 0},
      {"=YE", 0},       {"=YESS", 0},      {"=Y ES", 0}, {"=+1", 0},  {"=TRUE", 0},
      {"=Y ! used", 1}, {"=2 ! twice", 2},
  };
  // The three keys share one reading of the value, so each runs through the full word list.
  const std::vector<std::pair<std::string, int ContestRules::*>> keys = {
      {"RSTUSED", &ContestRules::RSTUSED},
      {"QSOUSED", &ContestRules::QSOUSED},
      {"WWLUSED", &ContestRules::WWLUSED},
  };
  for (const auto& [key, setting] : keys) {
    for (const Word& w : words) {
      // The values bring their own "=", so "none" leaves the bare key, which must act like an
      // empty value and give 0.
      std::string line = w.value == "none" ? key : key + w.value;
      ContestRules rules;
      rules.*setting = w.expected == 2 ? 1 : 2;  // a start that must change
      ApplyContestLine(rules, line);
      EXPECT_EQ(rules.*setting, w.expected) << "line \"" << line << "\"";
    }
  }
}

// Only "YES" and "Y" switch this on; unlike the usage words, "1" counts as no.
TEST(ApplyContestLineTest, InsertOptionalExchangeYesWord) {
  struct Case {
    std::string line;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"INSERTOPTIONALEXCHANGE=YES", true},    {"INSERTOPTIONALEXCHANGE=yes", true},
      {"INSERTOPTIONALEXCHANGE=Y", true},      {"INSERTOPTIONALEXCHANGE=y", true},
      {"INSERTOPTIONALEXCHANGE = Yes ", true}, {"INSERTOPTIONALEXCHANGE=1", false},
      {"INSERTOPTIONALEXCHANGE=2", false},     {"INSERTOPTIONALEXCHANGE=NO", false},
      {"INSERTOPTIONALEXCHANGE=YESS", false},  {"INSERTOPTIONALEXCHANGE=", false},
      {"INSERTOPTIONALEXCHANGE", false},
  };
  for (const Case& c : cases) {
    ContestRules rules;
    // Starting from the opposite value proves that a no, an empty value or a missing "=" writes
    // false and does not merely leave the setting alone.
    rules.INSERTOPTIONALEXCHANGE = !c.expected;
    ApplyContestLine(rules, c.line);
    EXPECT_EQ(rules.INSERTOPTIONALEXCHANGE, c.expected) << "line \"" << c.line << "\"";
  }
}

TEST(ApplyContestLineTest, WwlTypeTakesTheFirstLetterOrN) {
  struct Case {
    std::string line;
    char start;
    char expected;
  };
  // Only the first character after upper-casing decides: "short" gives 'S'. Anything but E, N or
  // S, an empty value included, overwrites the old type with 'N'; each start differs from the
  // expected letter to show this.
  const std::vector<Case> cases = {
      {"WWLTYPE=E", '\0', 'E'},     {"WWLTYPE=N", '\0', 'N'},
      {"WWLTYPE=S", '\0', 'S'},     {"WWLTYPE=e", '\0', 'E'},
      {"WWLTYPE=short", '\0', 'S'}, {"WWLTYPE=Extended", 'S', 'E'},
      {"WWLTYPE=X", 'E', 'N'},      {"WWLTYPE=", 'E', 'N'},
      {"WWLTYPE", 'S', 'N'},        {"WWLTYPE=1", 'E', 'N'},
      {"WWLTYPE=\x8e", 'E', 'N'},   {"WWLTYPE=  s  ", 'E', 'S'},
  };
  for (const Case& c : cases) {
    ContestRules rules;
    rules.WWLTYPE = c.start;
    ApplyContestLine(rules, c.line);
    EXPECT_EQ(rules.WWLTYPE, c.expected) << "line \"" << c.line << "\"";
  }
}

TEST(ApplyContestLineTest, OwnWwlIsTakenOnlyWhenValid) {
  struct Case {
    std::string start;
    std::string line;
    std::string expected;
  };
  // Unlike the other settings, a value that fails the check leaves the old one in place, so an
  // empty line cannot clear the locator. The rows starting from "" show that nothing invalid is
  // stored, those starting from KO01AB that the earlier locator survives. "JO62 QM" fails on its
  // length of seven, as the inner blank is kept.
  const std::vector<Case> cases = {
      {"", "OWNWWL=jo62qm", "JO62QM"},
      {"", "OWNWWL=JO62QM12", "JO62QM12"},
      {"", "OWN WWL = jo62qm12 ! home", "JO62QM12"},
      {"", "OWNWWL=JO62", ""},       // four characters: not a type N locator
      {"", "OWNWWL=JO62QM1", ""},    // seven
      {"", "OWNWWL=JO62QM123", ""},  // nine
      {"KO01AB", "OWNWWL=JO62QM", "JO62QM"},
      {"KO01AB", "OWNWWL=JO62", "KO01AB"},
      {"KO01AB", "OWNWWL=JS62QM", "KO01AB"},
      {"KO01AB", "OWNWWL=JO62QZ", "KO01AB"},
      {"KO01AB", "OWNWWL=JO62 QM", "KO01AB"},
      {"KO01AB", "OWNWWL=", "KO01AB"},
      {"KO01AB", "OWNWWL", "KO01AB"},
  };
  for (const Case& c : cases) {
    ContestRules rules;
    rules.OWNWWL = c.start;
    ApplyContestLine(rules, c.line);
    EXPECT_EQ(rules.OWNWWL, c.expected) << "line \"" << c.line << "\"";
  }

  // The own locator is always judged as type N, whatever WWLTYPE says.
  ContestRules rules;
  // Type S accepts four characters, so JO62 would be stored if WWLTYPE had a say here.
  rules.WWLTYPE = 'S';
  ApplyContestLine(rules, "OWNWWL=JO62");
  EXPECT_EQ(rules.OWNWWL, "");
}

TEST(ApplyContestLineTest, MaxQsoPointsBoundsAndFallback) {
  struct Case {
    std::string line;
    std::int32_t expected;
  };
  // Values out of range are not clamped to the nearer bound: 1000000 gives the fallback 1, not
  // 999999. "$" introduces hexadecimal, so $1F4 is 256 + 240 + 4 = 500. Text after the number, as
  // in "42 pts", spoils the whole value unless "!" makes it a comment.
  const std::vector<Case> cases = {
      {"MAXQSOPOINTS=500", 500},
      {"MAXQSOPOINTS=1", 1},
      {"MAXQSOPOINTS=999999", 999999},
      {"MAXQSOPOINTS=0", 1},
      {"MAXQSOPOINTS=1000000", 1},
      {"MAXQSOPOINTS=-5", 1},
      {"MAXQSOPOINTS=abc", 1},
      {"MAXQSOPOINTS=42 pts", 1},
      {"MAXQSOPOINTS=", 1},
      {"MAXQSOPOINTS", 1},
      {"MAXQSOPOINTS=  42  ", 42},
      {"MAXQSOPOINTS=$1F4", 500},
      {"MAXQSOPOINTS=300 ! per QSO", 300},
      {"MAXQSOPOINTS=99999999999", 1},
  };
  for (const Case& c : cases) {
    ContestRules rules;
    // 777 is within the range and expected by no case, so a result of 1 shows that the fallback
    // was written.
    rules.MAXQSOPOINTS = 777;
    ApplyContestLine(rules, c.line);
    EXPECT_EQ(rules.MAXQSOPOINTS, c.expected) << "line \"" << c.line << "\"";
  }
}

TEST(ApplyContestLineTest, IgnoredKeysMarkersAndEmptyLinesChangeNothing) {
  // Blanks inside a key are ignored but an underscore is not, so OWN_CALL is a different key. A
  // line starting with "!" is all comment, and "=QA1XYZ" has an empty key; both end before any
  // setting is looked at.
  const std::vector<std::string> lines = {
      "COMMENT=Q9ABC portable",
      "SHORTTONORMAL=1",
      "QSOPOINTSMULTIPLIER=2",
      "MINQSOPOINTS=1",
      "QSOCALCMETHOD=1",
      "WWLBONUS=500",
      "WWLMULTIPLIER=1",
      "DXCCBONUS=0",
      "DXCCMULTIPLIER=1",
      "OPTIONALEXCHANGEBONUS=0",
      "OPTIONALEXCHANGEMULTIPLIER=1",
      "TOTALCALCMETHOD=1",
      "VERSION=2.1",
      "[Dravik Data]",
      "[Operators]",
      "[QSORecords]",
      "OPERATOR1=QA1XYZ",
      "OWNCALLSIGN=QA1XYZ",  // keys must match exactly
      "OWNCAL=QA1XYZ",
      "XOWNCALL=QA1XYZ",
      "OWNCALL2=QA1XYZ",
      "OWN_CALL=QA1XYZ",
      "!OWNCALL=QA1XYZ",
      " ! OWNCALL=QA1XYZ",
      "=QA1XYZ",
      "",
      "    ",
      "19931102;1405;QA1XYZ;2;599;;579;12;;JO62QM;;345;270;345;;;;Q;V;",
  };
  for (const std::string& line : lines) {
    ContestRules rules = PresetRules();
    ApplyContestLine(rules, line);
    EXPECT_EQ(Describe(rules), Describe(PresetRules())) << "line \"" << line << "\"";
  }
}

TEST(ApplyContestLineTest, LastOccurrenceWins) {
  // One set of rules is kept through all the lines, so each later line meets what the earlier one
  // left. The second line wins even with an unknown word: RSTUSED=NO turns 1 into 0, and
  // MAXQSOPOINTS=abc turns 500 into 1.
  ContestRules rules;
  for (const char* line : {
           "OWNCALL=Q9ABC",
           "OWNCALL=QA1XYZ",
           "RSTUSED=1",
           "RSTUSED=NO",
           "QSOUSED=2",
           "QSOUSED=Y",
           "WWLUSED=Y",
           "WWLUSED=2",
           "WWLTYPE=E",
           "WWLTYPE=S",
           "OWNWWL=JO62QM",
           "OWNWWL=KO01AB12",
           "OWNWWL=JO62",  // invalid: keeps KO01AB12
           "OWNOPTIONALEXCHANGE=B05",
           "OWNOPTIONALEXCHANGE=",
           "OPTIONALEXCHANGETYPE=DXCC",
           "OPTIONALEXCHANGETYPE=dok",
           "INSERTOPTIONALEXCHANGE=Y",
           "INSERTOPTIONALEXCHANGE=N",
           "MAXQSOPOINTS=500",
           "MAXQSOPOINTS=abc",
       }) {
    ApplyContestLine(rules, line);
  }
  EXPECT_EQ(Describe(rules),
            "OWNCALL=QA1XYZ OWNWWL=KO01AB12 OWNOPTIONALEXCHANGE= RSTUSED=0 QSOUSED=1 "
            "WWLUSED=2 WWLTYPE=83 OPTIONALEXCHANGETYPE=DOK INSERTOPTIONALEXCHANGE=0 "
            "MAXQSOPOINTS=1");
}

TEST(IsValidLocatorTest, ShapesByType) {
  struct Case {
    std::string text;
    bool n;
    bool e;
    bool s;
  };
  // A text with a wrong character must fail for all three types; one with a good pattern is then
  // sorted by length alone: 4 suits S, 6 suits N and S, 8 suits all. The bytes just outside each
  // range guard the bounds of the table of allowed characters, and \x8e checks that a byte above
  // 127 is looked up without a negative index.
  const std::vector<Case> cases = {
      {"JO62QM", true, false, true},
      {"JO62", false, false, true},
      {"JO62QM12", true, true, true},
      {"AA00AA", true, false, true},   // lowest of every position
      {"RR99XX99", true, true, true},  // highest of every position
      {"AR09AX", true, false, true},
      {"SA00AA", false, false, false},  // field letters stop at R
      {"JS62QM", false, false, false},
      {"JS62", false, false, false},
      {"@A00", false, false, false},    // the byte before "A"
      {"JO62QZ", false, false, false},  // subsquare letters stop at X
      {"JO62YA", false, false, false},
      {"JO62Q@", false, false, false},
      {"JO6AQM", false, false, false},  // square positions are digits
      {"JOA2QM", false, false, false},
      {"JO6:QM", false, false, false},  // the byte after "9"
      {"JO/2QM", false, false, false},  // the byte before "0"
      {"JO6QM2", false, false, false},
      {"JO62QM1A", false, false, false},
      {"JO62QMA1", false, false, false},
      {"JO62QM1:", false, false, false},
      {"jo62qm", false, false, false},  // capitals only
      {"JO62qm", false, false, false},
      {"jO62", false, false, false},
      {"", false, false, false},
      {"J", false, false, false},
      {"JO6", false, false, false},
      {"JO62Q", false, false, false},
      {"JO62QM1", false, false, false},
      {"JO62QM123", false, false, false},
      {"JO62QM12 ", false, false, false},
      {" JO62QM", false, false, false},
      {"JO62 QM", false, false, false},
      {"JO62\x8e"
       "A",
       false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidLocator('N', c.text), c.n) << "N \"" << c.text << "\"";
    EXPECT_EQ(IsValidLocator('E', c.text), c.e) << "E \"" << c.text << "\"";
    EXPECT_EQ(IsValidLocator('S', c.text), c.s) << "S \"" << c.text << "\"";
  }
}

TEST(IsValidLocatorTest, AnyOtherTypeAcceptsNothing) {
  // The texts would all pass as type S, so the type alone causes the refusal. '\0' is the start
  // value of WWLTYPE: until that key is read, passing it on accepts no locator. Small letters are
  // refused because capitals are made when the key is read, not here.
  for (char type : {'\0', 'n', 'e', 's', 'X', 'A', ' ', '4'}) {
    for (const char* text : {"JO62", "JO62QM", "JO62QM12"}) {
      EXPECT_FALSE(IsValidLocator(type, text))
          << "type " << static_cast<int>(type) << " \"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace zmk
