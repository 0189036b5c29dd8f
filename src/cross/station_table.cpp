// Linear probing from a multiplicative hash of the key; the array doubles
// when half full.
#include "cross/station_table.h"

namespace zmk {

namespace {

// Stations other than 0 are placed and found through SlotOf, which needs a non-empty array with a
// free slot to end its probe. Insert relies on operator[] to add the entry, and growth moves
// entries, so a reference from operator[] may dangle after a later call.
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;
constexpr std::size_t kFirstSlots = 64;

}  // namespace

std::size_t StationTable::SlotOf(StationKey station) const {
  const std::size_t mask = slots_.size() - 1;
  // The mask replaces a modulo because the slot count is a power of two: 64, then doubled.
  std::size_t slot = static_cast<std::size_t>((station * kGolden) >> 32) & mask;
  while (slots_[slot].first != station && slots_[slot].first != 0) slot = (slot + 1) & mask;
  return slot;
}

void StationTable::Grow() {
  std::vector<std::pair<StationKey, std::uint32_t>> old(slots_.empty() ? kFirstSlots
                                                                       : 2 * slots_.size());
  // Swapped first, so that SlotOf probes the new array.
  old.swap(slots_);
  for (const auto& entry : old) {
    if (entry.first != 0) slots_[SlotOf(entry.first)] = entry;
  }
}

std::uint32_t& StationTable::operator[](StationKey station) {
  if (station == 0) {
    has_zero_ = true;
    return zero_;
  }
  // With 64 slots, 32 stations fit; the next call grows to 128, even for a station already there.
  if (2 * (size_ + 1) > slots_.size()) Grow();
  std::pair<StationKey, std::uint32_t>& entry = slots_[SlotOf(station)];
  if (entry.first == 0) {
    entry = {station, 0};
    ++size_;
  }
  return entry.second;
}

bool StationTable::Insert(StationKey station, std::uint32_t value) {
  const std::size_t before = size();
  std::uint32_t& number = (*this)[station];
  if (size() == before) return false;
  number = value;
  return true;
}

std::uint32_t StationTable::Find(StationKey station, std::uint32_t none) const {
  if (station == 0) return has_zero_ ? zero_ : none;
  if (slots_.empty()) return none;
  const std::pair<StationKey, std::uint32_t>& entry = slots_[SlotOf(station)];
  return entry.first == station ? entry.second : none;
}

}  // namespace zmk
