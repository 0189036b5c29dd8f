#include "testing/memory_env.h"

#include <algorithm>
#include <cstring>

#include "platform/limits.h"
#include "platform/run_error.h"

namespace zmk {

std::size_t MemorySource::Read(char* buffer, std::size_t size) {
  std::size_t count = std::min(size, size_ - offset_);
  if (count > 0) std::memcpy(buffer, data_ + offset_, count);
  offset_ += count;
  return count;
}

namespace {

class StringSink : public ByteSink {
 public:
  StringSink(std::map<std::string, std::string>& files, std::string name)
      : files_(files), name_(std::move(name)) {}
  std::size_t WriteSome(const char* data, std::size_t size) override {
    bytes_.append(data, size);
    return size;
  }
  void Commit() override { files_[name_] = bytes_; }

 private:
  std::map<std::string, std::string>& files_;
  std::string name_;
  std::string bytes_;
};

}  // namespace

bool MemoryEnv::CanOpenForReading(const std::string& name) {
  return files.count(name) > 0;
}

std::unique_ptr<ByteSource> MemoryEnv::OpenForReading(const std::string& name,
                                                      const char* location) {
  auto file = files.find(name);
  if (file == files.end()) FailRun(kErrFileNotFound, location);
  inputs_.insert(name);
  return std::make_unique<MemorySource>(file->second);
}

int MemoryEnv::ReplaceRefusal(const std::string& name) {
  return inputs_.count(name) > 0 ? kErrAccessDenied : 0;
}

std::unique_ptr<ByteSink> MemoryEnv::ReplaceFile(const std::string& name,
                                                 const char* location) {
  if (int code = ReplaceRefusal(name)) FailRun(code, location);
  return std::make_unique<StringSink>(files, name);
}

}  // namespace zmk
