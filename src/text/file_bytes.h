// The reading of a file's bytes whole (or up to a limit), through the
// Env: what a tool does with a log it reads as one piece.
// Tested through the readers that use it (tests/e2e/report_e2e_test.cpp).
#ifndef ZMK_TEXT_FILE_BYTES_H_
#define ZMK_TEXT_FILE_BYTES_H_

#include <cstddef>
#include <string>

#include "platform/env.h"

namespace zmk {

// At most `limit` bytes of file `name` from its beginning, read through
// `env`; the file becomes one of the run's inputs. A file that cannot be
// opened or read ends the run at `location`.
std::string ReadFileBytes(Env& env, const std::string& name, std::size_t limit,
                          const char* location);

}  // namespace zmk

#endif  // ZMK_TEXT_FILE_BYTES_H_
