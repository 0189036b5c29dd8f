#include "platform/disk_env.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/disk_files.h"
#include "platform/dos_names.h"
#include "platform/limits.h"
#include "platform/run_error.h"

namespace zmk {

namespace {

std::string IdText(const struct stat& info) {
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// Where `name` lands: its directory by device and inode, and its last
// component; the name as written when the directory is not there.
std::string PlaceOf(const std::string& name) {
  struct stat dir;
  if (::stat(DirectoryOf(name).c_str(), &dir) != 0) return name;
  return IdText(dir) + "/" + LastComponent(name);
}

OutputTarget Refused(OutputTarget target, OutputTarget::Refusal why) {
  target.kind = OutputTarget::Kind::kRefused;
  target.refusal = why;
  return target;
}

}  // namespace

void DiskEnv::Remember(const std::string& path, const struct stat& file) {
  input_files_.insert(IdOf(file));
  for (const FileId& entry : LinkEntries(path)) input_entries_.insert(entry);
  // Each directory on the way, and the name taken in it, up to one known.
  std::string dir = path;
  for (;;) {
    std::string last = LastComponent(dir);
    dir = DirectoryOf(dir);
    struct stat info;
    if (last.empty() || ::stat(dir.c_str(), &info) != 0) break;
    bool known = !input_names_[IdOf(info)].insert(last).second;
    if (known || dir == "." || dir == "/") break;
  }
}

bool DiskEnv::IsInputFile(const struct stat& info) const {
  return input_files_.count(IdOf(info)) > 0;
}

bool DiskEnv::IsInputEntry(const struct stat& info) const {
  return input_entries_.count(IdOf(info)) > 0;
}

bool DiskEnv::InputNamesIn(const std::string& path, std::vector<std::string>& names) const {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  names.clear();
  auto found = input_names_.find(IdOf(info));
  if (found != input_names_.end()) names.assign(found->second.begin(), found->second.end());
  return true;
}

bool DiskEnv::ReadDirectory(const std::string& path, std::vector<std::string>& names) {
  return ReadDirectoryNames(path, names);
}

std::string DiskEnv::Mapped(const std::string& name) {
  return MapDosName(name, drive_root_, [this](const std::string& path,
                                              std::vector<std::string>& names) {
    return ReadDirectory(path, names);
  });
}

bool DiskEnv::ListDirectory(const std::string& name, std::vector<std::string>& names) {
  // Asked first whether it is one, so that a file asked about is never
  // opened for it.
  std::string path = Mapped(name);
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  if (!ReadDirectory(path, names)) return false;
  std::sort(names.begin(), names.end());
  return true;
}

std::int64_t DiskEnv::ModificationTime(const std::string& name) {
  struct stat info;
  if (::stat(Mapped(name).c_str(), &info) != 0) return 0;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

bool DiskEnv::IdentifyFile(const std::string& name, FileId& id) {
  struct stat info;
  if (::stat(MapDosName(name, drive_root_).c_str(), &info) != 0) return false;
  id = IdOf(info);
  return true;
}

bool DiskEnv::MakeDirectory(const std::string& name, int& error) {
  if (::mkdir(name.c_str(), 0777) == 0) return true;
  error = errno;
  struct stat info;
  if (error == EEXIST && ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
  if (error == EEXIST) error = ENOTDIR;
  return false;
}

namespace {

// Runs `flush` on a descriptor of the directory `dir`; false, with the
// system's error number in `error`, when either fails.
template <typename Flush>
bool FlushThroughDirectory(const std::string& dir, int& error, Flush flush) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  bool done = flush(fd) == 0;
  if (!done) error = errno;
  ::close(fd);
  return done;
}

}  // namespace

bool DiskEnv::FlushFileSystem(const std::string& dir, int& error) {
  return FlushThroughDirectory(dir, error, [](int fd) { return ::syncfs(fd); });
}

bool DiskEnv::FlushDirectory(const std::string& dir, int& error) {
  // EINVAL: a file system that keeps no directory to flush (/proc, some
  // network and FUSE file systems).
  return FlushThroughDirectory(dir, error, [](int fd) {
    int done = ::fsync(fd);
    return done != 0 && errno == EINVAL ? 0 : done;
  });
}

bool DiskEnv::CanOpenForReading(const std::string& name) {
  // O_NONBLOCK: a pipe of that name must not hold the test up.
  int fd =
      ::open(Mapped(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool is_file = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  return (::close(fd) == 0) && is_file;
}

std::unique_ptr<ByteSource> DiskEnv::OpenForReading(const std::string& name,
                                                    const char* location) {
  return Open(name, location, true);
}

std::unique_ptr<ByteSource> DiskEnv::OpenToLookAt(const std::string& name,
                                                  const char* location) {
  return Open(name, location, false);
}

std::unique_ptr<ByteSource> DiskEnv::Open(const std::string& name, const char* location,
                                          bool input) {
  std::string path = Mapped(name);
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) FailRun(DosErrorForOpen(errno), location, errno);
  struct stat info;
  int code = 0;
  int system_error = 0;
  if (::fstat(fd, &info) != 0) {
    code = kErrDiskRead;
    system_error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    code = kErrAccessDenied;
    system_error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    code = kErrFileNotFound;  // a pipe, device or socket is no file to read
    system_error = kNotARegularFile;
  }
  if (code != 0) {
    ::close(fd);
    FailRun(code, location, system_error);
  }
  if (input) Remember(path, info);
  return FileReader(fd, location);
}

void DiskEnv::NameInput(const std::string& name) {
  std::string path = Mapped(name);
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) Remember(path, info);
}

void DiskEnv::ForgetInputs() {
  input_files_.clear();
  input_entries_.clear();
  input_names_.clear();
}

int DiskEnv::Refusal(const std::string& target) const {
  struct stat info;
  if (::lstat(target.c_str(), &info) != 0) return 0;
  if (S_ISDIR(info.st_mode)) return kErrAccessDenied;
  // The name an input was opened by, or one of its links: replacing it
  // would put the new file where that input is looked for.
  if (IsInputEntry(info)) return kErrAccessDenied;
  // Another link is replaced and its target left alone; a name that is an
  // input itself (a hard link, or the data file by this name) is not.
  if (!S_ISLNK(info.st_mode) && IsInputFile(info)) return kErrAccessDenied;
  return 0;
}

int DiskEnv::ReplaceRefusal(const std::string& name) {
  std::string target = Mapped(name);
  if (int code = Refusal(target)) return code;
  if (::faccessat(AT_FDCWD, DirectoryOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return DosErrorForOpen(errno);
  }
  return 0;
}

std::unique_ptr<ByteSink> DiskEnv::ReplaceFile(const std::string& name,
                                               const char* location) {
  std::string target = Mapped(name);
  if (int code = Refusal(target)) FailRun(code, location);
  return StartReplacementFile(target, location);
}

OutputTarget DiskEnv::LookAtOutput(const std::string& name) {
  using Kind = OutputTarget::Kind;
  using Why = OutputTarget::Refusal;
  OutputTarget target;
  if (name == "-") {
    target.kind = Kind::kStandardOutput;
    target.descriptor = STDOUT_FILENO;
    return target;
  }
  target.place = PlaceOf(name);
  struct stat file;
  bool exists = ::stat(name.c_str(), &file) == 0;
  if (exists) target.file = IdText(file);
  if (int fd = DescriptorNamedBy(name); fd >= 0) {
    target.kind = fd == STDOUT_FILENO ? Kind::kStandardOutput : Kind::kDescriptor;
    target.descriptor = fd;
    struct stat open_file;
    if (fd != STDOUT_FILENO && ::fstat(fd, &open_file) == 0 && IsInputFile(open_file)) {
      return Refused(target, Why::kInput);
    }
    return target;
  }
  struct stat entry;
  if (::lstat(name.c_str(), &entry) == 0) {
    if (IsInputEntry(entry)) return Refused(target, Why::kInput);
    if (!S_ISLNK(entry.st_mode) && IsInputFile(entry)) return Refused(target, Why::kInput);
    target.kind = Kind::kReplaced;
  }
  if (exists) {
    if (S_ISDIR(file.st_mode)) return Refused(target, Why::kDirectory);
    if (S_ISSOCK(file.st_mode)) return Refused(target, Why::kSocket);
    if (S_ISBLK(file.st_mode)) return Refused(target, Why::kBlockDevice);
    if (S_ISCHR(file.st_mode) || S_ISFIFO(file.st_mode)) {
      target.kind = Kind::kDevice;
      return target;
    }
  }
  // The new file must not read as an input either, the way inputs are
  // found (as a DOS name, in another case): it would stand in for that
  // input the next time it is looked for. Only the inputs' own names are
  // looked among, so that no directory is read for a name.
  std::string read =
      MapDosName(name, drive_root_, [this](const std::string& path,
                                           std::vector<std::string>& names) {
        return InputNamesIn(path, names);
      });
  struct stat input;
  if (read != name && ::stat(read.c_str(), &input) == 0 && IsInputFile(input)) {
    return Refused(target, Why::kInput);
  }
  return target;
}

std::unique_ptr<ByteSink> DiskEnv::OpenOutput(const std::string& name,
                                              const char* location) {
  using Kind = OutputTarget::Kind;
  OutputTarget target = LookAtOutput(name);
  switch (target.kind) {
    case Kind::kRefused:
      FailRun(kErrAccessDenied, location);
    case Kind::kStandardOutput:
    case Kind::kDescriptor:
      return WriteThrough(target.descriptor, false, location);
    case Kind::kDevice: {
      // Without waiting: a named pipe that no one reads fails at once.
      int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) FailRun(DosErrorForOpen(errno), location, errno);
      struct stat info;
      if (::fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
        ::close(fd);  // it changed since it was looked at
        FailRun(kErrAccessDenied, location);
      }
      // Writes then wait for the reader.
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return WriteThrough(fd, true, location);
    }
    case Kind::kNew:
    case Kind::kReplaced:
      break;
  }
  return StartReplacementFile(name, location);
}

void IgnoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

Env::EntryKind DiskEnv::KindOfEntry(const std::string& name) {
  struct stat info;
  if (::lstat(name.c_str(), &info) != 0) return EntryKind::kNone;
  if (S_ISREG(info.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(info.st_mode)) return EntryKind::kDirectory;
  if (S_ISLNK(info.st_mode)) return EntryKind::kLink;
  return EntryKind::kOther;
}

bool DiskEnv::RemoveEntry(const std::string& name, int& error) {
  int done = KindOfEntry(name) == EntryKind::kDirectory ? ::rmdir(name.c_str())
                                                        : ::unlink(name.c_str());
  if (done == 0) return true;
  error = errno;
  return false;
}

namespace {

constexpr int kTreeNameTries = 100;

}  // namespace

bool DiskEnv::MakeTree(const std::string& name, std::string& made, int& error) {
  for (int attempt = 0; attempt < kTreeNameTries; ++attempt) {
    std::string path = TemporaryName(name);
    // Made and made pending in one step: a signal cannot come between.
    EndingSignalsHeld held;
    if (::mkdir(path.c_str(), 0777) == 0) {
      tree_.clear();
      tree_.push_back(std::make_unique<PendingFile>(path));
      made = path;
      return true;
    }
    if (errno != EEXIST) break;
  }
  error = errno;
  return false;
}

bool DiskEnv::MakeTreeDirectory(const std::string& name, int& error) {
  EndingSignalsHeld held;
  if (::mkdir(name.c_str(), 0777) != 0) {
    error = errno;
    return false;
  }
  tree_.push_back(std::make_unique<PendingFile>(name));
  return true;
}

std::unique_ptr<ByteSink> DiskEnv::NewTreeFile(const std::string& name, int& error,
                                               const char* location) {
  EndingSignalsHeld held;
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  tree_.push_back(std::make_unique<PendingFile>(name));
  return WriteThrough(fd, true, location);
}

bool DiskEnv::PutTreeInPlace(const std::string& made, const std::string& name,
                             std::string& earlier, int& error) {
  // Held: the folder is never without one of the two, and the tree is
  // pending up to the moment it is in place.
  EndingSignalsHeld held;
  earlier.clear();
  EntryKind there = KindOfEntry(name);
  bool done = false;
  if (there == EntryKind::kNone) {
    done = ::rename(made.c_str(), name.c_str()) == 0;
  } else if (::renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, name.c_str(), RENAME_EXCHANGE) ==
             0) {
    earlier = made;
    done = true;
  } else if (errno == EINVAL || errno == ENOSYS) {
    // A file system that cannot exchange: the earlier folder steps aside.
    std::string aside = TemporaryName(name);
    if (::rename(name.c_str(), aside.c_str()) == 0) {
      if (::rename(made.c_str(), name.c_str()) == 0) {
        earlier = aside;
        done = true;
      } else {
        int failed = errno;
        ::rename(aside.c_str(), name.c_str());
        errno = failed;
      }
    }
  }
  if (!done) {
    error = errno;
    return false;
  }
  tree_.clear();
  return true;
}

}  // namespace zmk
