/*
 * Checks WrapText with two blanks before the first line and four before the others, both counted
 * in the width.
 */
#include "text/columns.h"

#include <gtest/gtest.h>

#include <string>

namespace zmk {
namespace {

TEST(WrapText, WrapsProseAtBlanksWithAnIndent) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string wrapped;
  };
  // In the third case the first line is exactly 10 characters but 11 bytes, so counting bytes
  // would wrap it too early.
  const Case cases[] = {
      {"short enough", 80, "  short enough\n"},
      {"one two three four", 11, "  one two\n    three\n    four\n"},
      {"a  word\xc3\xa9s   apart", 10, "  a word\xc3\xa9s\n    apart\n"},  // é is one
      {"an unbreakablewordthatislong fits", 10,
       "  an\n    unbreakablewordthatislong\n    fits\n"},
      {"", 10, "  \n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapText(c.text, c.width, "  ", "    "), c.wrapped) << c.text;
  }
}

}  // namespace
}  // namespace zmk
