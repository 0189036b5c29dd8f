// The reading of a file's bytes whole (or up to a limit), through the
// Env or from a file opened already: what a tool does with a log it reads
// as one piece.
// Tested through the readers that use it (tests/e2e/report_e2e_test.cpp).
#ifndef ZMK_TEXT_FILE_BYTES_H_
#define ZMK_TEXT_FILE_BYTES_H_

#include <cstddef>
#include <limits>
#include <string>

#include "platform/byte_source.h"
#include "platform/env.h"

namespace zmk {

inline constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// At most `limit` bytes of file `name` from its beginning, read through
// `env`; the file becomes one of the run's inputs. A file that cannot be
// opened or read ends the run at `location`.
std::string ReadFileBytes(Env& env, const std::string& name, std::size_t limit,
                          const char* location);

// Reads on from the open `file` into `bytes`, until they hold `limit`
// bytes or the file ends. A failing read ends the run.
void ReadOn(ByteSource& file, std::size_t limit, std::string& bytes);

}  // namespace zmk

#endif  // ZMK_TEXT_FILE_BYTES_H_
