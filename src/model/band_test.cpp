#include "model/band.h"

#include <gtest/gtest.h>

#include <string>

#include "model/layout.h"

namespace zmk {
namespace {

// Each band by its letter, the ZMK.INI keys of its codes setting its own
// codes only; no band for a letter outside A to P.
TEST(Bands, LettersAndLayoutKeys) {
  for (int b = 0; b < kBandCount; ++b) {
    const Band& band = kBands[b];
    EXPECT_EQ(band.letter, 'A' + b);
    EXPECT_EQ(BandOfLetter(band.letter), &band);
    EXPECT_EQ(BandName(band.letter), band.name);
    EXPECT_LT(band.low_mhz, band.high_mhz) << band.name;
    if (b > 0) {
      EXPECT_LT(kBands[b - 1].high_mhz, band.low_mhz) << band.name;
    }
    LayoutConfig layout;
    ASSERT_TRUE(ApplyLayoutLine(layout, "PHONE" + std::string(band.key) + "=ph"));
    ASSERT_TRUE(ApplyLayoutLine(layout, "morse" + std::string(band.key) + " = mo"));
    for (int other = 0; other < kBandCount; ++other) {
      EXPECT_EQ(layout.BandCodes[other].phone, other == b ? "ph" : "") << band.key;
      EXPECT_EQ(layout.BandCodes[other].morse, other == b ? "mo" : "") << band.key;
    }
  }
  for (char letter : {'\0', '@', 'Q', 'a', 'p'}) {
    EXPECT_EQ(BandOfLetter(letter), nullptr) << letter;
    EXPECT_EQ(BandName(letter), "") << letter;
  }
}

}  // namespace
}  // namespace zmk
