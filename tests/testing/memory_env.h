// Files held in memory, for tests, fuzz targets and benchmarks that feed
// the program's readers without touching the disk: a ByteSource of bytes
// made as they are read, and an Env that keeps its files by exact name
// (each a MemorySource, platform/byte_source.h).
#ifndef ZMK_TESTING_MEMORY_ENV_H_
#define ZMK_TESTING_MEMORY_ENV_H_

#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/env.h"

namespace zmk {

// Bytes made as they are read, for files too large to hold: `head`, then
// `count` copies of `byte`, then `tail`.
class RepeatedByteSource : public ByteSource {
 public:
  RepeatedByteSource(std::string head, char byte, std::int64_t count, std::string tail)
      : head_(std::move(head)), byte_(byte), count_(count), tail_(std::move(tail)) {}

  std::size_t Read(char* buffer, std::size_t size) override;
  std::int64_t Size() override {
    return static_cast<std::int64_t>(head_.size() + tail_.size()) + count_;
  }
  void Close() override {}

 private:
  std::string head_;
  char byte_;
  std::int64_t count_;
  std::string tail_;
  std::int64_t offset_ = 0;
};

class MemoryEnv : public Env {
 public:
  // The files by name; a replacing file takes its place when committed.
  std::map<std::string, std::string> files;
  // Files too large to hold, made afresh by their function at each open.
  std::map<std::string, std::function<std::unique_ptr<ByteSource>()>> generated;
  // What was written to the output "-".
  std::string standard_output;
  // The directory cannot be written: no file can be replaced.
  bool read_only = false;

  bool CanOpenForReading(const std::string& name) override;
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name,
                                             const char* location) override;
  std::unique_ptr<ByteSource> OpenToLookAt(const std::string& name,
                                           const char* location) override;
  void NameInput(const std::string& name) override { inputs_.insert(name); }
  void ForgetInputs() override { inputs_.clear(); }
  // Refuses, as the disk does, a name that was opened for reading.
  std::unique_ptr<ByteSink> ReplaceFile(const std::string& name,
                                        const char* location) override;
  int ReplaceRefusal(const std::string& name) override;
  OutputTarget LookAtOutput(const std::string& name) override;
  std::unique_ptr<ByteSink> OpenOutput(const std::string& name,
                                       const char* location) override;
  void ReserveMemory(std::size_t, const char*) override {}
  // A directory is a name that some file's name begins with, then "/".
  bool ListDirectory(const std::string& name, std::vector<std::string>& names) override;
  // The files' times, by name; 0 for a name not given one.
  std::map<std::string, std::int64_t> modified;
  std::int64_t ModificationTime(const std::string& name) override {
    auto found = modified.find(name);
    return found == modified.end() ? 0 : found->second;
  }
  // A file is known by its name made normal ("logs//a.edi" is
  // "logs/a.edi").
  bool IdentifyFile(const std::string& name, FileId& id) override;
  // A directory is made by naming it: a file of that name is no directory.
  bool MakeDirectory(const std::string& name, int& error) override {
    if (files.count(name) > 0) {
      error = ENOTDIR;
      return false;
    }
    return true;
  }
  // Memory is always on its disk.
  bool FlushFileSystem(const std::string&, int&) override { return true; }
  bool FlushDirectory(const std::string&, int&) override { return true; }
  // A file is a name of `files`, a directory a name some file's begins
  // with, then "/"; a tree is made under its final name's own, and put in
  // place by renaming its files.
  EntryKind KindOfEntry(const std::string& name) override;
  bool RemoveEntry(const std::string& name, int& error) override;
  bool MakeTree(const std::string& name, std::string& made, int& error) override;
  bool MakeTreeDirectory(const std::string&, int&) override { return true; }
  std::unique_ptr<ByteSink> NewTreeFile(const std::string& name, int& error,
                                        const char* location) override;
  bool PutTreeInPlace(const std::string& made, const std::string& name, std::string& earlier,
                      int& error) override;

 private:
  std::set<std::string> inputs_;
};

}  // namespace zmk

#endif  // ZMK_TESTING_MEMORY_ENV_H_
