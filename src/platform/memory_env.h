// An Env that keeps its files in memory, by exact name: for tests and fuzz
// targets that feed the program's readers without touching the disk.
#ifndef ZMK_PLATFORM_MEMORY_ENV_H_
#define ZMK_PLATFORM_MEMORY_ENV_H_

#include <map>
#include <set>
#include <string>

#include "platform/env.h"

namespace zmk {

class MemoryEnv : public Env {
 public:
  // The files by name; a replacing file takes its place when committed.
  std::map<std::string, std::string> files;

  bool CanOpenForReading(const std::string& name) override;
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name,
                                             const char* location) override;
  // Refuses, as the disk does, a name that was opened for reading.
  std::unique_ptr<ByteSink> ReplaceFile(const std::string& name,
                                        const char* location) override;
  void ReserveMemory(std::size_t, const char*) override {}

 private:
  std::set<std::string> inputs_;
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_MEMORY_ENV_H_
