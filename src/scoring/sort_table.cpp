#include "scoring/sort_table.h"

#include <algorithm>

namespace zmk {

SortTable ReserveSortTable(Env& env, int count, const char* location) {
  SortTable table;
  auto entries = static_cast<std::size_t>(count);
  ReserveOrFail(env, entries * sizeof(SortEntry), location,
                [&] { table.reserve(entries); });
  return table;
}

void SortKeys(SortTable& table) {
  std::sort(table.begin(), table.end(), [](const SortEntry& a, const SortEntry& b) {
    int order = a.value.compare(b.value);
    return order < 0 || (order == 0 && a.index < b.index);
  });
}

}  // namespace zmk
