// The logs a command line names: each file as it is named, read as a
// REG1TEST log when its first bytes say so and as a data file otherwise;
// each directory as the files it holds, in name order and not recursive,
// of which only REG1TEST logs and files whose first line is exactly
// "[Dravik Data]" are read, the others skipped with a note.
#ifndef ZMK_APP_ZMK_REPORT_LOG_FILES_H_
#define ZMK_APP_ZMK_REPORT_LOG_FILES_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace zmk {

enum class LogKind { kDataFile, kReg1Test };

struct LogFile {
  std::string name;  // as named, or the directory's name, "/" and the file's
  LogKind kind = LogKind::kDataFile;
};

struct ListedLogs {
  std::vector<LogFile> files;
  std::vector<std::pair<std::string, std::string>> skipped;  // a name and why
};

// The logs of the arguments `names`, in their order.
ListedLogs ListLogs(Env& env, const std::vector<std::string>& names);

// Whether the first line of `bytes` is exactly "[Dravik Data]".
bool StartsAsDataFile(std::string_view bytes);

}  // namespace zmk

#endif  // ZMK_APP_ZMK_REPORT_LOG_FILES_H_
