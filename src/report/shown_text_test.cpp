/*
 * Checks the conversion of letters, block characters and control characters, and that a name keeps
 * its UTF-8 bytes.
 */
#include "report/shown_text.h"

#include <gtest/gtest.h>

namespace zmk {
namespace {

TEST(ShownTextTest, CodePage437ToUtf8WithControlsEscaped) {
  Cp437Table table;
  ASSERT_TRUE(MakeCp437Table(table));
  EXPECT_EQ(ShowText(table, "Q9ABC"), "Q9ABC");
  EXPECT_EQ(ShowText(table, "M\x81nchen \x84\xe1"), "M\xc3\xbcnchen \xc3\xa4\xc3\x9f");
  EXPECT_EQ(ShowText(table, "\xb0\xdb"), "\xe2\x96\x91\xe2\x96\x88");  // shade, block
  // The length 8 is given because the text contains a null byte, which would otherwise end it
  // early.
  EXPECT_EQ(ShowText(table, std::string("a\x1b[2J\x7f\0b", 8)), "a\\x1b[2J\\x7f\\x00b");
  EXPECT_EQ(ShowText(table, "\\x1b"), "\\x1b");  // a backslash stays as it is
  EXPECT_EQ(Utf8Text(table, "\x1b\x84"), "\x1b\xc3\xa4");
  EXPECT_EQ(ShowName("caf\xc3\xa9\n.DAT"), "caf\xc3\xa9\\x0a.DAT");
}

}  // namespace
}  // namespace zmk
