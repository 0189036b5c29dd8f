/*
 * Keeps a whole file system in one map from name to bytes, so directories exist only as the
 * beginnings of file names. Writers gather their bytes in a StringSink, and a file appears or
 * changes in the map only at Commit; standard output alone is written through at once. Opening a
 * file for reading puts its name in inputs_, which later makes the calls that replace files refuse
 * it. The sinks refer to the env's own members, so the env must outlive them.
 */
#include "testing/memory_env.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/limits.h"
#include "platform/run_error.h"

namespace zmk {

// One call can cross from head to repeated bytes to tail. With head "ab", 3 repeated bytes and
// tail "z", a read of 4 gives 2 + 2 bytes, the next gives 1 + 1, and a third gives 0, the end.
std::size_t RepeatedByteSource::Read(char* buffer, std::size_t size) {
  std::size_t done = 0;
  auto head = static_cast<std::int64_t>(head_.size());
  while (done < size && offset_ < Size()) {
    std::size_t n;
    if (offset_ < head) {
      n = std::min(size - done, static_cast<std::size_t>(head - offset_));
      std::memcpy(buffer + done, head_.data() + offset_, n);
    } else if (offset_ < head + count_) {
      // The minimum is taken in 64 bits, since the repeated bytes left may be more than a size_t
      // can hold.
      n = static_cast<std::size_t>(
          std::min<std::int64_t>(static_cast<std::int64_t>(size - done), head + count_ - offset_));
      std::memset(buffer + done, byte_, n);
    } else {
      auto at = static_cast<std::size_t>(offset_ - head - count_);
      n = std::min(size - done, tail_.size() - at);
      std::memcpy(buffer + done, tail_.data() + at, n);
    }
    done += n;
    offset_ += static_cast<std::int64_t>(n);
  }
  return done;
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
  void Flush() override {}
  void Close() override {}
  // A sink dropped without Commit leaves the earlier bytes of the name as they were.
  void Commit() override { files_[name_] = bytes_; }

 private:
  std::map<std::string, std::string>& files_;
  std::string name_;
  std::string bytes_;
};

// Written through, as standard output is.
class AppendingSink : public ByteSink {
 public:
  explicit AppendingSink(std::string& bytes) : bytes_(bytes) {}
  std::size_t WriteSome(const char* data, std::size_t size) override {
    bytes_.append(data, size);
    return size;
  }
  void Flush() override {}
  void Close() override {}
  void Commit() override {}

 private:
  std::string& bytes_;
};

}  // namespace

bool MemoryEnv::ListDirectory(const std::string& name, std::vector<std::string>& names) {
  // The "/" keeps "logs2/a" out of "logs". An empty name gives an empty prefix and lists the top
  // level.
  std::string prefix = name.empty() || name.back() == '/' ? name : name + "/";
  std::vector<std::string> found;
  for (const auto& [file, bytes] : files) {
    if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0) continue;
    // Without a further "/", find gives npos; the length is then still huge and substr stops at
    // the end of the name.
    std::string entry = file.substr(prefix.size(), file.find('/', prefix.size()) - prefix.size());
    if (found.empty() || found.back() != entry) found.push_back(entry);
  }
  if (found.empty()) return false;
  // The map's order is that of full names: "d/a-b" comes before "d/a/x", which gives "a-b" before
  // "a". Equal entries can also stand apart, so the check above doesn't find them all.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  names = std::move(found);
  return true;
}

bool MemoryEnv::IdentifyFile(const std::string& name, FileId& id) {
  auto normal = [](const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
  };
  std::string wanted = normal(name);
  // The number is the file's place in the map, counted from 1, so ids can be compared only while
  // no file is added or removed.
  ino_t inode = 1;
  for (const auto& [file, bytes] : files) {
    if (normal(file) == wanted) {
      id = {0, inode};
      return true;
    }
    ++inode;
  }
  return false;
}

bool MemoryEnv::CanOpenForReading(const std::string& name) {
  return files.count(name) > 0 || generated.count(name) > 0;
}

std::unique_ptr<ByteSource> MemoryEnv::OpenForReading(const std::string& name,
                                                      const char* location) {
  // Named with its class so that an override of OpenToLookAt isn't called: CountingEnv would
  // otherwise record the name twice. A missing file ends the run here, before its name can become
  // an input.
  std::unique_ptr<ByteSource> file = MemoryEnv::OpenToLookAt(name, location);
  inputs_.insert(name);
  return file;
}

