// The Env of a real run: files on this system's disk, DOS names mapped with
// MapDosName, the drive root given by the caller (ZMK_DRIVE_ROOT in main).
//
// Inputs are opened without waiting (a pipe or device of that name is
// refused, never read) and remembered by device and inode, so that a
// replaced file can never be one of them. A file is replaced by writing a
// new file beside it and renaming it over the name.
#ifndef ZMK_PLATFORM_DISK_ENV_H_
#define ZMK_PLATFORM_DISK_ENV_H_

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/env.h"

namespace zmk {

class DiskEnv : public Env {
 public:
  // How the name of a file to replace is taken: as a DOS name (zmk's
  // ZMK.LOG), or as this system's path, as written (a tool's own output).
  enum class OutputNames { kDosNames, kAsWritten };

  explicit DiskEnv(std::string drive_root,
                   OutputNames output_names = OutputNames::kDosNames)
      : drive_root_(std::move(drive_root)), output_names_(output_names) {}

  bool CanOpenForReading(const std::string& name) override;
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name,
                                             const char* location) override;
  std::unique_ptr<ByteSink> ReplaceFile(const std::string& name,
                                        const char* location) override;
  int ReplaceRefusal(const std::string& name) override;
  // The heap itself reports a shortage, with std::bad_alloc.
  void ReserveMemory(std::size_t, const char*) override {}

 private:
  struct FileId {
    dev_t device;
    ino_t inode;
  };
  bool IsInput(dev_t device, ino_t inode) const;
  // The path that replacing `name` writes.
  std::string ReplacedPath(const std::string& name) const;
  // ReplaceRefusal of `name`, whose replaced path is `target`.
  int Refusal(const std::string& name, const std::string& target) const;

  std::string drive_root_;
  OutputNames output_names_;
  std::vector<FileId> inputs_;  // every file opened for reading
};

// A write beyond the process's file-size limit then fails like a full disk,
// instead of killing the process. Called once at the start of a program.
void IgnoreFileSizeSignal();

}  // namespace zmk

#endif  // ZMK_PLATFORM_DISK_ENV_H_
