/*
 * Writes the collected text to a descriptor, resuming after partial or interrupted writes, then
 * drops it even when a write failed.
 */
#include "platform/console.h"

#include <unistd.h>

#include <cerrno>

namespace zmk {

void Console::Flush(int fd) {
  const char* data = text_.data();
  std::size_t left = text_.size();
  while (left > 0) {
    ssize_t put = ::write(fd, data, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;  // nowhere left to report to
    data += put;
    left -= static_cast<std::size_t>(put);
  }
  text_.clear();
}

}  // namespace zmk
