// The scratch table that every checking pass sorts: one entry per contact,
// its value text and its index. Sorting by value and then by index puts
// equal values together, their contacts in log order.
#ifndef ZMK_SCORING_SORT_TABLE_H_
#define ZMK_SCORING_SORT_TABLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/env.h"

namespace zmk {

struct SortEntry {
  std::string value;
  std::uint16_t index;
};

using SortTable = std::vector<SortEntry>;

// Reserves a table for `count` contacts; a memory shortage ends the run
// with error 203 at `location`.
SortTable ReserveSortTable(Env& env, int count, const char* location);

// Sorts by value (byte order, a text before every longer text that begins
// with it) and then by index.
void SortKeys(SortTable& table);

}  // namespace zmk

#endif  // ZMK_SCORING_SORT_TABLE_H_
