#include "app/zmk-report/log_files.h"

#include "model/data_file.h"
#include "platform/failure_text.h"
#include "platform/run_error.h"
#include "reg1test/log.h"
#include "reg1test/opening.h"
#include "text/file_bytes.h"
#include "text/file_utils.h"

namespace zmk {

namespace {

// Enough of a file to tell its kind: the first line that begins with "["
// of a REG1TEST log comes after at most a mail program's few headers.
constexpr std::size_t kHeadBytes = std::size_t{64} * 1024;
constexpr const char* kLookLocation = "ListLogs";

// The first bytes of `name`, or nothing when it cannot be read.
bool ReadHead(Env& env, const std::string& name, std::string& head) {
  if (!FileExists(env, name)) return false;
  try {
    head = ReadFileBytes(env, name, kHeadBytes, kLookLocation);
  } catch (const RunError&) {
    return false;
  }
  return true;
}

void ListDirectoryLogs(Env& env, const std::string& directory,
                       const std::vector<std::string>& entries, ListedLogs& logs) {
  std::string prefix = directory.back() == '/' ? directory : directory + "/";
  std::vector<std::string> inner;
  for (const std::string& entry : entries) {
    std::string name = prefix + entry;
    std::string head;
    if (!ReadHead(env, name, head)) {
      logs.skipped.emplace_back(name, env.ListDirectory(name, inner)
                                          ? "a directory, not searched"
                                          : WhyNotRead(env, name));
    } else if (IsReg1TestLog(head)) {
      logs.files.push_back({name, LogKind::kReg1Test});
    } else if (StartsAsDataFile(head)) {
      logs.files.push_back({name, LogKind::kDataFile});
    } else {
      logs.skipped.emplace_back(name, "neither a REG1TEST log nor a data file");
    }
  }
}

}  // namespace

bool StartsAsDataFile(std::string_view bytes) {
  std::string_view header = kDataFileHeader;
  return bytes.substr(0, header.size()) == header &&
         (bytes.size() == header.size() || bytes[header.size()] == '\r' ||
          bytes[header.size()] == '\n');
}

ListedLogs ListLogs(Env& env, const std::vector<std::string>& names) {
  ListedLogs logs;
  std::vector<std::string> entries;
  for (const std::string& name : names) {
    if (!name.empty() && env.ListDirectory(name, entries)) {
      ListDirectoryLogs(env, name, entries, logs);
      continue;
    }
    std::string head;
    bool edi = ReadHead(env, name, head) && IsReg1TestLog(head);
    logs.files.push_back({name, edi ? LogKind::kReg1Test : LogKind::kDataFile});
  }
  return logs;
}

}  // namespace zmk
