/*
 * Feeds the two escaping functions the same texts and compares the results byte for byte, then
 * checks that a long text loses nothing. Each case carries two expected strings because an element
 * keeps its quotes while an attribute needs them as references.
 */
#include "site/html.h"

#include <gtest/gtest.h>

#include <string>

namespace zmk {
namespace {

struct HostileCase {
  std::string text, as_text, as_attribute;
};

// What a log may hold, and what the page makes of it: text, never markup.
TEST(Html, HostileTextsBecomeText) {
  // The text with a NUL is given its length, since a plain literal would end at the NUL.
  // "\xc2\x9b" stands apart from "31m" because a hex escape would take the digits after it as its
  // own. The last case shows that a text already holding a reference is escaped again, so the page
  // shows it literally.
  const HostileCase cases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;",
       "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"><img src=x onerror=alert(1)>", "\"&gt;&lt;img src=x onerror=alert(1)&gt;",
       "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
      {"O'Hara & Sons", "O'Hara &amp; Sons", "O&#39;Hara &amp; Sons"},
      {"javascript:alert(1)", "javascript:alert(1)", "javascript:alert(1)"},
      {std::string("A\0B", 3), "A\\x00B", "A\\x00B"},
      {"bell\x07 esc\x1b[2J del\x7f", "bell\\x07 esc\\x1b[2J del\\x7f",
       "bell\\x07 esc\\x1b[2J del\\x7f"},
      {"Z\xe1vada", "Z\\xe1vada", "Z\\xe1vada"},               // Latin-1, not UTF-8
      {"Z\xc3\xa1vada", "Z\xc3\xa1vada", "Z\xc3\xa1vada"},     // UTF-8 as it is
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m", "\\xc2\\x9b31m"},    // a C1 control
      {"&lt;", "&amp;lt;", "&amp;lt;"},
  };
  for (const HostileCase& c : cases) {
    EXPECT_EQ(HtmlText(c.text), c.as_text) << c.text;
    EXPECT_EQ(HtmlAttribute(c.text), c.as_attribute) << c.text;
  }
}

TEST(Html, LongTextStaysWhole) {
  std::string line(10000, 'x');
  line[5000] = '<';
  std::string shown = HtmlText(line);
  // The one "<" becomes the four characters of "&lt;", so the text grows by 3.
  EXPECT_EQ(shown.size(), 10000u + 3u);
  EXPECT_EQ(shown.find('<'), std::string::npos);
}

}  // namespace
}  // namespace zmk
