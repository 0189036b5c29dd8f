/*
 * Checks that packed values order and compare as the texts they stand for, and that sorting a
 * table groups equal values with their indexes ascending. The first test compares every pair of
 * texts in both directions, each text with itself included.
 */
#include "scoring/sort_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zmk {
namespace {

// Packed values must sort exactly as their texts do byte by byte, a text
// before every longer text that begins with it.
TEST(SortValue, OrdersAsTheTexts) {
  // The pairs cover the edge cases: A and A with a zero byte differ only in the packed length,
  // ABCDEFG and ABCDEFGH become equal once cut to 7, and bytes from 80 up must sort above the
  // letters.
  std::vector<std::string> texts = {"",
                                    "A",
                                    std::string("A\0", 2),
                                    "A\x01",
                                    "AB",
                                    "ABC",
                                    "ABCDEFG",
                                    "ABCDEFGH",
                                    "B",
                                    "[[[[",
                                    "a",
                                    "\x80",
                                    "\xff",
                                    "\xff\xff\xff\xff\xff\xff\xff",
                                    "JO",
                                    "JO0",
                                    "JO01",
                                    " ",
                                    std::string("\0", 1)};
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      SCOPED_TRACE(testing::Message() << a << " / " << b);
      // std::string compares its characters as unsigned bytes, so the cut texts give the expected
      // order directly.
      std::string cut_a = a.substr(0, kMaxSortValue);
      std::string cut_b = b.substr(0, kMaxSortValue);
      EXPECT_EQ(SortValue(a) < SortValue(b), cut_a < cut_b);
      EXPECT_EQ(SortValue(a) == SortValue(b), cut_a == cut_b);
    }
  }
}

TEST(SortKeys, EqualValuesStandTogetherInIndexOrder) {
  // JO must come before JO1 whatever the indexes are: its index 1000 still precedes index 5 of
  // JO1.
  SortTable table = {{SortValue("JO"), 1000},
                     {SortValue("JO1"), 5},
                     {SortValue("JO"), 5},
                     {SortValue("JN"), 7},
                     {SortValue("JO"), 12}};
  SortKeys(table);
  std::vector<int> order;
  for (const SortEntry& e : table) order.push_back(e.index);
  EXPECT_EQ(order, (std::vector<int>{7, 5, 12, 1000, 5}));
}

}  // namespace
}  // namespace zmk
