#include "render/text/summary_table.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zmk {
namespace {

std::size_t Characters(const std::string& line) {
  std::size_t n = 0;
  for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The widest values a log can have still give lines of 80 characters at
// most; only then is a call cut.
TEST(SummaryTable, WidestValuesStayWithinEightyColumns) {
  SummaryRow row;
  row.file = "\xC3\x84VERY-LONG-FILE-NAME.DAT";  // a non-ASCII first character
  row.call = "Q1ABCDEFGHIJKL";
  row.band = "C";
  row.contacts = row.written = row.duplicates = row.squares = 1999;
  row.claimed_points = 1999LL * 999999;
  row.iaru_points = 1999LL * 20018;
  row.findings = 1234;
  std::istringstream table(RenderSummaryTable({row}));
  std::string line;
  std::getline(table, line);
  EXPECT_EQ(line, "Summary");
  std::getline(table, line);
  std::getline(table, line);
  EXPECT_EQ(line.rfind("  \xC3\x84VERY-LONG-FILE\xE2\x80\xA6 Q1ABCDEFGH\xE2\x80\xA6    C ", 0), 0u)
      << line;
  for (table.seekg(0); std::getline(table, line);) EXPECT_LE(Characters(line), 80u) << line;
}

}  // namespace
}  // namespace zmk
