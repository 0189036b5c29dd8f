// The scratch table that every checking pass sorts: one entry per contact,
// its value and its index. Sorting by value and then by index puts equal
// values together, their contacts in log order.
//
// The values the passes compare are at most 7 characters long (base calls,
// exchanges, squares), so each is held packed into one number whose order
// is the texts' byte order: the bytes from the most significant end, padded
// with zero bytes, then the length, so that a text sorts before every
// longer text that begins with it.
#ifndef ZMK_SCORING_SORT_TABLE_H_
#define ZMK_SCORING_SORT_TABLE_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace zmk {

constexpr std::size_t kMaxSortValue = 7;

// The packed form of `value`, cut to 7 characters.
std::uint64_t SortValue(std::string_view value);

struct SortEntry {
  std::uint64_t value;  // SortValue of the text
  std::uint16_t index;
};

using SortTable = std::vector<SortEntry>;

// Reserves a table for `count` contacts; a memory shortage ends the run
// with error 203 at `location`.
SortTable ReserveSortTable(Env& env, int count, const char* location);

// Sorts by value and then by index.
void SortKeys(SortTable& table);

}  // namespace zmk

#endif  // ZMK_SCORING_SORT_TABLE_H_
