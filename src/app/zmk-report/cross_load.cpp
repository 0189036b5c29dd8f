#include "app/zmk-report/cross_load.h"

#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>

#include "app/zmk-report/log_files.h"
#include "cross/ingest.h"
#include "cross/log_names.h"
#include "explain/file_findings.h"
#include "explain/reg1test_check.h"
#include "platform/parallel_for.h"
#include "reg1test/log.h"
#include "scoring/check.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

// REG1TEST logs read at a time before they are parsed together: their
// bytes are held only that long.
constexpr std::size_t kBatch = 256;

// A REG1TEST log's bytes, read, waiting to be parsed.
struct Pending {
  std::size_t slot = 0;  // its place in contest.logs
  std::string name;
  std::string bytes;
};

// How the pending logs are parsed: their charset, and whether their claims
// are checked (with the country list, when there is one).
struct ParseSettings {
  std::string charset;
  bool claims = false;
  const CountryList* countries = nullptr;
};

// Parses a pending log into its slot; false, with the error, when it cannot
// be parsed.
bool ParsePending(const ParseSettings& settings, Pending& pending, CrossContest& contest,
                  std::string& error) {
  Reg1TestLog log;
  if (!ReadReg1TestLog(pending.bytes, settings.charset, log, error)) return false;
  pending.bytes = std::string();
  CrossLog cross = CrossLogOfReg1Test(log, pending.name);
  std::vector<Finding> reading;
  for (const Reg1TestFinding& finding : log.findings) {
    reading.push_back({pending.name, finding.code, finding.text});
  }
  if (settings.claims) {
    contest.claims[pending.slot] = CheckClaims(log, pending.name, settings.countries);
  }
  cross.modified = contest.logs[pending.slot].modified;
  cross.check_log = contest.logs[pending.slot].check_log;
  contest.logs[pending.slot] = std::move(cross);
  contest.reading[pending.slot] = std::move(reading);
  return true;
}

// A failure of reading a log for the cross-check, which says no more than
// why the log cannot be read.
ReportFailure FailureOf(const std::string& name, ReportFailure::What what,
                        const RunError& error = RunError(), std::string detail = {}) {
  ReportFailure failure;
  failure.what = what;
  failure.file = name;
  failure.error = error;
  failure.detail = std::move(detail);
  return failure;
}

// Parses the pending logs into their slots, on as many threads as there are
// cores: where a thread hands a log back, a log that memory runs short for
// fails alone.
void ParseBatch(const ParseSettings& settings, ThreadStarter& starter,
                std::vector<Pending>& batch, CrossContest& contest,
                std::vector<std::optional<ReportFailure>>& failures) {
  ParallelFor(starter, batch.size(), 0, [&](std::size_t n) {
    Pending& pending = batch[n];
    std::string error;
    try {
      if (!ParsePending(settings, pending, contest, error)) {
        failures[pending.slot] = FailureOf(pending.name, ReportFailure::What::kInWords, RunError(),
                                           error);
      }
    } catch (const std::bad_alloc&) {
      failures[pending.slot] = FailureOf(pending.name, ReportFailure::What::kOutOfMemory);
    }
    pending.bytes = std::string();
  });
  batch.clear();
}

// A data file, loaded and checked as zmk does: where the cross-check's
// reading hands a data file's result back, a run-time error or memory
// shortage met on the way among it.
std::optional<ReportFailure> LoadDataFileLog(Env& env, const Cp437Table& cp437,
                                             const CountryList* countries, LogFile& file,
                                             CrossLog& log, std::vector<Finding>& reading) {
  try {
    LogBytes bytes(file);
    std::unique_ptr<CheckedDataFile> checked =
        LoadAndCheck(env, {nullptr, &bytes}, {countries, Reading::kExplained, false});
    bytes.Close();
    std::int64_t modified = log.modified;
    bool check_log = log.check_log;
    log = CrossLogOfDataFile(checked->log, file.name);
    log.modified = modified;
    log.check_log = check_log;
    FindDataFileFindings(cp437, file.name, checked->log, reading);
  } catch (const RunError& error) {
    return FailureOf(file.name, ReportFailure::What::kNotRead, error);
  } catch (const std::bad_alloc&) {
    return FailureOf(file.name, ReportFailure::What::kOutOfMemory);
  }
  return std::nullopt;
}

