#include "platform/disk_env.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_names.h"
#include "platform/limits.h"
#include "platform/run_error.h"

namespace zmk {

namespace {

class FileSource : public ByteSource {
 public:
  FileSource(int fd, const char* location) : fd_(fd), location_(location) {}
  ~FileSource() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) FailRun(kErrDiskRead, location_);
    }
  }

  std::int64_t Size() override {
    struct stat info;
    if (::fstat(fd_, &info) != 0) FailRun(kErrDiskRead, location_);
    return static_cast<std::int64_t>(info.st_size);
  }

  void Close() override {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) FailRun(kErrDiskRead, location_);
  }

 private:
  int fd_;
  const char* location_;
};

class FileSink : public ByteSink {
 public:
  FileSink(int fd, const char* location) : fd_(fd), location_(location) {}
  // A run that ends early keeps the lines written so far, as far as the
  // disk takes them.
  ~FileSink() override {
    if (fd_ < 0) return;
    for (std::size_t done = 0; done < used_;) {
      ssize_t put = ::write(fd_, buffer_ + done, used_ - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    ::close(fd_);
  }

  void Write(const char* data, std::size_t size) override {
    if (used_ + size > sizeof buffer_) Flush();
    if (size >= sizeof buffer_) {
      WriteAll(data, size);
      return;
    }
    std::memcpy(buffer_ + used_, data, size);
    used_ += size;
  }

  void Close() override {
    Flush();
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) FailRun(kErrDiskWrite, location_);
  }

 private:
  void Flush() {
    WriteAll(buffer_, used_);
    used_ = 0;
  }

  void WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
      ssize_t put = ::write(fd_, data, size);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) FailRun(kErrDiskWrite, location_);
      data += put;
      size -= static_cast<std::size_t>(put);
    }
  }

  int fd_;
  const char* location_;
  char buffer_[kWriteBufferSize];
  std::size_t used_ = 0;
};

}  // namespace

bool DiskEnv::CanOpenForReading(const std::string& name) {
  // O_NONBLOCK: a pipe of that name must not hold the test up.
  int fd =
      ::open(MapDosName(name, drive_root_).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool is_file = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  return (::close(fd) == 0) && is_file;
}

std::unique_ptr<ByteSource> DiskEnv::OpenForReading(const std::string& name,
                                                    const char* location) {
  int fd = ::open(MapDosName(name, drive_root_).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) FailRun(DosErrorForOpen(errno), location);
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    FailRun(kErrAccessDenied, location);
  }
  return std::make_unique<FileSource>(fd, location);
}

std::unique_ptr<ByteSink> DiskEnv::CreateFile(const std::string& name,
                                              const char* location) {
  int fd = ::open(MapDosName(name, drive_root_).c_str(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) FailRun(DosErrorForOpen(errno), location);
  return std::make_unique<FileSink>(fd, location);
}

}  // namespace zmk
