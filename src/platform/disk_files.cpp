#include "platform/disk_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "platform/ending_signals.h"
#include "platform/limits.h"
#include "platform/path_facts.h"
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
      // A `size` of zero would also give 0 and look like the end of the file, so ask for at least
      // one byte.
      ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) FailRun(kErrDiskRead, location_, errno);
    }
  }

  std::int64_t Size() override {
    struct stat info;
    if (::fstat(fd_, &info) != 0) FailRun(kErrDiskRead, location_, errno);
    return static_cast<std::int64_t>(info.st_size);
  }

  void Close() override {
    int fd = fd_;
    // Cleared first, so that the destructor does not close the same number again, which by then
    // may belong to another file.
    fd_ = -1;
    if (::close(fd) != 0) FailRun(kErrDiskRead, location_, errno);
  }

 private:
  int fd_;
  const char* location_;
};

// The new file, under a temporary name beside the one it replaces.
class ReplacementFile : public ByteSink {
 public:
  // pending_ is built from the member, since the parameter has been moved from by then; this
  // relies on temporary_ being declared before pending_.
  ReplacementFile(int fd, std::string temporary, std::string target, const char* location)
      : fd_(fd),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        location_(location),
        pending_(std::make_unique<PendingFile>(temporary_)) {}
  ~ReplacementFile() override {
    if (fd_ >= 0) ::close(fd_);
    // Held to the end of this body. pending_ is reset by hand because members are destroyed only
    // after `held` has let the signals through.
    EndingSignalsHeld held;
    if (!committed_) ::unlink(temporary_.c_str());
    pending_.reset();
  }

  std::size_t WriteSome(const char* data, std::size_t size) override {
    for (;;) {
      ssize_t put = ::write(fd_, data, size);
      if (put > 0) return static_cast<std::size_t>(put);
      if (put < 0 && errno == EINTR) continue;
      // Also a full disk (ENOSPC) or the file-size limit (EFBIG).
      FailRun(kErrDiskWrite, location_, put < 0 ? errno : ENOSPC);
    }
  }

  void Flush() override {
    if (fd_ >= 0 && ::fsync(fd_) != 0) FailRun(kErrDiskWrite, location_, errno);
  }

  void Close() override {
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) FailRun(kErrDiskWrite, location_, errno);
  }

  void Commit() override {
    Close();
    EndingSignalsHeld held;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      FailRun(DosErrorForOpen(errno), location_, errno);
    }
    committed_ = true;
    pending_.reset();
  }

 private:
  int fd_;
  std::string temporary_;
  std::string target_;
  const char* location_;
  std::unique_ptr<PendingFile> pending_;
  bool committed_ = false;
};

class DescriptorSink : public ByteSink {
 public:
  // The SIGPIPE action belongs to the whole process: it is saved here and put back by the
  // destructor, so sinks that overlap must end in reverse order.
  DescriptorSink(int fd, bool owned, const char* location)
      : fd_(fd), owned_(owned), location_(location) {
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &pipe_before_);
  }
  ~DescriptorSink() override {
    if (owned_ && fd_ >= 0) ::close(fd_);
    ::sigaction(SIGPIPE, &pipe_before_, nullptr);
  }

  std::size_t WriteSome(const char* data, std::size_t size) override {
    for (;;) {
      ssize_t put = ::write(fd_, data, size);
      if (put > 0) return static_cast<std::size_t>(put);
      if (put < 0 && errno == EINTR) continue;
      if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // The result of poll is not needed, as the repeated write reports an error itself.
        pollfd wait = {fd_, POLLOUT, 0};  // a descriptor left without blocking
        ::poll(&wait, 1, -1);
        continue;
      }
      FailRun(kErrDiskWrite, location_, put < 0 ? errno : ENOSPC);
    }
  }

  // What is written through is the reader's, or the device's, to keep.
  void Flush() override {}

  void Close() override {
    if (!owned_ || fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) FailRun(kErrDiskWrite, location_, errno);
  }

  void Commit() override { Close(); }

 private:
  int fd_;
  bool owned_;
  const char* location_;
  struct sigaction pipe_before_;
};

std::uint64_t RandomBits() {
  std::uint64_t bits = 0;
  // Falls back to clock and process number rather than wait for the system's random pool; a
  // repeated value does no harm, since O_EXCL turns down a taken name.
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == sizeof bits) return bits;
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return (static_cast<std::uint64_t>(now.tv_nsec) << 20) ^
         static_cast<std::uint64_t>(now.tv_sec) ^
         (static_cast<std::uint64_t>(::getpid()) << 40);
}

constexpr int kRandomLetters = 6;
// The dot before the name, the dot after it and the random letters.
constexpr std::size_t kTemporaryNameExtra = 2 + kRandomLetters;
constexpr std::size_t kUsualNameMax = 255;

// The longest name a file can have in `dir`.
std::size_t NameMax(const std::string& dir) {
  // pathconf gives -1 on failure or when there is no limit. Asking for more than 8 also keeps the
  // subtraction in TemporaryName from wrapping around.
  long most = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  return most > static_cast<long>(kTemporaryNameExtra) ? static_cast<std::size_t>(most)
                                                       : kUsualNameMax;
}

constexpr int kTemporaryNameTries = 100;

}  // namespace

// ".NAME.xxxxxx" beside `target`, NAME cut so that the whole fits the file
// system: a name that no DOS name of the program can equal, since it
// begins with a dot.
std::string TemporaryName(const std::string& target) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::size_t slash = target.rfind('/');
  std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::string dir = target.substr(0, base);
  std::string last = target.substr(base);
  // With a limit of 255, up to 247 bytes of the name are kept: "out/A.TXT" becomes "out/.A.TXT."
  // and six random letters.
  std::size_t room = NameMax(dir.empty() ? "." : dir) - kTemporaryNameExtra;
  std::string name = dir + "." + last.substr(0, room) + ".";
  std::uint64_t bits = RandomBits();
  for (int k = 0; k < kRandomLetters; ++k) {
    // sizeof counts the closing NUL, hence 63 - 1 = 62 letters; each turn uses up one base-62
    // digit of the bits.
    name += kLetters[bits % (sizeof kLetters - 1)];
    bits /= sizeof kLetters - 1;
  }
  return name;
}

std::unique_ptr<ByteSource> FileReader(int fd, const char* location) {
  return std::make_unique<FileSource>(fd, location);
}

std::unique_ptr<ByteSink> StartReplacementFile(const std::string& target,
                                               const char* location) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string temporary = TemporaryName(target);
    // Created and made pending in one step: a signal cannot come between.
    EndingSignalsHeld held;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
    if (fd >= 0) {
      return std::make_unique<ReplacementFile>(fd, std::move(temporary), target, location);
    }
    // Only a name already taken is worth another draw; other errors would come back on each try.
    if (errno != EEXIST) FailRun(DosErrorForOpen(errno), location, errno);
  }
  FailRun(kErrAccessDenied, location, EEXIST);
}

std::unique_ptr<ByteSink> WriteThrough(int fd, bool owned, const char* location) {
  return std::make_unique<DescriptorSink>(fd, owned, location);
}

}  // namespace zmk
