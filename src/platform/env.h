// Everything the program asks of the operating system's file system goes
// through an Env, so that tests can put another one in its place. File
// names are DOS names; the disk Env maps them onto this system.
#ifndef ZMK_PLATFORM_ENV_H_
#define ZMK_PLATFORM_ENV_H_

#include <memory>
#include <string>

#include "platform/byte_source.h"

namespace zmk {

class Env {
 public:
  virtual ~Env() = default;

  // True when `name` is a file (not a directory) that can be opened for
  // reading; it is opened and closed again. Never fails.
  virtual bool CanOpenForReading(const std::string& name) = 0;

  // Opens `name` for reading. A failure ends the run at `location`.
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& name,
                                                     const char* location) = 0;

  // Creates `name`, or empties the existing file of that name. A failure
  // ends the run at `location`.
  virtual std::unique_ptr<ByteSink> CreateFile(const std::string& name,
                                               const char* location) = 0;
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_ENV_H_
