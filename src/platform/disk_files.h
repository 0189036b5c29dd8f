// The open files of the disk Env: an input read from its descriptor, a new
// file that replaces a name whole when committed, and a descriptor or
// device that a tool's output is written through.
// Tested in disk_env_test.cpp and by tests/e2e/safe_output_e2e_test.cpp.
#ifndef ZMK_PLATFORM_DISK_FILES_H_
#define ZMK_PLATFORM_DISK_FILES_H_

#include <memory>
#include <string>

#include "platform/byte_source.h"

namespace zmk {

// Reads the open descriptor `fd`, which it closes; failures end the run at
// `location`.
std::unique_ptr<ByteSource> FileReader(int fd, const char* location);

// Creates a new file beside the path `target`, under a temporary name that
// begins with "." and fits the file system whatever the length of the
// target's name; it replaces `target` when committed and is removed when
// the run fails first or an ending signal arrives. A failure to create it
// ends the run at `location`.
std::unique_ptr<ByteSink> StartReplacementFile(const std::string& target,
                                               const char* location);

// ".NAME.xxxxxx" beside the path `target` (xxxxxx random letters), NAME cut
// so that the whole fits the file system.
std::string TemporaryName(const std::string& target);

// Writes through the open descriptor `fd` (closed at the end when `owned`),
// waiting for a reader that is slow; SIGPIPE is ignored while it is open, so
// that a reader gone away is a failing write (EPIPE) at `location`.
std::unique_ptr<ByteSink> WriteThrough(int fd, bool owned, const char* location);

}  // namespace zmk

#endif  // ZMK_PLATFORM_DISK_FILES_H_
