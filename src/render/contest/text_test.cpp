/*
 * Checks PercentText against a table of parts and wholes: a zero whole, both signs, rounding and
 * numbers up to the 64-bit limit.
 */
#include "render/contest/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace zmk {
namespace {

TEST(PercentText, TenthsRoundedAwayFromZeroForAnyClaim) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t part, whole;
    std::string text;
  };
  // -1 of 2000 is exactly half a tenth and rounds out to -0.1; -1 of 4000 is less and must lose
  // its sign.
  const Case cases[] = {
      {0, 0, ""},          {1, 3, "33.3"},     {2, 3, "66.7"},   {-1, 3, "-33.3"},
      {-1, 2000, "-0.1"},  {-1, 4000, "0.0"}, {1, 4001, "0.0"}, {5, 5, "100.0"},
      {kMost, kMost, "100.0"},                 {kMost / 2, kMost, "50.0"},
      {18888888888888886, 18888888888888887, "100.0"},  // claims of 64 bits
      {-kMost, kMost, "-100.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PercentText(c.part, c.whole), c.text) << c.part << " of " << c.whole;
  }
}

}  // namespace
}  // namespace zmk
