/*
 * Checks the locator arithmetic against corners worked out by hand. One table drives the area
 * cases at all three precisions, including the grid's outer corners and both sides of the 0-degree
 * meridian. Rejected texts follow, then square numbers are taken from locators and turned back
 * into names.
 */
#include "iaru/locator_geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace zmk {
namespace {

TEST(LocatorAreaTest, CornersAndCentres) {
  struct Case {
    const char* locator;
    double west, south, width, height;
  };
  const double sub_w = 5.0 / 60, sub_h = 2.5 / 60;
  // Q is 16 and M is 12 counted from A, hence the factors for JO62QM; the final 99 adds nine
  // tenths of a subsquare, giving 16.9 and 12.9.
  const Case cases[] = {
      {"AA00", -180, -90, 2, 1},  // the south-west corner of the grid
      {"RR99", 178, 89, 2, 1},    // the north-east corner
      {"JO62", 12, 52, 2, 1},
      {"IO91", -2, 51, 2, 1},  // west of the 0-degree meridian
      {"JO01", 0, 51, 2, 1},   // east of it
      {"AA00AA", -180, -90, sub_w, sub_h},
      {"RR99XX", 180 - sub_w, 90 - sub_h, sub_w, sub_h},
      {"JO62QM", 12 + 16 * sub_w, 52 + 12 * sub_h, sub_w, sub_h},
      {"JO62QM00", 12 + 16 * sub_w, 52 + 12 * sub_h, sub_w / 10, sub_h / 10},
      {"JO62QM99", 12 + 16.9 * sub_w, 52 + 12.9 * sub_h, sub_w / 10, sub_h / 10},
      {"AA00AA00", -180, -90, sub_w / 10, sub_h / 10},
  };
  for (const Case& c : cases) {
    GeoArea area;
    // A refused locator ends the test here, before its area is compared.
    ASSERT_TRUE(LocatorArea(c.locator, area)) << c.locator;
    EXPECT_NEAR(area.west, c.west, 1e-9) << c.locator;
    EXPECT_NEAR(area.south, c.south, 1e-9) << c.locator;
    EXPECT_NEAR(area.width, c.width, 1e-12) << c.locator;
    EXPECT_NEAR(area.height, c.height, 1e-12) << c.locator;
    EXPECT_NEAR(area.CentreLongitude(), c.west + c.width / 2, 1e-9) << c.locator;
    EXPECT_NEAR(area.CentreLatitude(), c.south + c.height / 2, 1e-9) << c.locator;
  }
  GeoArea area;
  // Wrong lengths, then S past the last field letter R, Y past the last subsquare letter X, and
  // lower case.
  for (const char* bad : {"", "JO6", "JO62Q", "JO62QM1", "SO62", "JO62YA", "jo62"}) {
    EXPECT_FALSE(LocatorArea(bad, area)) << bad;
  }
}

TEST(SquareOfTest, IndexesAndNames) {
  EXPECT_EQ(SquareIndexOf("AA00").x, 0);
  EXPECT_EQ(SquareIndexOf("AA00").y, 0);
  EXPECT_EQ(SquareIndexOf("RR99XX").x, 179);
  EXPECT_EQ(SquareIndexOf("RR99XX").y, 179);
  SquareIndex jo62 = SquareIndexOf("JO62QM");
  EXPECT_EQ(jo62.x, 96);
  EXPECT_EQ(jo62.y, 142);
  char name[5];
  EXPECT_EQ(SquareName(jo62, name), "JO62");
  // 179 splits into 17 (R) and 9, and 0 into A and 0; the letters come first, so RA90.
  EXPECT_EQ(SquareName({179, 0}, name), "RA90");
}

}  // namespace
}  // namespace zmk
