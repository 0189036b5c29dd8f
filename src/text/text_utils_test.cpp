#include "text/text_utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zmk {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct ParseCase {
  std::string text;
  std::int32_t minimum;
  std::int32_t maximum;
  std::int32_t fallback;
  std::int32_t expected;
};

TEST(ParseBoundedLongTest, SettingRangeOneToHundred) {
  const std::vector<ParseCase> cases = {
      {"  42", 1, 100, 1, 42},         // leading blanks are skipped
      {"42 ", 1, 100, 1, 1},           // a trailing blank makes the text no number
      {"+42", 1, 100, 1, 42},          //
      {"0", 1, 100, 1, 1},             // below the minimum
      {"101", 1, 100, 1, 1},           // above the maximum
      {"", 1, 100, 1, 1},              //
      {"4x", 1, 100, 1, 1},            //
      {"$1F", 1, 100, 1, 31},          //
      {"99999999999", 1, 100, 1, 1},   // does not fit 32 bits
      {"100", 1, 100, -5, 100},        // both bounds are inclusive
      {"1", 1, 100, -5, 1},            //
      {"4294967338", 1, 100, -5, -5},  // 2^32 + 42 must not wrap to 42
      {"5", 10, 1, 3, 3},              // minimum above maximum: always the fallback
      {"-5", -10, -1, 0, -5},          // negative ranges
      {"-11", -10, -1, 0, 0},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseBoundedLong(c.text, c.minimum, c.maximum, c.fallback), c.expected)
        << "text \"" << c.text << "\" in " << c.minimum << ".." << c.maximum;
  }
}

TEST(ParseBoundedLongTest, NumberFormsOverTheWholeRange) {
  struct Case {
    std::string text;
    std::int32_t expected;  // 77: not a number
  };
  const std::vector<Case> cases = {
      {"2147483647", kMax},
      {"2147483648", 77},
      {"-2147483648", kMin},
      {"-2147483649", 77},
      {"12345678901234567890", 77},
      {"00000000000000000042", 42},  // leading zeros do not overflow
      {"-0", 0},
      {"007", 7},
      {" -12", -12},
      {"$7FFFFFFF", kMax},
      {"$FFFFFFFF", -1},  // the 32-bit pattern read as signed
      {"$80000000", kMin},
      {"$ff", 255},
      {"$aBc", 0xABC},
      {"$000000001", 1},   // leading zeros are not significant digits
      {"$100000000", 77},  // nine significant digits
      {"-$10", -16},
      {"+$10", 16},
      {"$", 77},
      {"$G", 77},
      {"$-1", 77},
      {"0x10", 77},
      {"+", 77},
      {"-", 77},
      {"   ", 77},
      {"--5", 77},
      {"- 5", 77},
      {"1 2", 77},
      {"1.5", 77},
      {"\t5", 77},  // only the space character is a blank
      {"5\t", 77},
      {std::string("5\0", 2), 77},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseBoundedLong(c.text, kMin, kMax, 77), c.expected)
        << "text \"" << c.text << "\"";
  }
}

TEST(UpperCaseTest, OnlyAsciiLettersChange) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"abc/p", "ABC/P"},
      {"", ""},
      {"azAZ09`{@[", "AZAZ09`{@["},              // the neighbours of the letter ranges
      {"\x81\x82\x84\xe1", "\x81\x82\x84\xe1"},  // code page 437 letters stay
      {std::string("a\0b", 3), std::string("A\0B", 3)},
      {"ok1abc/p", "OK1ABC/P"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpperCase(c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(UpperCaseTest, ResultIsCutAt255Characters) {
  EXPECT_EQ(UpperCase(std::string(300, 'q')), std::string(255, 'Q'));
  EXPECT_EQ(UpperCase(std::string(255, 'q')), std::string(255, 'Q'));
}

TEST(SplitKeyValueTest, CutsOneLine) {
  struct Case {
    std::string line;
    std::string key;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"", "", ""},
      {"!anything=1", "", ""},  // a comment line
      {"Date Pos = 12 ! column", "DATEPOS", "12"},
      {"MEMO=a=b", "MEMO", "a=b"},  // later "=" belong to the value
      {"=5", "", "5"},
      {"[QSORecords]", "[QSORECORDS]", ""},
      {"KEY=   ", "KEY", ""},
      {"Key=\tv\t", "KEY", "\tv\t"},  // tabs are no blanks
      {"Memo =  Hello  World  ", "MEMO", "Hello  World"},
      {"memo=MiXeD", "MEMO", "MiXeD"},  // the value keeps its case
      {"key=a!b=c", "KEY", "a"},        // the first "!" cuts, even inside the value
      {"Call=OK1ABC!", "CALL", "OK1ABC"},
      {"x=!", "X", ""},
      {"   ", "", ""},
      {"  ! x=1", "", ""},  // only blanks before the comment
      {"own call", "OWNCALL", ""},
      {" O w n C a l l =x", "OWNCALL", "x"},
      {"a\tb=1", "A\tB", "1"},  // a tab stays in the key
      {"\x84key=\x84", "\x84KEY", "\x84"},
      {"MEMO= ! ", "MEMO", ""},
  };
  for (const Case& c : cases) {
    KeyValue kv = SplitKeyValue(c.line);
    EXPECT_EQ(kv.key(), c.key) << "line \"" << c.line << "\"";
    EXPECT_EQ(kv.value, c.value) << "line \"" << c.line << "\"";
  }
}

TEST(SplitKeyValueTest, OverlongLineGivesNoLongerValue) {
  const std::string text(300, 'v');
  const std::string line = "K=" + text;
  KeyValue kv = SplitKeyValue(line);
  EXPECT_EQ(kv.key(), "K");
  EXPECT_LE(kv.value.size(), 255u);
  EXPECT_EQ(text.compare(0, kv.value.size(), kv.value), 0);
}

}  // namespace
}  // namespace zmk
