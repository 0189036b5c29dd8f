// A number for each station (a StationKey), for the lookups the
// cross-check makes for every line: open addressing in one array, so that
// a station takes one probe most often and no node is allocated.
#ifndef ZMK_CROSS_STATION_TABLE_H_
#define ZMK_CROSS_STATION_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "cross/log.h"

namespace zmk {

class StationTable {
 public:
  // The number of `station`, 0 when it was not there (it is now).
  std::uint32_t& operator[](StationKey station);
  // Puts `value` for `station` unless it is there already; true when put.
  bool Insert(StationKey station, std::uint32_t value);
  // The number of `station`; `none` when it is not there.
  std::uint32_t Find(StationKey station, std::uint32_t none) const;
  std::size_t size() const { return size_ + (has_zero_ ? 1 : 0); }

 private:
  std::size_t SlotOf(StationKey station) const;  // its slot, or the empty one it takes
  void Grow();

  // Key 0 marks an empty slot; station 0 (no station) has a place apart.
  std::vector<std::pair<StationKey, std::uint32_t>> slots_;
  std::size_t size_ = 0;  // the slots taken
  bool has_zero_ = false;
  std::uint32_t zero_ = 0;
};

}  // namespace zmk

#endif  // ZMK_CROSS_STATION_TABLE_H_
