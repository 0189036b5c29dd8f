#include "scoring/sort_table.h"

#include <algorithm>

namespace zmk {

std::uint64_t SortValue(std::string_view value) {
  value = value.substr(0, kMaxSortValue);
  std::uint64_t packed = 0;
  for (std::size_t k = 0; k < kMaxSortValue; ++k) {
    std::uint64_t byte = k < value.size() ? static_cast<unsigned char>(value[k]) : 0;
    packed = (packed << 8) | byte;
  }
  return (packed << 3) | value.size();
}

SortTable ReserveSortTable(Env& env, int count, const char* location) {
  SortTable table;
  auto entries = static_cast<std::size_t>(count);
  ReserveOrFail(env, entries * sizeof(SortEntry), location,
                [&] { table.reserve(entries); });
  return table;
}

void SortKeys(SortTable& table) {
  std::sort(table.begin(), table.end(), [](const SortEntry& a, const SortEntry& b) {
    return a.value < b.value || (a.value == b.value && a.index < b.index);
  });
}

}  // namespace zmk
