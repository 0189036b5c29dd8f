#include "scoring/sort_table.h"

#include <algorithm>

#include "platform/run_error.h"

namespace zmk {

SortTable ReserveSortTable(int count, const char* location) {
  SortTable table;
  ReserveOrFail(location, [&] { table.reserve(static_cast<std::size_t>(count)); });
  return table;
}

void SortKeys(SortTable& table) {
  std::sort(table.begin(), table.end(), [](const SortEntry& a, const SortEntry& b) {
    int order = a.value.compare(b.value);
    return order < 0 || (order == 0 && a.index < b.index);
  });
}

}  // namespace zmk
