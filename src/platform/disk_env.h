// The Env of a real run: files on this system's disk, DOS names mapped with
// MapDosName, the drive root given by the caller (ZMK_DRIVE_ROOT in main).
#ifndef ZMK_PLATFORM_DISK_ENV_H_
#define ZMK_PLATFORM_DISK_ENV_H_

#include <string>

#include "platform/env.h"

namespace zmk {

class DiskEnv : public Env {
 public:
  explicit DiskEnv(std::string drive_root) : drive_root_(std::move(drive_root)) {}

  bool CanOpenForReading(const std::string& name) override;
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name,
                                             const char* location) override;
  std::unique_ptr<ByteSink> CreateFile(const std::string& name,
                                       const char* location) override;
  // The heap itself reports a shortage, with std::bad_alloc.
  void ReserveMemory(std::size_t, const char*) override {}

 private:
  std::string drive_root_;
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_DISK_ENV_H_
