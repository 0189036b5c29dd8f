/*
 * Copies out the next bytes held in memory, fewer near the end and 0 once exhausted.
 */
#include "platform/byte_source.h"

#include <algorithm>
#include <cstring>

namespace zmk {

std::size_t MemorySource::Read(char* buffer, std::size_t size) {
  std::size_t count = std::min(size, size_ - offset_);
  if (count > 0) std::memcpy(buffer, data_ + offset_, count);
  offset_ += count;
  return count;
}

}  // namespace zmk
