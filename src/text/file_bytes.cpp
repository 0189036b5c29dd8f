#include "text/file_bytes.h"

#include <algorithm>
#include <cstdint>

namespace zmk {

std::string ReadFileBytes(Env& env, const std::string& name, std::size_t limit,
                          const char* location) {
  auto file = env.OpenForReading(name, location);
  std::string bytes;
  ReadOn(*file, limit, bytes);
  file->Close();
  return bytes;
}

void ReadOn(ByteSource& file, std::size_t limit, std::string& bytes) {
  std::size_t used = bytes.size();
  std::int64_t size = file.Size();
  auto whole = static_cast<std::uint64_t>(std::max<std::int64_t>(size, 0));
  bytes.resize(std::max(used, static_cast<std::size_t>(std::min<std::uint64_t>(whole, limit))));
  // A file that grows while it is read gives what it held when measured,
  // up to the limit; one that shrinks, what it still holds.
  while (used < bytes.size()) {
    std::size_t n = file.Read(bytes.data() + used, bytes.size() - used);
    if (n == 0) break;
    used += n;
  }
  bytes.resize(used);
}

}  // namespace zmk
