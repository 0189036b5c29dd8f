#include "text/shown_text.h"

#include <gtest/gtest.h>

namespace zmk {
namespace {

TEST(ShownTextTest, CodePage437ToUtf8WithControlsEscaped) {
  Cp437Table table;
  ASSERT_TRUE(MakeCp437Table(table));
  EXPECT_EQ(ShowText(table, "Q9ABC"), "Q9ABC");
  EXPECT_EQ(ShowText(table, "M\x81nchen \x84\xe1"), "M\xc3\xbcnchen \xc3\xa4\xc3\x9f");
  EXPECT_EQ(ShowText(table, "\xb0\xdb"), "\xe2\x96\x91\xe2\x96\x88");  // shade, block
  EXPECT_EQ(ShowText(table, std::string("a\x1b[2J\x7f\0b", 8)), "a\\x1b[2J\\x7f\\x00b");
  EXPECT_EQ(ShowText(table, "\\x1b"), "\\x1b");  // a backslash stays as it is
  EXPECT_EQ(Utf8Text(table, "\x1b\x84"), "\x1b\xc3\xa4");
  EXPECT_EQ(ShowName("caf\xc3\xa9\n.DAT"), "caf\xc3\xa9\\x0a.DAT");
}

// Names: valid UTF-8 shown as it is, control characters and bytes that
// are not UTF-8 escaped; for JSON the bytes only.
TEST(ShownTextTest, NamesShownSafely) {
  struct Case {
    std::string name, shown, json;
  };
  const Case cases[] = {
      {"LOG.DAT", "LOG.DAT", "LOG.DAT"},
      {"caf\xc3\xa9.DAT", "caf\xc3\xa9.DAT", "caf\xc3\xa9.DAT"},
      {"\xe2\x82\xac \xf0\x9f\x93\xbb", "\xe2\x82\xac \xf0\x9f\x93\xbb",
       "\xe2\x82\xac \xf0\x9f\x93\xbb"},                    // 3 and 4 bytes
      {"a\x1b[2J\x7f", "a\\x1b[2J\\x7f", "a\x1b[2J\x7f"},  // C0 and DEL
      {"LOG\xc2\x9b.DAT", "LOG\\xc2\\x9b.DAT", "LOG\xc2\x9b.DAT"},  // C1: CSI
      {"LOG\xc2\x80\xc2\x9f", "LOG\\xc2\\x80\\xc2\\x9f", "LOG\xc2\x80\xc2\x9f"},
      {"LOG\x9b.DAT", "LOG\\x9b.DAT", "LOG\\x9b.DAT"},  // a lone byte
      {"\xc3", "\\xc3", "\\xc3"},                        // cut short
      {"\xc0\xaf", "\\xc0\\xaf", "\\xc0\\xaf"},            // overlong "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowName(c.name), c.shown) << c.shown;
    EXPECT_EQ(JsonName(c.name), c.json) << c.shown;
  }
}

TEST(ShownTextTest, C1ControlsOfJsonEscaped) {
  std::string json = "{\"file\":\"a\xc2\x9b\xc2\xa9\xc2\x80\"}";
  EscapeC1Controls(json);
  EXPECT_EQ(json, "{\"file\":\"a\\u009b\xc2\xa9\\u0080\"}");
  std::string plain = "{\"file\":\"\xc2\xa9\"}";
  EscapeC1Controls(plain);
  EXPECT_EQ(plain, "{\"file\":\"\xc2\xa9\"}");
}

}  // namespace
}  // namespace zmk
