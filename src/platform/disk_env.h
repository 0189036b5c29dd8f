// The Env of a real run: files on this system's disk, DOS names mapped with
// MapDosName, the drive root given by the caller (ZMK_DRIVE_ROOT in main).
//
// Inputs are opened without waiting (a pipe or device of that name is
// refused, never read) and remembered, the file by device and inode and
// every directory entry its name led through, so that a replaced file can
// never be one of them. A file is replaced by writing a new file beside it
// and renaming it over the name; the new file is removed should the run
// fail or an ending signal arrive first.
#ifndef ZMK_PLATFORM_DISK_ENV_H_
#define ZMK_PLATFORM_DISK_ENV_H_

#include <sys/stat.h>

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/ending_signals.h"
#include "platform/env.h"
#include "platform/path_facts.h"

namespace zmk {

class DiskEnv : public Env {
 public:
  explicit DiskEnv(std::string drive_root) : drive_root_(std::move(drive_root)) {}
  ~DiskEnv() override {
    EndingSignalsHeld held;
    tree_.clear();
  }
  DiskEnv(const DiskEnv&) = delete;
  DiskEnv& operator=(const DiskEnv&) = delete;

  bool CanOpenForReading(const std::string& name) override;
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name,
                                             const char* location) override;
  std::unique_ptr<ByteSource> OpenToLookAt(const std::string& name,
                                           const char* location) override;
  void NameInput(const std::string& name) override;
  void ForgetInputs() override;
  std::unique_ptr<ByteSink> ReplaceFile(const std::string& name,
                                        const char* location) override;
  int ReplaceRefusal(const std::string& name) override;
  OutputTarget LookAtOutput(const std::string& name) override;
  std::unique_ptr<ByteSink> OpenOutput(const std::string& name,
                                       const char* location) override;
  // The heap itself reports a shortage, with std::bad_alloc.
  void ReserveMemory(std::size_t, const char*) override {}
  bool ListDirectory(const std::string& name, std::vector<std::string>& names) override;
  std::int64_t ModificationTime(const std::string& name) override;
  bool IdentifyFile(const std::string& name, FileId& id) override;
  bool MakeDirectory(const std::string& name, int& error) override;
  bool FlushFileSystem(const std::string& dir, int& error) override;
  bool FlushDirectory(const std::string& dir, int& error) override;
  EntryKind KindOfEntry(const std::string& name) override;
  bool RemoveEntry(const std::string& name, int& error) override;
  bool MakeTree(const std::string& name, std::string& made, int& error) override;
  bool MakeTreeDirectory(const std::string& name, int& error) override;
  std::unique_ptr<ByteSink> NewTreeFile(const std::string& name, int& error,
                                        const char* location) override;
  bool PutTreeInPlace(const std::string& made, const std::string& name, std::string& earlier,
                      int& error) override;

 protected:
  // Reads the names in the directory `path` of this system: every
  // directory the Env reads, to list it or to find a DOS name in it, is
  // read here.
  virtual bool ReadDirectory(const std::string& path, std::vector<std::string>& names);

 private:
  // OpenForReading, remembering the file as an input when `input`.
  std::unique_ptr<ByteSource> Open(const std::string& name, const char* location,
                                   bool input);
  // The path on this system of the DOS name `name`.
  std::string Mapped(const std::string& name);
  // Remembers the file at `path`, described by `file`, as an input.
  void Remember(const std::string& path, const struct stat& file);
  // The names the inputs' paths take in the directory `path` (this
  // system's), as a DOS name is looked for among them; false when there is
  // no such directory.
  bool InputNamesIn(const std::string& path, std::vector<std::string>& names) const;
  bool IsInputFile(const struct stat& info) const;
  bool IsInputEntry(const struct stat& info) const;
  // The refusal of the input rules and of a directory for the path `target`.
  int Refusal(const std::string& target) const;
  // A new file beside `target` that is renamed over it when committed.
  std::unique_ptr<ByteSink> StartReplacement(const std::string& target,
                                             const char* location);

  std::string drive_root_;
  // The entries of the tree being made, removed should an ending signal
  // arrive before it is put in place.
  std::vector<std::unique_ptr<PendingFile>> tree_;
  std::unordered_set<FileId, FileIdHash> input_files_;
  std::unordered_set<FileId, FileIdHash> input_entries_;  // the names they were opened by
  // By directory: the components of the inputs' paths in it.
  std::unordered_map<FileId, std::set<std::string>, FileIdHash> input_names_;
};

// A write beyond the process's file-size limit then fails like a full disk,
// instead of killing the process. Called once at the start of a program.
void IgnoreFileSizeSignal();

}  // namespace zmk

#endif  // ZMK_PLATFORM_DISK_ENV_H_
