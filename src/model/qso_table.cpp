#include "model/qso_table.h"

#include "platform/limits.h"

namespace zmk {

void ReserveQsoTable(Env& env, QsoTable& table) {
  std::size_t bytes = kTableEntries * (sizeof(QsoRecord) + sizeof(QsoDetail));
  ReserveOrFail(env, bytes, "ReserveQsoTable", [&] {
    table.records.assign(kTableEntries, QsoRecord{});
    table.details.assign(kTableEntries, QsoDetail{});
  });
}

}  // namespace zmk
