#include "iaru/distance.h"

#include <gtest/gtest.h>

namespace zmk {
namespace {

TEST(LocatorDistanceTest, CentresOnASphere) {
  struct Case {
    const char* from;
    const char* to;
    int km;
  };
  const Case cases[] = {
      {"JO62QM", "JO62QM", 1},      // the same centre: 0 km, plus 1
      {"JO62QM", "JO62QM12", 1},    // only six characters count
      {"JO62QM", "JO62QN", 5},      // one subsquare north: 2.5 minutes
      {"JO62QM", "JO62RM", 6},      // one subsquare east at 52.5 degrees north
      {"JO62QM", "JN58TD", 503},    // Berlin to Munich
      {"AA00AA", "RR99XX", 20012},  // nearly antipodes
      {"JO62QM", "IO91WM", 930},    // Berlin to London
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocatorDistance(c.from, c.to), c.km) << c.from << " " << c.to;
    EXPECT_EQ(LocatorDistance(c.to, c.from), c.km) << c.to << " " << c.from;
  }
}

TEST(LocatorDistanceTest, OnlyValidLocatorsOfSixOrEightInAnyCase) {
  for (const char* bad : {"", "JO62", "JO6", "JO62Q", "JO62QM1", "SO62QM", "JOA2QM"}) {
    EXPECT_EQ(LocatorDistance("JO62QM", bad), -1) << bad;
    EXPECT_EQ(LocatorDistance(bad, "JO62QM"), -1) << bad;
  }
  EXPECT_EQ(LocatorDistance("jo62qm", "io91Wm"), LocatorDistance("JO62QM", "IO91WM"));
  EXPECT_TRUE(IsLocatorInAnyCase("kn16"));
  EXPECT_TRUE(IsLocatorInAnyCase("kn16ts12"));
  EXPECT_FALSE(IsLocatorInAnyCase("kn16t"));
  EXPECT_FALSE(IsLocatorInAnyCase("N16TS "));
}

}  // namespace
}  // namespace zmk
