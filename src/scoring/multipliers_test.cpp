/*
 * Checks the multiplier passes on small logs built with TestLog: which contact is listed first for
 * each value, how many valid contacts carry it, and the order of the list. The expected lists hold
 * contact numbers, which start at 1, in byte order of the values and not in log order.
 */
#include "scoring/multipliers.h"

#include <gtest/gtest.h>

#include "testing/test_log.h"

namespace zmk {
namespace {

using List = std::vector<std::uint16_t>;

// The first contacts of a pass's values.
List Firsts(const std::vector<ListedValue>& listed) {
  List firsts;
  for (const ListedValue& value : listed) firsts.push_back(value.first);
  return firsts;
}

// Duplicates are marked first because the square pass counts only valid contacts; without that
// step a duplicate could be listed as the first of its square.
List Squares(TestLog& log) {
  MultiplierLists lists;
  MarkDuplicates(log.sources(), log.count);
  FindNewSquares(log.sources(), log.count, lists);
  return Firsts(lists.NewSquareList);
}

TEST(FindNewSquares, FirstValidContactOfEachSquare) {
  // JN00 is first met by contact 5, a duplicate, and then by contact 6 with status E, so contact 7
  // is listed. Contact 4 has no locator, and contact 9 carries the placeholder value, which is
  // never listed.
  TestLog log(
      {}, {Contact("Q1A", "JO01XY"), Contact("Q2A", "JO02AA"), Contact("Q3A", "JO01AB"),
           Contact("Q4A", ""), Contact("Q2A", "JN00AA"),  // a duplicate hides no square
           Contact("Q5A", "JN00AA", "", "E"), Contact("Q6A", "JN00BB"),
           Contact("Q7A", "JO"), Contact("Q8A", "[[[[")});
  // In order of the squares: JN00 (contact 7), JO (8), JO01 (1), JO02 (2).
  EXPECT_EQ(Squares(log), (List{7, 8, 1, 2}));
  // Each with the contacts with status V that carry it.
  MultiplierLists lists;
  // The statuses set by MarkDuplicates in Squares are still in the log, so the pass can run alone
  // here.
  FindNewSquares(log.sources(), log.count, lists);
  EXPECT_EQ(lists.NewSquareList,
            (std::vector<ListedValue>{{7, 1}, {8, 1}, {1, 2}, {2, 1}}));
}

TEST(FindNewSquares, ShortSquaresNextToHighContactNumbers) {
  std::vector<std::string> contacts;
  for (int i = 1; i <= 1000; ++i) contacts.push_back(Contact("Q" + std::to_string(i)));
  // Contacts 1 and 1000 share the square JO, which must stay apart from JO1 and sort before it.
  contacts[0] = Contact("Q1", "JO");
  contacts[1] = Contact("Q2", "JO1");
  contacts[999] = Contact("Q1000", "JO");
  TestLog log({}, contacts);
  EXPECT_EQ(Squares(log), (List{1, 2}));
}

TEST(FindNewSquares, MoreThan255Squares) {
  std::vector<std::string> contacts;
  for (char a = 'A'; a <= 'R'; ++a) {
    for (int d = 0; d < 20; ++d) {
      // 18 letters times the numbers 10 to 29 give 360 different four-character squares.
      std::string locator = std::string("J") + a + std::to_string(10 + d) + "AA";
      contacts.push_back(Contact("Q" + std::to_string(contacts.size()), locator));
    }
  }
  TestLog log({}, contacts);
  EXPECT_EQ(Squares(log).size(), 360u);
}

TEST(FindNewExchanges, ListModeAndTally) {
  TestLog log(
      {"OPTIONALEXCHANGETYPE=DXCC"},
      {Contact("Q1A", "", "abc"), Contact("Q2A", "", "ABC"), Contact("Q3A", "", "abc"),
       Contact("Q4A", "", ""), Contact("Q5A", "", "\xe9")});
  log.exchange.ExchangeKind = 1;  // a built-in type: list mode
  MultiplierLists lists;
  std::vector<std::int16_t> entries;
  FindNewExchanges(log.sources(), log.count, lists, entries);
  // Byte order puts ABC (contact 2) before abc (1 and 3) and the byte E9 last; the empty exchange
  // of contact 4 is not listed.
  EXPECT_EQ(lists.NewExchangeList, (std::vector<ListedValue>{{2, 1}, {1, 2}, {5, 1}}));
  EXPECT_TRUE(entries.empty());  // no database entry in list mode
  EXPECT_EQ(lists.ExchangeTally[1], 0);  // no tally in list mode
}

TEST(FindNewCountries, NothingWithoutCountryNumbers) {
  TestLog log({}, {Contact("Q1A"), Contact("Q2A")});
  MultiplierLists lists;
  FindNewCountries(log.sources(), log.count, lists);
  EXPECT_TRUE(lists.NewCountryList.empty());
  log.table.records[2].Country = 5;
  FindNewCountries(log.sources(), log.count, lists);
  EXPECT_EQ(Firsts(lists.NewCountryList), (List{2}));
}

}  // namespace
}  // namespace zmk
