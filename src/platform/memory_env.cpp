/*
 * Serves files from a map of strings instead of a disk; written bytes gather in a sink and reach
 * the map's string at Close.
 */
#include "platform/memory_env.h"

#include "platform/limits.h"
#include "platform/run_error.h"

namespace zmk {

namespace {

class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& target) : target_(target) {}
  void Write(const char* data, std::size_t size) override { bytes_.append(data, size); }
  void Close() override { target_ = bytes_; }

 private:
  // Refers to a string inside the map. Adding other names leaves it valid, but erasing this entry
  // before Close would leave it dangling.
  std::string& target_;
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
  return std::make_unique<MemorySource>(file->second);
}

std::unique_ptr<ByteSink> MemoryEnv::CreateFile(const std::string& name, const char*) {
  return std::make_unique<StringSink>(files[name]);
}

}  // namespace zmk
