// Bytes and files held in memory, for tests, fuzz targets and benchmarks
// that feed the program's readers without touching the disk: a ByteSource
// over bytes, and an Env that keeps its files by exact name.
#ifndef ZMK_TESTING_MEMORY_ENV_H_
#define ZMK_TESTING_MEMORY_ENV_H_

#include <map>
#include <set>
#include <string>

#include "platform/env.h"

namespace zmk {

// Bytes held in memory. The bytes must outlive the source.
class MemorySource : public ByteSource {
 public:
  MemorySource(const char* data, std::size_t size) : data_(data), size_(size) {}
  explicit MemorySource(const std::string& bytes)
      : MemorySource(bytes.data(), bytes.size()) {}

  std::size_t Read(char* buffer, std::size_t size) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(size_); }
  void Close() override {}

 private:
  const char* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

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
  int ReplaceRefusal(const std::string& name) override;
  void ReserveMemory(std::size_t, const char*) override {}

 private:
  std::set<std::string> inputs_;
};

}  // namespace zmk

#endif  // ZMK_TESTING_MEMORY_ENV_H_
