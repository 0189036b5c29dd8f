// The lines of one log that name another, held for finding those nearest a
// line of the other log: the pairing builds candidates only with the
// nearest few, so that two logs that name each other thousands of times at
// one minute cost time in proportion to their lines, not to the product.
// Nearest means, in this order: nearest in time; then nearest by the
// serial number the line sent to the one the other line received (the
// lower number first on a tie); then first in the log.
#ifndef ZMK_CROSS_NEAREST_H_
#define ZMK_CROSS_NEAREST_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cross/log.h"

namespace zmk {

class NearestLines {
 public:
  // A line, by its minute, the serial number it sent and its index.
  void Add(std::int64_t minute, std::int32_t sent, std::uint32_t line) {
    entries_.push_back({minute, sent, line});
  }
  // Once all are added.
  void Sort();
  std::size_t size() const { return entries_.size(); }

  // Appends to `out` the indices of the `most` lines nearest to a line of
  // minute `minute` that received `received`, among those from `least` to
  // `farthest` minutes from it, in no particular order.
  void Nearest(std::int64_t minute, std::int32_t received, std::int64_t least,
               std::int64_t farthest, std::size_t most, std::vector<std::uint32_t>& out) const;

 private:
  struct Entry {
    std::int64_t minute;
    std::int32_t sent;
    std::uint32_t line;
  };
  // The `most` first of entries_[begin, end), one minute, by serial number.
  void NearestBySerial(std::size_t begin, std::size_t end, std::int32_t received,
                       std::size_t most, std::vector<Entry>& out) const;

  std::vector<Entry> entries_;  // by minute, serial number sent, line
};

// The lines `lines` (indices) of `log`, sorted.
NearestLines NearestOf(const CrossLog& log, const std::vector<std::uint32_t>& lines);

}  // namespace zmk

#endif  // ZMK_CROSS_NEAREST_H_
