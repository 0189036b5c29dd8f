#include "scoring/value_table.h"

namespace zmk {

namespace {

// Mixes all bits of a packed value into the low ones: values that differ
// only in their last character spread over the whole table.
std::uint64_t Mix(std::uint64_t value) {
  value ^= value >> 33;
  value *= 0xff51afd7ed558ccdull;
  value ^= value >> 33;
  value *= 0xc4ceb9fe1a85ec53ull;
  return value ^ (value >> 33);
}

}  // namespace

ValueTable::ValueTable(Env& env, int count, const char* location) {
  // At least twice as many slots as values: probes stay short.
  std::size_t slots = 16;
  while (slots < 2 * static_cast<std::size_t>(count)) slots *= 2;
  mask_ = slots - 1;
  ReserveOrFail(env, slots * (sizeof(std::uint64_t) + sizeof(std::uint16_t)), location,
                [&] {
                  values_.assign(slots, 0);
                  indexes_.assign(slots, 0);
                });
}

std::uint16_t& ValueTable::IndexOf(std::uint64_t value) {
  std::size_t slot = Mix(value) & mask_;
  while (indexes_[slot] != 0 && values_[slot] != value) slot = (slot + 1) & mask_;
  values_[slot] = value;
  return indexes_[slot];
}

}  // namespace zmk
