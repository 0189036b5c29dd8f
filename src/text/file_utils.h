// The file-existence and file-length tests that the readers use before
// they open a file.
#ifndef ZMK_TEXT_FILE_UTILS_H_
#define ZMK_TEXT_FILE_UTILS_H_

#include <cstdint>
#include <string>

#include "platform/env.h"

namespace zmk {

// True when `name` is a file that can be opened for reading. An empty name
// and a name ending in "\" are false without asking the disk.
bool FileExists(Env& env, const std::string& name);

// The size of the file in bytes, or -1 when it does not exist. A file that
// exists but cannot then be opened or measured ends the run at `location`.
std::int32_t FileLength(Env& env, const std::string& name, const char* location);

}  // namespace zmk

#endif  // ZMK_TEXT_FILE_UTILS_H_
