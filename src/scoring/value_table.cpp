#include "scoring/value_table.h"

namespace zmk {

ValueTable::ValueTable(Env& env, int count, const char* location) {
  // At least twice as many slots as values: probes stay short.
  std::size_t slots = 16;
  shift_ = 60;
  while (slots < 2 * static_cast<std::size_t>(count)) {
    slots *= 2;
    --shift_;
  }
  mask_ = slots - 1;
  ReserveOrFail(env, slots * (sizeof(std::uint64_t) + sizeof(std::uint16_t)), location,
                [&] {
                  values_.reset(new std::uint64_t[slots]);
                  indexes_.assign(slots, 0);
                });
}

}  // namespace zmk
