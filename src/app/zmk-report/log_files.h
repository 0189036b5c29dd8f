// The logs a command line names, each read once: each file as it is
// named, a REG1TEST log when its bytes say so (reg1test/opening.h) and a
// data file otherwise; each directory as the files it holds, in name
// order and not recursive, of which only REG1TEST logs and files whose
// first line is exactly "[Dravik Data]" are read, the others skipped with
// a note. A file is opened once, and what was read of it is handed on:
// its name, its kind, its first bytes and the file, open, to read on. A
// directory's file is looked at before it is known to be a log, and
// becomes one of the run's inputs only then.
// Tested in cli_test.cpp and tests/e2e/report_e2e_test.cpp.
#ifndef ZMK_APP_ZMK_REPORT_LOG_FILES_H_
#define ZMK_APP_ZMK_REPORT_LOG_FILES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"
#include "platform/env.h"
#include "platform/failure_text.h"

namespace zmk {

enum class LogKind { kDataFile, kReg1Test };

// A name the command line stands for: a file named, or one of a
// directory's.
struct NamedFile {
  std::string name;  // as named, or the directory's name, "/" and the file's
  bool in_directory = false;
};

// The names of the arguments `names`, in their order: the directories
// listed, no file opened.
std::vector<NamedFile> ListNamedFiles(Env& env, const std::vector<std::string>& names);

// What reading a named file gave: a log, open, as far as telling its kind
// took; a name skipped; or a log that cannot be read.
struct LogFile {
  enum class Outcome { kLog, kSkipped, kFailed };
  Outcome outcome = Outcome::kLog;
  std::string name;
  LogKind kind = LogKind::kDataFile;
  // kLog: the bytes read from the file's start (most often no more than
  // fit `first`, which then holds them; else `head`), and the file, open,
  // to read on after them.
  static constexpr std::size_t kFirstBytes = 4096;
  std::array<char, kFirstBytes> first;
  std::size_t first_size = 0;
  std::string head;
  std::unique_ptr<ByteSource> file;
  std::string_view Head() const {
    return first_size > 0 ? std::string_view(first.data(), first_size) : head;
  }
  std::string skipped;    // kSkipped: why
  ReportFailure failure;  // kFailed: why (data_file set for a data file)
};

// Opens `named` through `env`, once, and reads as much of it as telling its
// kind takes (a directory's file that is no log no further).
LogFile OpenLogFile(Env& env, const NamedFile& named);

// A log's bytes: its head, then what its file holds after it. Closing it
// closes the file and lets it and the head go.
class LogBytes : public ByteSource {
 public:
  explicit LogBytes(LogFile& log) : log_(log), head_(log.Head()) {}
  std::size_t Read(char* buffer, std::size_t size) override;
  std::int64_t Size() override { return log_.file->Size(); }
  void Close() override {
    log_.file->Close();
    log_.file.reset();
    log_.head = std::string();
  }

 private:
  LogFile& log_;
  std::string_view head_;
  std::size_t at_ = 0;  // in the head
};

// The whole of a log's bytes, its file read to its end and closed. A
// failing read ends the run.
std::string ReadWholeLog(LogFile& log);

// Whether the first line of `bytes` is exactly "[Dravik Data]".
bool StartsAsDataFile(std::string_view bytes);

}  // namespace zmk

#endif  // ZMK_APP_ZMK_REPORT_LOG_FILES_H_
