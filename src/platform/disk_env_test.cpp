#include "platform/disk_env.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "testing/temp_dir.h"

namespace zmk {
namespace {

// The flushes of a batch of outputs and of a directory: a file system that
// keeps no directory to flush (/proc says EINVAL) counts as flushed; a
// directory that is not there is a failure with the system's error number.
TEST(DiskEnvFlush, FileSystemsAndDirectories) {
  TempDir dir;
  DiskEnv env("/");
  struct Case {
    const char* what;
    bool directory;  // FlushDirectory, else FlushFileSystem
    std::string path;
    int error;  // 0: done
  };
  const Case cases[] = {
      {"a directory", true, dir.path(), 0},
      {"its file system", false, dir.path(), 0},
      {"a directory of /proc", true, "/proc", 0},
      {"no directory", true, dir.path() + "/none", ENOENT},
      {"the file system of no directory", false, dir.path() + "/none", ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int error = 0;
    bool done = c.directory ? env.FlushDirectory(c.path, error)
                            : env.FlushFileSystem(c.path, error);
    EXPECT_EQ(done, c.error == 0);
    if (!done) {
      EXPECT_EQ(error, c.error);
    }
  }
}

}  // namespace
}  // namespace zmk
