// Everything the program asks of the operating system's file system goes
// through an Env, so that tests can put another one in its place. File
// names are DOS names; the disk Env maps them onto this system.
// Tested through disk_env_test.cpp and every test that runs through an Env.
#ifndef ZMK_PLATFORM_ENV_H_
#define ZMK_PLATFORM_ENV_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/byte_source.h"
#include "platform/limits.h"
#include "platform/path_facts.h"
#include "platform/run_error.h"

namespace zmk {

// Where a tool's own output file (a map, an export) lands, found before
// anything is written: a file created or replaced whole, or a descriptor or
// device written through, or a refusal.
struct OutputTarget {
  enum class Kind {
    kNew,             // no such name: a file is created
    kReplaced,        // a regular file, or a link, replaced whole
    kStandardOutput,  // "-", or a name that leads to descriptor 1
    kDescriptor,      // a name that leads to another descriptor of the process
    kDevice,          // a character device or a named pipe, written through
    kRefused,
  };
  enum class Refusal { kNone, kDirectory, kInput, kSocket, kBlockDevice };
  Kind kind = Kind::kNew;
  Refusal refusal = Refusal::kNone;
  int descriptor = -1;  // kStandardOutput, kDescriptor
  // Where the name lands, so that two names of one place can be told: the
  // directory that holds its last component and that component, and the
  // file it leads to (when there is one).
  std::string place;
  std::string file;
};

class Env {
 public:
  virtual ~Env() = default;

  // True when `name` is a file (not a directory) that can be opened for
  // reading; it is opened and closed again. Never fails.
  virtual bool CanOpenForReading(const std::string& name) = 0;

  // Opens `name` for reading; it must be a regular file. A failure ends
  // the run at `location`: 5 for a directory, 2 for any other file that is
  // not a regular one (a pipe, a device), which is never waited for. The
  // file becomes one of the run's inputs.
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& name,
                                                     const char* location) = 0;

  // Opens `name` for reading as OpenForReading does, but the file becomes
  // one of the run's inputs only when NameInput names it: for a file read
  // before it is known to be one (a directory's file that may be no log).
  virtual std::unique_ptr<ByteSource> OpenToLookAt(const std::string& name,
                                                   const char* location) = 0;

  // Makes `name` one of the run's inputs without reading it, as a tool does
  // for a file it read once for many runs. Never fails.
  virtual void NameInput(const std::string& name) = 0;
  // Forgets the run's inputs: a tool that runs many conversions starts each.
  virtual void ForgetInputs() = 0;

  // Starts a new file that replaces `name` whole when it is committed; the
  // name, and whatever it leads to, is untouched until then. A name that
  // ReplaceRefusal refuses ends the run with that error at `location`; a
  // symbolic link or any other file of that name is replaced, never
  // written through.
  virtual std::unique_ptr<ByteSink> ReplaceFile(const std::string& name,
                                                const char* location) = 0;

  // The DOS error number with which replacing `name` would fail before
  // anything is written; 0 when it can start. Refused: a directory; a name
  // whose entry is one through which an input was opened (the name itself
  // or a link on its way); a name that is not a link and is an input file
  // itself (a hard link); a name in a directory that cannot be written.
  // Never fails.
  virtual int ReplaceRefusal(const std::string& name) = 0;

  // Where a tool's own output `name` (this system's path, as written) would
  // land. Never fails.
  virtual OutputTarget LookAtOutput(const std::string& name) = 0;
  // Opens that output as LookAtOutput says: a new file that replaces the
  // name whole when committed, or the descriptor or device itself. A
  // refusal or a failure ends the run at `location`.
  virtual std::unique_ptr<ByteSink> OpenOutput(const std::string& name,
                                               const char* location) = 0;

  // Called before `bytes` of working memory are taken from the heap; ends
  // the run at `location` when the memory cannot be had.
  virtual void ReserveMemory(std::size_t bytes, const char* location) = 0;
  // The names in the directory `name` (not "." and ".."), in byte order;
  // false when `name` is no directory that can be read. Never fails.
  virtual bool ListDirectory(const std::string& name, std::vector<std::string>& names) = 0;
  // When `name` was last modified, in nanoseconds since 1970; 0 when it
  // cannot be told. Never fails.
  virtual std::int64_t ModificationTime(const std::string& name) = 0;
  // The file `name` leads to, by what it is (on the disk its device and
  // inode), so that two names of one file can be told; false when there
  // is no such file. Never fails.
  virtual bool IdentifyFile(const std::string& name, FileId& id) = 0;
  // Makes the directory `name` (this system's path, as written) when it is
  // absent; false, with the system's error number in `error`, when there
  // is then no directory of that name. Never fails.
  virtual bool MakeDirectory(const std::string& name, int& error) = 0;

  // Puts on disk the bytes written so far to every file of the file system
  // that holds the directory `dir` (this system's path): what a batch of
  // new files asks before they are committed, in place of a Flush of each.
  // False, with the system's error number in `error`, when that fails.
  // Never fails the run.
  virtual bool FlushFileSystem(const std::string& dir, int& error) = 0;
  // Puts on disk the entries of the directory `dir` (this system's path),
  // as files just committed into it ask; a file system that cannot flush a
  // directory counts as done. False, with the system's error number in
  // `error`, when that fails. Never fails the run.
  virtual bool FlushDirectory(const std::string& dir, int& error) = 0;

  // What the entry `name` (this system's path) is: the name itself, not
  // what a link leads to. Never fails.
  enum class EntryKind { kNone, kFile, kDirectory, kLink, kOther };
  virtual EntryKind KindOfEntry(const std::string& name) = 0;
  // Removes the entry `name` (this system's path): a file, a link or an
  // empty directory; false, with the system's error number in `error`,
  // when it cannot. Never fails the run.
  virtual bool RemoveEntry(const std::string& name, int& error) = 0;

  // A folder of new files that is to take the place of the folder `name`
  // (this system's path) whole: a new directory beside it, whose path
  // MakeTree gives in `made` (".NAME.xxxxxx", as a new file's); directories
  // and files made in it with MakeTreeDirectory and NewTreeFile; the whole
  // put in place with PutTreeInPlace. Until then the tree is removed should
  // an ending signal arrive. Each is false, with the system's error number
  // in `error`, when it fails; none fails the run but the writing of a
  // file's bytes.
  virtual bool MakeTree(const std::string& name, std::string& made, int& error) = 0;
  virtual bool MakeTreeDirectory(const std::string& name, int& error) = 0;
  // A new file of the tree, written as it stands (no rename).
  virtual std::unique_ptr<ByteSink> NewTreeFile(const std::string& name, int& error,
                                                const char* location) = 0;
  // Puts the tree `made` in place of `name`: the two are exchanged where
  // the system can (then `made` names the earlier folder), else an earlier
  // folder is first renamed to a new name beside it; `earlier` is then
  // where the earlier folder is, empty when there was none. Only the tree
  // stays pending until then.
  virtual bool PutTreeInPlace(const std::string& made, const std::string& name,
                              std::string& earlier, int& error) = 0;
};

// Reserves memory through `env` and runs `reserve`, which takes it; a
// memory shortage ends the run with error 203 at `location`.
template <typename Reserve>
void ReserveOrFail(Env& env, std::size_t bytes, const char* location, Reserve reserve) {
  env.ReserveMemory(bytes, location);
  try {
    reserve();
  } catch (const std::bad_alloc&) {
    FailRun(kErrOutOfMemory, location);
  }
}

}  // namespace zmk

#endif  // ZMK_PLATFORM_ENV_H_
