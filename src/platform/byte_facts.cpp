/*
 * Gathers line-end and Ctrl-Z facts from a file as its bytes pass through. CountingSource reads
 * from its base, hands each piece to ByteFacts::Add, and uses the running size there to stop at
 * its limit.
 */
#include "platform/byte_facts.h"

#include <algorithm>
#include <cstring>

#include "platform/limits.h"

namespace zmk {

namespace {

constexpr char kCtrlZ = 26;

}  // namespace

void ByteFacts::Add(const char* bytes, std::size_t n) {
  if (n == 0) return;
  // Each LF, found by memchr: most files hold one a line, some none.
  for (const char* at = bytes; at < bytes + n;) {
    const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(bytes + n - at));
    if (lf == nullptr) break;
    const char* found = static_cast<const char*>(lf);
    line_feed = true;
    // An LF that opens a piece is judged by the previous piece's last byte, so "\r" and "\n" split
    // across two reads still make a pair.
    if ((found > bytes ? found[-1] : last_) != '\r') ++lone_line_feeds;
    at = found + 1;
  }
  carriage_return = carriage_return || std::memchr(bytes, '\r', n) != nullptr;
  if (ctrl_z < 0) {
    if (const void* z = std::memchr(bytes, kCtrlZ, n)) {
      // size does not yet include this piece, so the sum is an offset in the file.
      ctrl_z = size + (static_cast<const char*>(z) - bytes);
    }
  }
  size += static_cast<std::int64_t>(n);
  last_ = bytes[n - 1];
}

CountingSource::CountingSource(ByteSource& base)
    : base_(base),
      size_(base.Size()),
      limit_(std::max(size_, static_cast<std::int64_t>(kFileBufferSize))) {}

std::size_t CountingSource::Read(char* buffer, std::size_t size) {
  std::int64_t left = limit_ - facts_.size;
  if (left <= 0) return 0;
  size = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(size), left));
  std::size_t got = base_.Read(buffer, size);
  facts_.Add(buffer, got);
  return got;
}

}  // namespace zmk
