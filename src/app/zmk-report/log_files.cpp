#include "app/zmk-report/log_files.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "model/data_file.h"
#include "reg1test/opening.h"
#include "text/file_bytes.h"

namespace zmk {

namespace {

// Enough of a file to tell its kind, most often (LogFile::kFirstBytes):
// the line that decides whether it is a REG1TEST log comes after at most a
// mail's few headers. A file still undecided there is read on, twice as
// far each time.
// A file named is read as zmk reads a data file, so that a failing read
// is the run-time error zmk would end with.
constexpr const char* kReadLocation = kLoadDataFileLocation;

LogFile Skipped(LogFile log, std::string why) {
  log.outcome = LogFile::Outcome::kSkipped;
  log.file.reset();
  log.first_size = 0;
  log.head = std::string();
  log.skipped = std::move(why);
  return log;
}

LogFile Failed(LogFile log, ReportFailure::What what, const RunError& error) {
  log.outcome = LogFile::Outcome::kFailed;
  log.file.reset();
  log.first_size = 0;
  log.head = std::string();
  log.failure.what = what;
  log.failure.file = log.name;
  log.failure.error = error;
  log.failure.data_file = log.kind == LogKind::kDataFile;
  return log;
}

// The opening of a file by its first bytes, read on while they decide
// nothing: into log.first, then into log.head.
Reg1TestOpening OpeningOf(LogFile& log) {
  std::size_t size = 0;
  for (std::size_t n; size < log.first.size(); size += n) {
    n = log.file->Read(log.first.data() + size, log.first.size() - size);
    if (n == 0) break;
  }
  log.first_size = size;
  Reg1TestOpening opening = FindReg1TestOpening(log.Head());
  if (!opening.undecided || size < log.first.size()) return opening;
  log.head.assign(log.first.data(), size);
  log.first_size = 0;
  for (std::size_t limit = 2 * size;; limit *= 2) {
    ReadOn(*log.file, limit, log.head);
    opening = FindReg1TestOpening(log.head);
    if (!opening.undecided || log.head.size() < limit) return opening;
  }
}

}  // namespace

bool StartsAsDataFile(std::string_view bytes) {
  std::string_view header = kDataFileHeader;
  return bytes.substr(0, header.size()) == header &&
         (bytes.size() == header.size() || bytes[header.size()] == '\r' ||
          bytes[header.size()] == '\n');
}

std::vector<NamedFile> ListNamedFiles(Env& env, const std::vector<std::string>& names) {
  std::vector<NamedFile> files;
  std::vector<std::string> entries;
  for (const std::string& name : names) {
    if (name.empty() || !env.ListDirectory(name, entries)) {
      files.push_back({name, false});
      continue;
    }
    std::string prefix = name.back() == '/' ? name : name + "/";
    for (const std::string& entry : entries) files.push_back({prefix + entry, true});
  }
  return files;
}

LogFile OpenLogFile(Env& env, const NamedFile& named) {
  LogFile log;
  log.name = named.name;
  try {
    log.file = named.in_directory ? env.OpenToLookAt(named.name, kReadLocation)
                                  : env.OpenForReading(named.name, kReadLocation);
  } catch (const RunError& error) {
    if (!named.in_directory) return Failed(std::move(log), ReportFailure::What::kNotOpened, error);
    std::vector<std::string> inner;
    return Skipped(std::move(log), env.ListDirectory(named.name, inner)
                                       ? "a directory, not searched"
                                       : NotOpenedText(error));
  }
  try {
    Reg1TestOpening opening = OpeningOf(log);
    log.kind = opening.is_log ? LogKind::kReg1Test : LogKind::kDataFile;
    if (named.in_directory) {
      if (!opening.is_log && !StartsAsDataFile(log.Head())) {
        log.file->Close();
        return Skipped(std::move(log), "neither a REG1TEST log nor a data file");
      }
      env.NameInput(named.name);
    }
  } catch (const RunError& error) {
    if (named.in_directory) return Skipped(std::move(log), CannotBeReadText(error));
    ReportFailure::What what = log.kind == LogKind::kDataFile
                                   ? ReportFailure::What::kZmkWouldEnd
                                   : ReportFailure::What::kNotRead;
    return Failed(std::move(log), what, error);
  }
  return log;
}

std::size_t LogBytes::Read(char* buffer, std::size_t size) {
  if (at_ < head_.size()) {
    std::size_t n = std::min(size, head_.size() - at_);
    std::memcpy(buffer, head_.data() + at_, n);
    at_ += n;
    return n;
  }
  return log_.file->Read(buffer, size);
}

std::string ReadWholeLog(LogFile& log) {
  std::string bytes = log.first_size > 0 ? std::string(log.Head()) : std::move(log.head);
  ReadOn(*log.file, kWholeFile, bytes);
  log.file->Close();
  return bytes;
}

}  // namespace zmk