// Why a log that the list could not read cannot be read, for the
// cross-check: without zmk's words.
ReportFailure CrossFailure(ReportFailure failure) {
  failure.data_file = false;
  if (failure.what == ReportFailure::What::kZmkWouldEnd) failure.what = ReportFailure::What::kNotRead;
  return failure;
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
                        const std::vector<std::string>& check_logs, CrossContest& contest,
                        bool claims, Progress* progress) {
  CrossLoad load;
  ParseSettings settings{setup.charset, claims, setup.countries};
  // The inputs, which no output replaces: the layout and the country list,
  // then every file read for a log (a log, a data file's exchange
  // database); a file only looked at and skipped is none.
  env.ForgetInputs();
  NameSetupInputs(env, setup);
  std::set<std::string> checking;
  for (const std::string& name : check_logs) checking.insert(FileKey(env, name));
  // A check log is read whether or not it is among the logs named; a file
  // named twice, by any names, is read once (a file skipped, skipped each
  // time), and is a check log by whichever name it is read.
  std::vector<std::string> all = names;
  all.insert(all.end(), check_logs.begin(), check_logs.end());
  std::set<std::string> seen;
  std::map<std::string, std::string> skipped;  // by the file's key, why
  std::vector<std::optional<ReportFailure>> failures;
  std::vector<Pending> batch;
  const std::vector<NamedFile> listed = ListNamedFiles(env, all);
  std::size_t looked = 0;
  for (const NamedFile& named : listed) {
    if (progress != nullptr) progress->Show("reading logs", looked++, listed.size());
    std::string key = FileKey(env, named.name);
    if (auto found = skipped.find(key); found != skipped.end()) {
      load.skipped.emplace_back(named.name, found->second);
      continue;
    }
    if (seen.count(key) > 0) continue;
    LogFile file = OpenLogFile(env, named);
    if (file.outcome == LogFile::Outcome::kSkipped) {
      skipped.emplace(key, file.skipped);
      load.skipped.emplace_back(file.name, file.skipped);
      continue;
    }
    seen.insert(key);
    const std::size_t slot = contest.logs.size();
    contest.logs.emplace_back();
    contest.reading.emplace_back();
    contest.claims.emplace_back();
    failures.emplace_back();
    CrossLog& log = contest.logs[slot];
    log.file = file.name;
    log.modified = env.ModificationTime(file.name);
    log.check_log = checking.count(key) > 0;
    if (file.outcome == LogFile::Outcome::kFailed) {
      failures[slot] = CrossFailure(file.failure);
    } else if (file.kind == LogKind::kDataFile) {
      failures[slot] =
          LoadDataFileLog(env, setup.cp437, setup.countries, file, log, contest.reading[slot]);
    } else {
      try {
        batch.push_back({slot, file.name, ReadWholeLog(file)});
      } catch (const RunError& error) {
        failures[slot] = FailureOf(file.name, ReportFailure::What::kNotRead, error);
      } catch (const std::bad_alloc&) {
        failures[slot] = FailureOf(file.name, ReportFailure::What::kOutOfMemory);
      }
      if (batch.size() == kBatch) ParseBatch(settings, starter, batch, contest, failures);
    }
  }
  ParseBatch(settings, starter, batch, contest, failures);
  // The logs that failed leave the contest.
  std::size_t kept = 0;
  for (std::size_t slot = 0; slot < contest.logs.size(); ++slot) {
    if (failures[slot]) {
      load.failed.push_back(std::move(*failures[slot]));
      continue;
    }
    if (kept != slot) {
      contest.logs[kept] = std::move(contest.logs[slot]);
      contest.reading[kept] = std::move(contest.reading[slot]);
      contest.claims[kept] = std::move(contest.claims[slot]);
    }
    ++kept;
  }
  contest.logs.resize(kept);
  contest.reading.resize(kept);
  contest.claims.resize(kept);
  NameLogs(contest.logs);
  return load;
}

}  // namespace zmk