std::unique_ptr<ByteSource> MemoryEnv::OpenToLookAt(const std::string& name,
                                                    const char* location) {
  // A generated file hides one of the same name in `files`. The name isn't marked as an input, so
  // it can still be replaced.
  if (auto made = generated.find(name); made != generated.end()) return made->second();
  auto file = files.find(name);
  if (file == files.end()) FailRun(kErrFileNotFound, location);
  return std::make_unique<MemorySource>(file->second);
}

int MemoryEnv::ReplaceRefusal(const std::string& name) {
  // The condition is the whole of the "or": either reason alone refuses.
  return inputs_.count(name) > 0 || read_only ? kErrAccessDenied : 0;
}

OutputTarget MemoryEnv::LookAtOutput(const std::string& name) {
  OutputTarget target;
  target.place = name;
  // Tested first, so "-" is standard output even when it has been named as an input.
  if (name == "-") {
    target.kind = OutputTarget::Kind::kStandardOutput;
    target.descriptor = 1;
  } else if (inputs_.count(name) > 0) {
    target.kind = OutputTarget::Kind::kRefused;
    target.refusal = OutputTarget::Refusal::kInput;
  } else if (files.count(name) > 0) {
    target.kind = OutputTarget::Kind::kReplaced;
    target.file = name;
  }
  return target;
}

std::unique_ptr<ByteSink> MemoryEnv::OpenOutput(const std::string& name,
                                                const char* location) {
  OutputTarget target = LookAtOutput(name);
  if (target.kind == OutputTarget::Kind::kRefused || read_only) {
    FailRun(kErrAccessDenied, location);
  }
  if (target.kind == OutputTarget::Kind::kStandardOutput) {
    return std::make_unique<AppendingSink>(standard_output);
  }
  return std::make_unique<StringSink>(files, name);
}

std::unique_ptr<ByteSink> MemoryEnv::ReplaceFile(const std::string& name,
                                                 const char* location) {
  if (int code = ReplaceRefusal(name)) FailRun(code, location);
  return std::make_unique<StringSink>(files, name);
}

Env::EntryKind MemoryEnv::KindOfEntry(const std::string& name) {
  // A name that is both a file and the beginning of others counts as a file.
  if (files.count(name) > 0) return EntryKind::kFile;
  std::vector<std::string> names;
  return ListDirectory(name, names) ? EntryKind::kDirectory : EntryKind::kNone;
}

bool MemoryEnv::RemoveEntry(const std::string& name, int& error) {
  std::vector<std::string> names;
  // A directory exists here only through the files in it, so it is never empty and can't be
  // removed by itself.
  if (ListDirectory(name, names)) {
    error = ENOTEMPTY;
    return false;
  }
  if (files.erase(name) == 0) {
    error = ENOENT;
    return false;
  }
  return true;
}

bool MemoryEnv::MakeTree(const std::string& name, std::string& made, int&) {
  // Nothing is stored yet: the tree comes into being with the first file committed under this
  // name.
  made = name + ".new";
  return true;
}

std::unique_ptr<ByteSink> MemoryEnv::NewTreeFile(const std::string& name, int& error,
                                                 const char*) {
  if (files.count(name) > 0) {
    error = EEXIST;
    return nullptr;
  }
  return std::make_unique<StringSink>(files, name);
}

bool MemoryEnv::PutTreeInPlace(const std::string& made, const std::string& name,
                               std::string& earlier, int&) {
  // Renames what lies under `from`. The new names are gathered apart and put in after the walk, so
  // the walk meets only old ones.
  auto move = [&](const std::string& from, const std::string& to) {
    std::map<std::string, std::string> moved;
    for (auto it = files.begin(); it != files.end();) {
      if (it->first.rfind(from + "/", 0) == 0) {
        moved[to + it->first.substr(from.size())] = std::move(it->second);
        it = files.erase(it);
      } else {
        ++it;
      }
    }
    files.insert(moved.begin(), moved.end());
  };
  earlier.clear();
  if (KindOfEntry(name) == EntryKind::kDirectory) {
    earlier = name + ".old";
    // The old tree must go first, since insert doesn't overwrite: "t/a" becomes "t.old/a", then
    // "t.new/a" becomes "t/a". With no old tree, `earlier` stays empty.
    move(name, earlier);
  }
  move(made, name);
  return true;
}

}  // namespace zmk
