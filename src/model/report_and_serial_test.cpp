/*
 * Runs a table of fields through SplitReportAndSerial and checks length and number together, so a
 * refused split must leave both 0.
 */
#include "model/report_and_serial.h"

#include <gtest/gtest.h>

namespace zmk {
namespace {

TEST(SplitReportAndSerial, ByModeDigitsAndTheNumbersOwnField) {
  // The rows sit at the edges of the rule: in mode 1 "5901" leaves two digits and splits, "591"
  // leaves one and does not.
  const struct {
    int mode;
    const char* report;
    const char* serial_field;
    std::size_t length;
    std::int32_t serial;
  } cases[] = {
      {1, "59001", "", 2, 1},          {2, "599001", "", 3, 1},
      {1, "5901", "", 2, 1},           {1, "591", "", 0, 0},
      {2, "5991", "", 0, 0},           {3, "59001", "", 2, 1},
      {1, "59001", "7", 0, 0},         {1, "59a01", "", 0, 0},
      {1, "", "", 0, 0},               {1, "5912345678", "", 2, 12345678},
      {1, "59123456789", "", 0, 0},  // more than 8 digits of number
      {0, "59 001", "", 0, 0},
  };
  for (const auto& c : cases) {
    ReportAndSerial split = SplitReportAndSerial(c.report, c.mode, c.serial_field);
    // EXPECT lets the loop go on after a failure, so the message names the row.
    EXPECT_EQ(split.report_length, c.length) << c.report << " mode " << c.mode;
    EXPECT_EQ(split.serial, c.serial) << c.report << " mode " << c.mode;
  }
}

}  // namespace
}  // namespace zmk
