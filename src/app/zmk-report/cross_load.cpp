#include "app/zmk-report/cross_load.h"

#include <cerrno>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <set>

#include "app/zmk-report/log_files.h"
#include "cross/ingest.h"
#include "cross/log_names.h"
#include "explain/file_findings.h"
#include "model/data_file.h"
#include "platform/failure_text.h"
#include "platform/parallel_for.h"
#include "reg1test/log.h"
#include "scoring/check.h"
#include "scoring/checked_log.h"
#include "text/file_bytes.h"
#include "text/file_utils.h"

namespace zmk {

namespace {

constexpr const char* kReadLocation = "LoadCrossLogs";
constexpr const char* kOutOfMemory = "out of memory";
// REG1TEST logs read at a time before they are parsed together: their
// bytes are held only that long.
constexpr std::size_t kBatch = 256;

// A REG1TEST log's bytes, read, waiting to be parsed.
struct Pending {
  std::size_t slot = 0;  // its place in contest.logs
  std::string name;
  std::string bytes;
};

// Parses a pending log into its slot; false, with the error, when it cannot
// be parsed.
bool ParsePending(const ReportSetup& setup, Pending& pending, CrossContest& contest,
                  std::string& error) {
  Reg1TestLog log;
  if (!ReadReg1TestLog(pending.bytes, setup.charset, log, error)) return false;
  pending.bytes = std::string();
  CrossLog cross = CrossLogOfReg1Test(log, pending.name);
  std::vector<Finding> reading;
  for (const Reg1TestFinding& finding : log.findings) {
    reading.push_back({pending.name, finding.code, finding.text});
  }
  cross.modified = contest.logs[pending.slot].modified;
  cross.check_log = contest.logs[pending.slot].check_log;
  contest.logs[pending.slot] = std::move(cross);
  contest.reading[pending.slot] = std::move(reading);
  return true;
}

// Parses the pending logs into their slots, on as many threads as there are
// cores; a log that memory runs short for fails alone.
void ParseBatch(const ReportSetup& setup, ThreadStarter& starter, std::vector<Pending>& batch,
                CrossContest& contest, std::vector<std::string>& errors) {
  ParallelFor(starter, batch.size(), 0, [&](std::size_t n) {
    Pending& pending = batch[n];
    std::string error;
    try {
      if (!ParsePending(setup, pending, contest, error)) errors[pending.slot] = error;
    } catch (const std::bad_alloc&) {
      errors[pending.slot] = kOutOfMemory;
    }
    pending.bytes = std::string();
  });
  batch.clear();
}

// A data file, loaded and checked as zmk does.
bool LoadDataFileLog(Env& env, const ReportSetup& setup, const std::string& name,
                     CrossLog& log, std::vector<Finding>& reading, std::string& why) {
  if (!FileExists(env, name)) {
    why = WhyNotRead(env, name);
    return false;
  }
  try {
    std::unique_ptr<CheckedDataFile> file =
        LoadAndCheck(env, {&name, nullptr}, {setup.countries, Reading::kExplained, false});
    std::int64_t modified = log.modified;
    bool check_log = log.check_log;
    log = CrossLogOfDataFile(file->log, name);
    log.modified = modified;
    log.check_log = check_log;
    FindDataFileFindings(setup.cp437, name, file->log, reading);
  } catch (const RunError& error) {
    why = CannotBeReadText(error);
    return false;
  } catch (const std::bad_alloc&) {
    why = kOutOfMemory;
    return false;
  }
  return true;
}

// What the file `name` is, to tell two names of one file: its identity
// when the Env can tell it, else (no such file) its name without "."
// components and repeated "/" ("logs//a.edi", "./logs/a.edi").
std::string FileKey(Env& env, const std::string& name) {
  FileId id;
  if (env.IdentifyFile(name, id)) {
    return std::to_string(id.device) + ":" + std::to_string(id.inode);
  }
  return "/" + std::filesystem::path(name).lexically_normal().string();
}

// Names each log as its outputs call it, its file's path made absolute
// so that two names of files in different directories never end alike.
void NameLogs(std::vector<CrossLog>& logs) {
  std::vector<std::string> paths;
  for (const CrossLog& log : logs) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(log.file, error);
    paths.push_back(
        (error ? std::filesystem::path(log.file) : path).lexically_normal().string());
  }
  std::vector<std::string> names = DistinctLogNames(paths);
  for (std::size_t n = 0; n < logs.size(); ++n) logs[n].name = std::move(names[n]);
}

}  // namespace

CrossLoad LoadCrossLogs(Env& env, ThreadStarter& starter, const ReportSetup& setup,
                        const std::vector<std::string>& names,
                        const std::vector<std::string>& check_logs, CrossContest& contest) {
  CrossLoad load;
  // A check log is read whether or not it is among the logs named.
  std::vector<std::string> all = names;
  all.insert(all.end(), check_logs.begin(), check_logs.end());
  ListedLogs listed = ListLogs(env, all);
  load.skipped = listed.skipped;
  // The inputs, which no output replaces: the layout and the country list,
  // then every file read for a log (a log, a data file's exchange
  // database); a file whose first bytes were only looked at is none.
  env.ForgetInputs();
  NameSetupInputs(env, setup);
  // A file named twice, by any names, is read once; a check log is one
  // by whichever name it is read.
  std::vector<LogFile> files;
  std::vector<std::string> keys;
  std::set<std::string> seen;
  for (const LogFile& file : listed.files) {
    std::string key = FileKey(env, file.name);
    if (!seen.insert(key).second) continue;
    files.push_back(file);
    keys.push_back(key);
  }
  std::set<std::string> checking;
  for (const std::string& name : check_logs) checking.insert(FileKey(env, name));
  contest.logs.resize(files.size());
  contest.reading.resize(files.size());
  std::vector<std::string> errors(files.size());
  std::vector<Pending> batch;
  for (std::size_t slot = 0; slot < files.size(); ++slot) {
    const std::string& name = files[slot].name;
    CrossLog& log = contest.logs[slot];
    log.file = name;
    log.modified = env.ModificationTime(name);
    log.check_log = checking.count(keys[slot]) > 0;
    if (files[slot].kind == LogKind::kDataFile) {
      LoadDataFileLog(env, setup, name, log, contest.reading[slot], errors[slot]);
      continue;
    }
    try {
      if (!FileExists(env, name)) {
        errors[slot] = WhyNotRead(env, name);
        continue;
      }
      batch.push_back({slot, name, ReadFileBytes(env, name, std::numeric_limits<std::size_t>::max(),
                                                 kReadLocation)});
    } catch (const RunError& error) {
      errors[slot] = CannotBeReadText(error);
    } catch (const std::bad_alloc&) {
      errors[slot] = kOutOfMemory;
    }
    if (batch.size() == kBatch) ParseBatch(setup, starter, batch, contest, errors);
  }
  ParseBatch(setup, starter, batch, contest, errors);
  // The logs that failed leave the contest.
  std::size_t kept = 0;
  for (std::size_t slot = 0; slot < files.size(); ++slot) {
    if (!errors[slot].empty()) {
      load.failed.emplace_back(files[slot].name, errors[slot]);
      continue;
    }
    if (kept != slot) {
      contest.logs[kept] = std::move(contest.logs[slot]);
      contest.reading[kept] = std::move(contest.reading[slot]);
    }
    ++kept;
  }
  contest.logs.resize(kept);
  contest.reading.resize(kept);
  NameLogs(contest.logs);
  return load;
}

}  // namespace zmk
