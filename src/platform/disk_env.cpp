#include "platform/disk_env.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>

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

// The new file, under a temporary name beside the one it replaces.
class ReplacementFile : public ByteSink {
 public:
  ReplacementFile(int fd, std::string temporary, std::string target, const char* location)
      : fd_(fd),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        location_(location) {}
  ~ReplacementFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
  }

  std::size_t WriteSome(const char* data, std::size_t size) override {
    for (;;) {
      ssize_t put = ::write(fd_, data, size);
      if (put > 0) return static_cast<std::size_t>(put);
      if (put < 0 && errno == EINTR) continue;
      FailRun(kErrDiskWrite, location_);  // also a full disk or a size limit
    }
  }

  void Commit() override {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) FailRun(kErrDiskWrite, location_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      FailRun(DosErrorForOpen(errno), location_);
    }
    committed_ = true;
  }

 private:
  int fd_;
  std::string temporary_;
  std::string target_;
  const char* location_;
  bool committed_ = false;
};

std::uint64_t RandomBits() {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == sizeof bits) return bits;
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return (static_cast<std::uint64_t>(now.tv_nsec) << 20) ^
         static_cast<std::uint64_t>(now.tv_sec) ^
         (static_cast<std::uint64_t>(::getpid()) << 40);
}

// ".NAME.xxxxxx" beside `target`: a name that no DOS name of the program
// can equal, since it begins with a dot.
std::string TemporaryName(const std::string& target) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::size_t slash = target.rfind('/');
  std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::string name = target.substr(0, base) + "." + target.substr(base) + ".";
  std::uint64_t bits = RandomBits();
  for (int k = 0; k < 6; ++k) {
    name += kLetters[bits % (sizeof kLetters - 1)];
    bits /= sizeof kLetters - 1;
  }
  return name;
}

constexpr int kTemporaryNameTries = 100;

}  // namespace

bool DiskEnv::IsInput(dev_t device, ino_t inode) const {
  for (const FileId& input : inputs_) {
    if (input.device == device && input.inode == inode) return true;
  }
  return false;
}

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
  int fd =
      ::open(MapDosName(name, drive_root_).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) FailRun(DosErrorForOpen(errno), location);
  struct stat info;
  int code = 0;
  if (::fstat(fd, &info) != 0) {
    code = kErrDiskRead;
  } else if (S_ISDIR(info.st_mode)) {
    code = kErrAccessDenied;
  } else if (!S_ISREG(info.st_mode)) {
    code = kErrFileNotFound;  // a pipe, device or socket is no file to read
  }
  if (code != 0) {
    ::close(fd);
    FailRun(code, location);
  }
  inputs_.push_back({info.st_dev, info.st_ino});
  return std::make_unique<FileSource>(fd, location);
}

std::string DiskEnv::ReplacedPath(const std::string& name) const {
  return output_names_ == OutputNames::kDosNames ? MapDosName(name, drive_root_) : name;
}

int DiskEnv::Refusal(const std::string& name, const std::string& target) const {
  struct stat info;
  if (::lstat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return kErrAccessDenied;
    // A link is replaced and its target left alone; a name that is an input
    // itself (a hard link, or the data file by this name) is not replaced.
    if (!S_ISLNK(info.st_mode) && IsInput(info.st_dev, info.st_ino)) return kErrAccessDenied;
  }
  // A name taken as written must not read as an input either, the way
  // inputs are found (as a DOS name, in another case): the new file would
  // stand in for that input the next time it is looked for.
  if (output_names_ == OutputNames::kAsWritten) {
    std::string read = MapDosName(name, drive_root_);
    if (read != target && ::stat(read.c_str(), &info) == 0 &&
        IsInput(info.st_dev, info.st_ino)) {
      return kErrAccessDenied;
    }
  }
  return 0;
}

int DiskEnv::ReplaceRefusal(const std::string& name) {
  return Refusal(name, ReplacedPath(name));
}

std::unique_ptr<ByteSink> DiskEnv::ReplaceFile(const std::string& name,
                                               const char* location) {
  std::string target = ReplacedPath(name);
  if (int code = Refusal(name, target)) FailRun(code, location);
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string temporary = TemporaryName(target);
    int fd = ::open(temporary.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return std::make_unique<ReplacementFile>(fd, std::move(temporary),
                                               std::move(target), location);
    }
    if (errno != EEXIST) FailRun(DosErrorForOpen(errno), location);
  }
  FailRun(kErrAccessDenied, location);
}

void IgnoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace zmk
