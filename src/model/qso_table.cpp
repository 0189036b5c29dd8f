/*
 * Sizes both arrays of a QsoTable together, so that an index valid in one is valid in the other.
 */
#include "model/qso_table.h"

#include <algorithm>

#include "platform/limits.h"

namespace zmk {

void ReserveQsoTable(Env& env, QsoTable& table) {
  std::size_t bytes = kTableEntries * (sizeof(QsoRecord) + sizeof(QsoDetail));
  ReserveOrFail(env, bytes, kReserveQsoTableLocation, [&] {
    table.records.assign(kTableEntries, QsoRecord{});
    table.details.assign(kTableEntries, QsoDetail{});
  });
}

void GrowQsoTable(QsoTable& table, int i) {
  constexpr std::size_t kFirstRoom = 64;
  // Doubling keeps repeated growth cheap: 64, 128, 256 entries; a far index wins, so i = 300 on 64
  // entries gives 301.
  std::size_t entries = std::max({kFirstRoom, 2 * table.records.size(),
                                  static_cast<std::size_t>(i) + 1});
  table.records.resize(entries);
  table.details.resize(entries);
}

void FitQsoTable(QsoTable& table, int count) {
  // One more than `count`, since contacts start at entry 1.
  auto entries = static_cast<std::size_t>(count) + 1;
  table.records.resize(entries);
  table.details.resize(entries);
  table.records.shrink_to_fit();
  table.details.shrink_to_fit();
}

}  // namespace zmk
