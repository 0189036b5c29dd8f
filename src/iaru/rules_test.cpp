#include "iaru/rules.h"

#include <gtest/gtest.h>

namespace zmk {
namespace {

TEST(IaruStation, TheLongestPartWithALetterAndADigit) {
  const struct {
    const char* call;
    const char* station;
  } cases[] = {
      {"S50AAA", "S50AAA"},     {"S50AAA/P", "S50AAA"}, {"DL/S50AAA", "S50AAA"},
      {"dl/s50aaa/p", "S50AAA"}, {"YO5KDX/P", "YO5KDX"}, {"OE/DL1ABC/M", "DL1ABC"},
      {"9A/S5", "9A"},           // parts of equal length: the first
      {"S5 0AAA", "S50AAA"},    {"ABC/DEFG", "DEFG"},   // no part with a digit
      {"", ""},                  {"/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(IaruStation(c.call), c.station) << c.call;
}

// The worked example of the IARU Region 1 rule, and what gives no points.
TEST(IaruPoints, FromLocatorToLocator) {
  EXPECT_EQ(IaruPoints("JO55WW", "JO65FR"), 44);
  EXPECT_EQ(IaruPoints("jo55ww", "JO65FR12"), 44);
  EXPECT_EQ(IaruPoints("JO55", "JO65FR"), 0);
  EXPECT_EQ(IaruPoints("JO55WW", "JO6"), 0);
}

}  // namespace
}  // namespace zmk
