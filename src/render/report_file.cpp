#include "render/report_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/ascii_case.h"
#include "platform/dos_names.h"
#include "platform/failure_text.h"
#include "platform/limits.h"
#include "platform/path_facts.h"

namespace zmk {

namespace {

constexpr const char* kLocation = "WriteReportFile";

bool NamesTheLog(const std::string& name) {
  std::size_t slash = name.find_last_of("/\\");
  return SameIgnoringCase(slash == std::string::npos ? name : name.substr(slash + 1),
                           "ZMK.LOG");
}

// The directory a new file of `name` is renamed into; empty for an output
// written through.
std::string RenamedInto(const std::string& name, const OutputTarget& target) {
  bool renamed = target.kind == OutputTarget::Kind::kNew ||
                 target.kind == OutputTarget::Kind::kReplaced;
  return renamed ? DirectoryOf(name) : std::string();
}

// Why a file failed whose flush, by the system's error number `error`,
// failed.
std::string NotFlushedText(int error) {
  return "cannot be written: " + FailureText({kErrDiskWrite, kLocation, error});
}

std::string DirectoryNotFlushedText(int error) {
  return "written, but its directory cannot be flushed: " +
         FailureText({kErrDiskWrite, kLocation, error});
}

// Why the name is refused before anything is written; empty when it is not.
std::string Refused(const std::string& name, const OutputTarget& target) {
  if (NamesTheLog(name)) return "not written: ZMK.LOG is zmk's log, which zmk-report never writes";
  if (target.kind == OutputTarget::Kind::kRefused) {
    return "cannot be written: " + RefusalText(target.refusal);
  }
  return {};
}

// Writes `bytes` to the new file of `name` and gives it back, closed but
// not yet in place (flushed first when `flush`); false, with `failure`,
// when it cannot be written.
bool WriteNewFile(Env& env, const std::string& name, std::string_view bytes, bool flush,
                  std::unique_ptr<ByteSink>& sink, std::string& failure) {
  try {
    sink = env.OpenOutput(name, kLocation);
    // The bytes are at hand whole: handed to the file as they are.
    for (std::size_t done = 0; done < bytes.size();) {
      done += sink->WriteSome(bytes.data() + done, bytes.size() - done);
    }
    if (flush) sink->Flush();
    sink->Close();
  } catch (const RunError& error) {
    failure = "cannot be written: " + FailureText(error);
    return false;
  } catch (const std::bad_alloc&) {
    failure = "cannot be written: out of memory";
    return false;
  }
  return true;
}

// Puts the new file in place; false, with `failure`, when it cannot be.
bool PutInPlace(ByteSink& sink, std::string& failure) {
  try {
    sink.Commit();
  } catch (const RunError& error) {
    failure = "cannot be written: " + FailureText(error);
    return false;
  }
  return true;
}

}  // namespace

bool WriteReportFile(Env& env, const std::string& name, std::string_view bytes,
                     std::string& failure) {
  OutputTarget target = env.LookAtOutput(name);
  failure = Refused(name, target);
  if (!failure.empty()) return false;
  std::unique_ptr<ByteSink> sink;
  if (!WriteNewFile(env, name, bytes, true, sink, failure)) return false;
  if (!PutInPlace(*sink, failure)) return false;
  std::string directory = RenamedInto(name, target);
  int error = 0;
  if (!directory.empty() && !env.FlushDirectory(directory, error)) {
    failure = DirectoryNotFlushedText(error);
    return false;
  }
  return true;
}

bool ReportFileBatch::Add(const std::string& name, const OutputTarget& target,
                          std::string_view bytes, std::string& failure) {
  failure = Refused(name, target);
  if (!failure.empty()) return false;
  File file{name, RenamedInto(name, target), nullptr};
  if (!WriteNewFile(env_, name, bytes, false, file.sink, failure)) return false;
  files_.push_back(std::move(file));
  return true;
}

std::vector<std::pair<std::string, std::string>> ReportFileBatch::Commit() {
  // Each directory the files are renamed into, and the error number of the
  // flush of its file system (0: done), which puts the bytes of all the
  // files there on disk at once.
  std::vector<std::pair<std::string, int>> directories;
  auto find = [&](const std::string& directory) {
    return std::find_if(directories.begin(), directories.end(),
                        [&](const auto& d) { return d.first == directory; });
  };
  for (const File& file : files_) {
    if (!file.directory.empty() && find(file.directory) == directories.end()) {
      directories.emplace_back(file.directory, 0);
    }
  }
  for (auto& [directory, error] : directories) {
    if (env_.FlushFileSystem(directory, error)) error = 0;
  }
  std::vector<std::pair<std::string, std::string>> failed;
  std::vector<bool> renamed(files_.size(), false);
  for (std::size_t k = 0; k < files_.size(); ++k) {
    File& file = files_[k];
    std::string failure;
    int error = file.directory.empty() ? 0 : find(file.directory)->second;
    if (error != 0) {
      failed.emplace_back(file.name, NotFlushedText(error));
    } else if (!PutInPlace(*file.sink, failure)) {
      failed.emplace_back(file.name, failure);
    } else {
      renamed[k] = true;
    }
    file.sink.reset();  // a file not put in place is removed
  }
  for (auto& [directory, error] : directories) {
    if (error != 0 || env_.FlushDirectory(directory, error)) continue;
    for (std::size_t k = 0; k < files_.size(); ++k) {
      if (renamed[k] && files_[k].directory == directory) {
        failed.emplace_back(files_[k].name, DirectoryNotFlushedText(error));
      }
    }
  }
  files_.clear();
  return failed;
}

}  // namespace zmk
