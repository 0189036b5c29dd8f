// mmap(2) of the whole file, read in order.
#include "mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zmk {

MappedFile::~MappedFile() {
  if (data_ != nullptr) munmap(const_cast<char*>(data_), size_);
}

bool MappedFile::Open(const std::string& path, std::string& error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat facts {};
  bool ok = fstat(fd, &facts) == 0;
  // mmap refuses a length of 0, so an empty file skips it: Open still returns true, bytes() is
  // empty and the destructor has nothing to unmap.
  if (ok && facts.st_size > 0) {
    void* map = mmap(nullptr, static_cast<std::size_t>(facts.st_size), PROT_READ, MAP_PRIVATE,
                     fd, 0);
    ok = map != MAP_FAILED;
    if (ok) {
      data_ = static_cast<const char*>(map);
      size_ = static_cast<std::size_t>(facts.st_size);
      madvise(map, size_, MADV_SEQUENTIAL);
    }
  }
  // This reads errno from fstat or mmap before close can overwrite it.
  if (!ok) error = path + ": " + std::strerror(errno);
  // The mapping outlives its descriptor, so bytes() stays readable until the destructor unmaps it.
  close(fd);
  return ok;
}

}  // namespace zmk
