#include "scoring/new_flags.h"

#include <gtest/gtest.h>

#include "scoring/check.h"
#include "scoring/checked_log.h"
#include "scoring/value_table.h"
#include "testing/test_log.h"

namespace zmk {
namespace {

// The flag `flag` of contacts 1..count: "N" where it is set.
std::string FlagsOf(const TestLog& log, QsoFlags flag) {
  std::string marks;
  for (int i = 1; i <= log.count; ++i) {
    marks += (log.table.details[i].Flags & flag) != 0 ? 'N' : '.';
  }
  return marks;
}

// Runs every pass as a conversion does and gives the exchange flags.
std::string ExchangeFlags(TestLog& log) {
  CheckedLog checked;
  CheckLog(log.sources(), log.count, false, checked);
  return FlagsOf(log, kNewExchangeFlag);
}

// A database of AA (limit 0), BB (limit 1) and CC (limit 3).
void LoadLimitDatabase(ExchangeDatabase& db) {
  db.ExchangeKind = 0;
  db.ExchangeTable[0] = {"LIM", 0, SortValue("LIM")};
  db.ExchangeTable[1] = {"AA", 0, SortValue("AA")};
  db.ExchangeTable[2] = {"BB", 1, SortValue("BB")};
  db.ExchangeTable[3] = {"CC", 3, SortValue("CC")};
  db.ExchangeEntryCount = 3;
}

TEST(SetNewFlags, DatabaseLimits) {
  TestLog log(
      {"OPTIONALEXCHANGETYPE=LIM"},
      {Contact("Q1A", "", "AA"), Contact("Q2A", "", "BB"), Contact("Q3A", "", "BB"),
       Contact("Q4A", "", "CC"), Contact("Q1A", "", "CC"),  // a duplicate
       Contact("Q5A", "", "CC"), Contact("Q6A", "", "CC", "E"), Contact("Q7A", "", "CC"),
       Contact("Q8A", "", "CC"), Contact("Q9A", "", "DD"), Contact("QA1A", "", "")});
  LoadLimitDatabase(log.exchange);
  EXPECT_EQ(ExchangeFlags(log), ".N.N.N.N...");
}

TEST(SetNewFlags, RequiredEmptyExchangeIsNotInTheDatabase) {
  TestLog log({"OPTIONALEXCHANGETYPE=LIM", "INSERTOPTIONALEXCHANGE=YES"},
              {Contact("Q1A", "", ""), Contact("Q2A", "", "BB")});
  LoadLimitDatabase(log.exchange);
  EXPECT_EQ(ExchangeFlags(log), ".N");
}

TEST(SetNewFlags, UnusableDatabaseFlagsNothing) {
  TestLog log({"OPTIONALEXCHANGETYPE=LIM"}, {Contact("Q1A", "", "BB")});
  EXPECT_EQ(ExchangeFlags(log), ".");
}

TEST(SetNewFlags, ListModeFlagsFirstOfEachValue) {
  TestLog log(
      {"OPTIONALEXCHANGETYPE=DXCC"},
      {Contact("Q1A", "", "abc"), Contact("Q2A", "", "ABC"), Contact("Q3A", "", "abc"),
       Contact("Q1A", "", "XY"), Contact("Q4A", "", "XY")});
  log.exchange.ExchangeKind = 1;
  EXPECT_EQ(ExchangeFlags(log), "NN..N");
}

TEST(SetNewFlags, SquaresOnlyWhenLocatorsAreUsed) {
  for (const char* usage : {"WWLUSED=0", "WWLUSED=1", "WWLUSED=2"}) {
    SCOPED_TRACE(usage);
    TestLog log({usage, "OPTIONALEXCHANGETYPE=DXCC"},
                {Contact("Q1A", "JO62AA", "X"), Contact("Q2A", "JO62BB", "Y")});
    log.exchange.ExchangeKind = 1;
    log.table.details[0].Flags = log.table.details[3].Flags = kNewFlags;
    CheckedLog checked;
    CheckLog(log.sources(), log.count, false, checked);
    EXPECT_EQ(checked.square_pass, log.rules.WWLUSED > 0);
    EXPECT_EQ(FlagsOf(log, kNewSquareFlag), log.rules.WWLUSED > 0 ? "N." : "..");
    EXPECT_EQ(FlagsOf(log, kNewExchangeFlag), "NN");  // several flags on one contact
    EXPECT_EQ(log.table.details[0].Flags, kNewFlags);  // entry 0 is not touched
    EXPECT_EQ(log.table.details[3].Flags, kNewFlags);  // nor those above the count
    // The flag pass alone, with lists a pass that did not run would give.
    FindNewSquares(log.sources(), log.count, checked.lists);
    SetNewFlags(log.sources(), checked, {}, log.count);
    EXPECT_EQ(FlagsOf(log, kNewSquareFlag), log.rules.WWLUSED > 0 ? "N." : "..");
  }
}

}  // namespace
}  // namespace zmk
