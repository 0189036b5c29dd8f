// What a path names on this system, looked at before a file is read or
// written: the directory entries it passes through (the name itself and
// every symbolic link it leads through), and whether it leads to one of the
// process's own open descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N).
// Tested in disk_env_test.cpp and by tests/e2e/safe_output_e2e_test.cpp.
#ifndef ZMK_PLATFORM_PATH_FACTS_H_
#define ZMK_PLATFORM_PATH_FACTS_H_

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zmk {

// A file, or a directory entry, by device and inode.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const FileId& a, const FileId& b) {
    return a.device == b.device && a.inode == b.inode;
  }
  friend bool operator<(const FileId& a, const FileId& b) {
    return a.device != b.device ? a.device < b.device : a.inode < b.inode;
  }
};

struct FileIdHash {
  std::size_t operator()(const FileId& id) const {
    return static_cast<std::size_t>(id.inode) * 0x9E3779B97F4A7C15ull ^
           static_cast<std::size_t>(id.device);
  }
};

inline FileId IdOf(const struct stat& info) {
  return {info.st_dev, info.st_ino};
}

// The entries of `path` and of each symbolic link it leads through, in the
// order they are followed (as lstat sees each one); the walk ends at the
// first name that is not a link or does not exist.
std::vector<FileId> LinkEntries(const std::string& path);

// N when `path`, or a link it leads through, names /proc/<this process>/fd/N
// (as /dev/stdout, /dev/fd/N and /proc/self/fd/N do); -1 otherwise.
int DescriptorNamedBy(const std::string& path);

// The directory that holds the last component of `path` ("." for a bare name).
std::string DirectoryOf(const std::string& path);

// The last component of `path`.
std::string LastComponent(const std::string& path);

}  // namespace zmk

#endif  // ZMK_PLATFORM_PATH_FACTS_H_
