// Everything the program asks of the operating system's file system goes
// through an Env, so that tests can put another one in its place. File
// names are DOS names; the disk Env maps them onto this system.
#ifndef ZMK_PLATFORM_ENV_H_
#define ZMK_PLATFORM_ENV_H_

#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "platform/byte_source.h"
#include "platform/limits.h"
#include "platform/run_error.h"

namespace zmk {

class Env {
 public:
  virtual ~Env() = default;

  // True when `name` is a file (not a directory) that can be opened for
  // reading; it is opened and closed again. Never fails.
  virtual bool CanOpenForReading(const std::string& name) = 0;

  // Opens `name` for reading; it must be a regular file. A failure ends
  // the run at `location`: 5 for a directory, 2 for any other file that is
  // not a regular one (a pipe, a device), which is never waited for.
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& name,
                                                     const char* location) = 0;

  // Starts a new file that replaces `name` whole when it is committed; the
  // name, and whatever it leads to, is untouched until then. A name that
  // is a directory, or that is itself one of the files this Env has opened
  // for reading, is refused with error 5 at `location`; a symbolic link or
  // any other file of that name is replaced, never written through.
  virtual std::unique_ptr<ByteSink> ReplaceFile(const std::string& name,
                                                const char* location) = 0;

  // The DOS error number with which ReplaceFile would refuse `name` before
  // it writes anything (a directory, an input); 0 when it would start the
  // new file. Never fails.
  virtual int ReplaceRefusal(const std::string& name) = 0;

  // Called before `bytes` of working memory are taken from the heap; ends
  // the run at `location` when the memory cannot be had.
  virtual void ReserveMemory(std::size_t bytes, const char* location) = 0;
};

// Reserves memory through `env` and runs `reserve`, which takes it; a
// memory shortage ends the run with error 203 at `location`.
template <typename Reserve>
void ReserveOrFail(Env& env, std::size_t bytes, const char* location, Reserve reserve) {
  env.ReserveMemory(bytes, location);
  try {
    reserve();
  } catch (const std::bad_alloc&) {
    FailRun(kErrOutOfMemory, location);
  }
}

}  // namespace zmk

#endif  // ZMK_PLATFORM_ENV_H_
