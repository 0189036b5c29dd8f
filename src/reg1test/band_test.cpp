#include "reg1test/band.h"

#include <gtest/gtest.h>

#include <string>

#include "model/band.h"

namespace zmk {
namespace {

// Every band of the table read back from PBand: as REG1TEST writes it, by
// its name in the reports, and by the ends of its range, each as written;
// a megahertz past either end is another band or none.
TEST(ReadPBand, EveryBandOfTheTable) {
  for (const Band& band : kBands) {
    const std::string low = std::to_string(band.low_mhz) + " MHz";
    const std::string high = std::to_string(band.high_mhz) + " MHz";
    for (const std::string& text : {std::string(band.reg1test), std::string(band.name), low, high}) {
      PBandReading reading = ReadPBand(text);
      EXPECT_EQ(reading.letter, band.letter) << text;
      EXPECT_EQ(reading.how, PBandReading::How::kAsWritten) << text;
    }
    for (std::int64_t outside : {band.low_mhz - 1, band.high_mhz + 1}) {
      std::string text = std::to_string(outside) + " MHz";
      EXPECT_NE(ReadPBand(text).letter, band.letter) << text;
    }
  }
}

}  // namespace
}  // namespace zmk
