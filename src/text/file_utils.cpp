/*
 * Answers both questions through the Env; FileLength opens only a name that FileExists has
 * accepted.
 */
#include "text/file_utils.h"

#include <limits>

namespace zmk {

bool FileExists(Env& env, const std::string& name) {
  if (name.empty() || name.back() == '\\') return false;
  return env.CanOpenForReading(name);
}

std::int32_t FileLength(Env& env, const std::string& name, const char* location) {
  if (!FileExists(env, name)) return -1;
  auto file = env.OpenForReading(name, location);
  std::int64_t size = file->Size();
  file->Close();
  // A larger size is capped, since narrowing it could give a negative number that reads as a
  // missing file.
  if (size > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(size);
}

}  // namespace zmk
