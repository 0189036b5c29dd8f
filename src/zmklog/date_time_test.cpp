/*
 * Checks the date and time forms by comparing whole texts. Small helpers turn the formatters'
 * unterminated output into strings, and the tests run tables of cases through them, including form
 * numbers beyond the defined ones.
 */
#include "zmklog/date_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testing/memory_env.h"

namespace zmk {
namespace {

// Tables are reserved through an Env that holds no files.
MemoryEnv memory_env;

std::string Date(std::uint8_t form, std::string_view date) {
  char out[kMaxDateText];
  // FormatDate fills `out` while the arguments are evaluated, so the text is complete before the
  // string's constructor copies it. The returned length bounds the copy, as no terminator is
  // written.
  return std::string(out, FormatDate(form, date, out));
}

std::string QsoTime(const QsoTable& table, int i) {
  char out[4];
  FormatQsoTime(table, i, out);
  return std::string(out, 4);
}

std::string Time(std::uint8_t form, const std::string& time) {
  char out[kMaxTimeText];
  // `time` must hold at least four characters, since FormatTime reads that many without asking for
  // a length.
  return std::string(out, FormatTime(form, time.data(), out));
}

TEST(FormatDateTest, AllFormsOfOneDate) {
  // Index: the form number, for 2 November 1993.
  const std::vector<std::string> expected = {
      "19931102",   "1993 11 02", "1993.11.02", "1993/11/02", "1993-11-02",  // 0-4
      "931102",     "93 11 02",   "93.11.02",   "93/11/02",   "93-11-02",    // 5-9
      "02111993",   "02 11 1993", "02.11.1993", "02/11/1993", "02-11-1993",  // 10-14
      "021193",     "02 11 93",   "02.11.93",   "02/11/93",   "02-11-93",    // 15-19
      "11021993",   "11 02 1993", "11.02.1993", "11/02/1993", "11-02-1993",  // 20-24
      "110293",     "11 02 93",   "11.02.93",   "11/02/93",   "11-02-93",    // 25-29
      "02/11-1993", "02/11-93",                                              // 30-31
  };
  // Stops here when the table has lost or gained an entry; the loop runs over the table's size, so
  // a missing form would otherwise go untested.
  ASSERT_EQ(expected.size(), 32u);
  for (std::size_t form = 0; form < expected.size(); ++form) {
    EXPECT_EQ(Date(static_cast<std::uint8_t>(form), "19931102"), expected[form])
        << "form " << form;
  }
}

TEST(FormatDateTest, PiecesComeFromTheirPositions) {
  struct Case {
    int form;
    std::string date;
    std::string expected;
  };
  // Year, month and day differ in these dates, so a swapped piece shows. Form 23 on 12345678: 23 /
  // 10 = 2 puts the month 56 first, 23 / 5 = 4 is even and keeps the year 1234, 23 % 5 = 3 picks
  // '/'.
  const std::vector<Case> cases = {
      {5, "20050607", "050607"},      {15, "20050607", "070605"},
      {31, "20050607", "07/06-05"},   {25, "20050607", "060705"},
      {12, "19000101", "01.01.1900"}, {4, "21991231", "2199-12-31"},
      {9, "21991231", "99-12-31"},    {30, "21991231", "31/12-2199"},
      {23, "12345678", "56/78/1234"},  // no calendar check
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Date(static_cast<std::uint8_t>(c.form), c.date), c.expected)
        << "form " << c.form << " of " << c.date;
  }
}

TEST(FormatDateTest, FormAbove31WritesYyyymmdd) {
  // Numbers such as 33 and 100 tell the fallback from a wrap at 32: 33 taken modulo 32 would be
  // form 1, with blanks between the pieces.
  for (int form : {32, 33, 35, 64, 100, 255}) {
    EXPECT_EQ(Date(static_cast<std::uint8_t>(form), "19931102"), "19931102")
        << "form " << form;
  }
}

TEST(FormatQsoTimeTest, FourDigitsWithLeadingZeros) {
  struct Case {
    std::uint16_t time;
    std::string expected;
  };
  // The time is a plain number, so leading zeros must be restored: 5 splits into 5 / 100 = 0 and 5
  // % 100 = 5, written as "00" and "05".
  const std::vector<Case> cases = {
      {0, "0000"},   {5, "0005"},    {59, "0059"},   {100, "0100"},
      {905, "0905"}, {1000, "1000"}, {1405, "1405"}, {2359, "2359"},
  };
  QsoTable table;
  // The records are indexed directly below, so the table has to be reserved first.
  ReserveQsoTable(memory_env, table);
  for (const Case& c : cases) {
    table.records[17].QsoTime = c.time;
    EXPECT_EQ(QsoTime(table, 17), c.expected) << "time " << c.time;
  }
  // The entry asked for is the one read.
  table.records[1].QsoTime = 1;
  table.records[1999].QsoTime = 1999;
  EXPECT_EQ(QsoTime(table, 1), "0001");
  EXPECT_EQ(QsoTime(table, 1999), "1999");
}

TEST(FormatTimeTest, ThreeFormsAndFallback) {
  struct Case {
    int form;
    std::string time;
    std::string expected;
  };
  // Forms 3, 10 and 255 are neither 1 nor 2, so they take the four-character path and get no
  // separator.
  const std::vector<Case> cases = {
      {0, "0735", "0735"},   {1, "0735", "07.35"}, {2, "0735", "07:35"},
      {0, "0000", "0000"},   {2, "0000", "00:00"}, {1, "2359", "23.59"},
      {2, "2359", "23:59"},  {3, "0735", "0735"},  {10, "0735", "0735"},
      {255, "2359", "2359"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Time(static_cast<std::uint8_t>(c.form), c.time), c.expected)
        << "form " << c.form << " of " << c.time;
  }
}

}  // namespace
}  // namespace zmk
