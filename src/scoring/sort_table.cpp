/*
 * Packs short texts into numbers that compare as the texts do, and sorts a table of them with
 * their contact indexes.
 */
#include "scoring/sort_table.h"

#include <algorithm>

namespace zmk {

std::uint64_t SortValue(std::string_view value) {
  value = value.substr(0, kMaxSortValue);
  std::uint64_t packed = 0;  // byte k at bits 51 - 8k .. 58 - 8k, then the length
  for (std::size_t k = 0; k < value.size(); ++k) {
    // The cast keeps a byte above 7F from being sign-extended over the bytes before it. The
    // seventh byte ends at bit 3, leaving bits 0 to 2 for a length of up to 7.
    packed |= std::uint64_t{static_cast<unsigned char>(value[k])} << (51 - 8 * k);
  }
  return packed | value.size();
}

SortTable ReserveSortTable(Env& env, int count, const char* location) {
  SortTable table;
  auto entries = static_cast<std::size_t>(count);
  ReserveOrFail(env, entries * sizeof(SortEntry), location,
                [&] { table.reserve(entries); });
  return table;
}

void SortKeys(SortTable& table) {
  // std::sort does not keep equal elements in order, so the index decides between equal values.
  std::sort(table.begin(), table.end(), [](const SortEntry& a, const SortEntry& b) {
    return a.value < b.value || (a.value == b.value && a.index < b.index);
  });
}

}  // namespace zmk
