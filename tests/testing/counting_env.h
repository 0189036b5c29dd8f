// A MemoryEnv that records the questions asked of it: the names tested
// for existence and the names opened, in order; and a DiskEnv that counts
// the directories it reads.
#ifndef ZMK_TESTING_COUNTING_ENV_H_
#define ZMK_TESTING_COUNTING_ENV_H_

#include <string>
#include <vector>

#include "platform/disk_env.h"
#include "testing/memory_env.h"

namespace zmk {

class CountingEnv : public MemoryEnv {
 public:
  bool CanOpenForReading(const std::string& name) override {
    asked.push_back(name);
    return MemoryEnv::CanOpenForReading(name);
  }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name,
                                             const char* location) override {
    opened.push_back(name);
    return MemoryEnv::OpenForReading(name, location);
  }
  std::unique_ptr<ByteSource> OpenToLookAt(const std::string& name,
                                           const char* location) override {
    opened.push_back(name);
    return MemoryEnv::OpenToLookAt(name, location);
  }

  std::vector<std::string> asked;
  std::vector<std::string> opened;
};

class CountingDiskEnv : public DiskEnv {
 public:
  using DiskEnv::DiskEnv;

  int directory_reads = 0;

 protected:
  bool ReadDirectory(const std::string& path, std::vector<std::string>& names) override {
    ++directory_reads;
    return DiskEnv::ReadDirectory(path, names);
  }
};

}  // namespace zmk

#endif  // ZMK_TESTING_COUNTING_ENV_H_
