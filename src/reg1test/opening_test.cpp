/*
 * Checks with tables of cases what FindReg1TestOpening reports of a file's deciding line and which
 * lines IsMailHeaderLine accepts. Each test walks its table and adds the input to a failure's
 * message, which tells the rows apart. The checks are EXPECT, so later rows still run after a
 * failure.
 */
#include "reg1test/opening.h"

#include <gtest/gtest.h>

#include <string>

namespace zmk {
namespace {

// The deciding line of a file, and what the tag on it says. (Which files
// are logs, and that the reader agrees, is in log_test.cpp.)
TEST(FindReg1TestOpening, TheDecidingLineAndItsTag) {
  const struct {
    std::string bytes;
    bool is_log;
    LineNumber line;
    const char* text;
    bool misspelt, other_version, undecided;
  } cases[] = {
      {"[REG1TEST;1]\r\n", true, 1, "[REG1TEST;1]", false, false, false},
      {"\xEF\xBB\xBF [reg1test;1] \r\n", true, 1, "[reg1test;1]", false, false, false},
      {"Received: by mail\r\n\tid 42\r\n\r\n[REGITEST;1]", true, 4, "[REGITEST;1]", true,
       false, false},
      {"[REG1TEST;2]\r\n", true, 1, "[REG1TEST;2]", false, true, false},
      {"[REG1TEST;1] x\r\n", true, 1, "[REG1TEST;1] x", false, true, false},
      {"[REGITEST;3]\r\n", true, 1, "[REGITEST;3]", true, true, false},
      {"[Dravik Data]\r\n[REG1TEST;1]\r\n", false, 1, "[Dravik Data]", false, false, false},
      {"Date: today\r\n", false, 0, "", false, false, true},
      {"", false, 0, "", false, false, true},
  };
  for (const auto& c : cases) {
    // For these inputs the text is a view into c.bytes, which the table keeps alive.
    Reg1TestOpening opening = FindReg1TestOpening(c.bytes);
    EXPECT_EQ(opening.is_log, c.is_log) << c.bytes;
    EXPECT_EQ(opening.line, c.line) << c.bytes;
    EXPECT_EQ(opening.text, c.text) << c.bytes;
    EXPECT_EQ(opening.misspelt, c.misspelt) << c.bytes;
    EXPECT_EQ(opening.other_version, c.other_version) << c.bytes;
    EXPECT_EQ(opening.undecided, c.undecided) << c.bytes;
  }
}

// " [REG1TEST;1]" must be refused although it begins with a blank, as a continued header does: the
// bracket has to be tested before the blank.
TEST(IsMailHeaderLine, HeadersContinuationsAndBlankLines) {
  const struct {
    const char* line;
    bool header;
  } cases[] = {
      {"", true},
      {" \t ", true},
      {"From: q9abc@example.org", true},
      {"# EMAIL : q9abc@example.org", true},
      {"X-Mailer:", true},
      {"  continued", true},
      {"\tcontinued", true},
      {" [REG1TEST;1]", false},
      {"[REG1TEST;1]: x", false},
      {"Here is my log", false},
      {": no name", false},
      {"Caf\xE9: x", false},  // a name of ASCII
      {"PCall=Q9ABC", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsMailHeaderLine(c.line), c.header) << c.line;
}

}  // namespace
}  // namespace zmk
