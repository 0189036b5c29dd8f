/*
 * Wraps the streams that FaultEnv opens in a FaultSource or FaultSink, which asks the env about an
 * operation before handing it to the wrapped stream. They share one plan and one counter, seen_,
 * so the n-th operation is counted across files in the order the program works. A planned failure
 * shows in one of two ways: Count ends the run through FailRun, while the calls that report by
 * result set `error` and give false or null. The wrappers keep a reference to the env, which must
 * outlive them.
 */
#include "testing/fault_env.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <utility>

#include "platform/limits.h"
#include "platform/run_error.h"
#include "text/text_utils.h"

namespace zmk {

namespace {

class FaultSource : public ByteSource {
 public:
  FaultSource(FaultEnv& env, std::unique_ptr<ByteSource> base, const char* location)
      : env_(env), base_(std::move(base)), location_(location) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    // Counted first, so the planned read fails before the base gives out any byte.
    env_.Count(FaultOperation::kRead, location_, kErrDiskRead);
    return base_->Read(buffer, size);
  }
  std::int64_t Size() override { return base_->Size(); }
  void Close() override {
    env_.Count(FaultOperation::kClose, location_, kErrDiskRead);
    base_->Close();
  }

 private:
  FaultEnv& env_;
  std::unique_ptr<ByteSource> base_;
  const char* location_;
};

class FaultSink : public ByteSink {
 public:
  FaultSink(FaultEnv& env, std::unique_ptr<ByteSink> base, const char* location)
      : env_(env), base_(std::move(base)), location_(location) {}
  std::size_t WriteSome(const char* data, std::size_t size) override {
    // A write of 5 bytes passes on 2. One of a single byte stays whole, since its half would be 0
    // bytes. A caller that comes back with the rest meets the planned failure.
    if (env_.CountWrite(location_) && size > 1) size /= 2;
    return base_->WriteSome(data, size);
  }
  void Flush() override {
    env_.Count(FaultOperation::kFlush, location_, kErrDiskWrite, EIO);
    base_->Flush();
  }
  void Close() override {
    if (closed_) return;
    // Set before the count: when the count ends the run, a later Close returns at once and is
    // neither counted nor passed on.
    closed_ = true;
    env_.Count(FaultOperation::kClose, location_, kErrDiskWrite);
    base_->Close();
  }
  // The failure of either step leaves the new file uncommitted, so that
  // the base removes it.
  void Commit() override {
    // Does nothing if the caller has closed the file already, so a file's close counts once.
    Close();
    env_.Count(FaultOperation::kRename, location_, kErrAccessDenied);
    base_->Commit();
  }

 private:
  FaultEnv& env_;
  std::unique_ptr<ByteSink> base_;
  const char* location_;
  bool closed_ = false;
};

// Keeps the file `name` as NAME.orig and puts a named pipe in its place.
void ReplaceWithPipe(const std::string& name) {
  std::string kept = name + ".orig";
  // The rename comes first because mkfifo refuses a name that exists. A step that fails is only
  // printed, and the open goes on.
  if (std::rename(name.c_str(), kept.c_str()) != 0) std::perror("fifo plan: rename");
  if (::mkfifo(name.c_str(), 0600) != 0) std::perror("fifo plan: mkfifo");
}

}  // namespace

bool ParseFaultPlan(const std::string& operation, const std::string& n,
                    const std::string& location, const std::string& code,
                    FaultPlan& plan) {
  const std::pair<const char*, FaultOperation> names[] = {
      {"open", FaultOperation::kOpen},     {"read", FaultOperation::kRead},
      {"write", FaultOperation::kWrite},   {"short", FaultOperation::kShortWrite},
      {"close", FaultOperation::kClose},   {"rename", FaultOperation::kRename},
      {"flush", FaultOperation::kFlush},
      {"memory", FaultOperation::kMemory}, {"fifo", FaultOperation::kFifo},
      {"signal", FaultOperation::kSignal}};
  bool known = false;
  for (const auto& [name, value] : names) {
    if (operation == name) {
      plan.operation = value;
      known = true;
    }
  }
  // 0 here and -1 for the code lie outside the ranges asked for, so the last line can tell them
  // from good numbers. The words "write", "3", "", "" give n 3, any location and code 0. `plan` is
  // filled in even when the result is false.
  plan.n = ParseBoundedLong(n, 1, 1000000, 0);
  plan.location = location;
  plan.code = code.empty() ? 0 : ParseBoundedLong(code, 1, 255, -1);
  return known && plan.n > 0 && plan.code >= 0;
}

// With offset 0 this counts the operation, so it may be asked once for each one. Another offset
// only looks at the count already made. Operations of another kind or at another location leave
// seen_ as it is, and the plan matches once, not from the n-th on.
bool FaultEnv::IsPlanned(FaultOperation operation, const char* location, int offset) {
  if (operation != plan_.operation) return false;
  if (!plan_.location.empty() && plan_.location != location) return false;
  if (offset == 0) ++seen_;
  return seen_ == plan_.n + offset;
}

void FaultEnv::Fail(const char* location, int usual_code, int system_error) {
  FailRun(plan_.code != 0 ? plan_.code : usual_code, location, system_error);
}

void FaultEnv::Count(FaultOperation operation, const char* location, int usual_code,
                     int system_error) {
  if (IsPlanned(operation, location)) Fail(location, usual_code, system_error);
}

bool FaultEnv::FlushFileSystem(const std::string& dir, int& error) {
  // Shares the count of kFlush with the sinks' Flush. The result carries EIO here, so the plan's
  // own code plays no part.
  if (IsPlanned(FaultOperation::kFlush, "FlushFileSystem")) {
    error = EIO;
    return false;
  }
  return base_.FlushFileSystem(dir, error);
}

bool FaultEnv::FlushDirectory(const std::string& dir, int& error) {
  if (IsPlanned(FaultOperation::kFlush, "FlushDirectory")) {
    error = EIO;
    return false;
  }
  return base_.FlushDirectory(dir, error);
}

bool FaultEnv::CountWrite(const char* location) {
  if (plan_.operation == FaultOperation::kShortWrite) {
    bool is_short = IsPlanned(FaultOperation::kShortWrite, location);
    // Offset 1 looks for the write after the short one without counting again. With n = 2, the
    // second write makes seen_ 2 and is short; the third makes it 3, which is n + 1, and fails.
    if (IsPlanned(FaultOperation::kShortWrite, location, 1))
      Fail(location, kErrDiskWrite);
    return is_short;
  }
  if (plan_.operation == FaultOperation::kSignal) {
    if (IsPlanned(FaultOperation::kSignal, location)) {
      // If the process outlives the signal, the false below lets this write go on at full size.
      std::raise(plan_.code != 0 ? plan_.code : SIGTERM);
    }
    return false;
  }
  Count(FaultOperation::kWrite, location, kErrDiskWrite);
  return false;
}

std::unique_ptr<ByteSource> FaultEnv::OpenForReading(const std::string& name,
                                                     const char* location) {
  // The pipe must be in place before the base opens the name. A plan holds one operation, so only
  // one of these two lines can count an open.
  if (IsPlanned(FaultOperation::kFifo, location)) ReplaceWithPipe(name);
  Count(FaultOperation::kOpen, location, kErrFileNotFound);
  return std::make_unique<FaultSource>(*this, base_.OpenForReading(name, location),
                                       location);
}

std::unique_ptr<ByteSource> FaultEnv::OpenToLookAt(const std::string& name,
                                                   const char* location) {
  if (IsPlanned(FaultOperation::kFifo, location)) ReplaceWithPipe(name);
  Count(FaultOperation::kOpen, location, kErrFileNotFound);
  return std::make_unique<FaultSource>(*this, base_.OpenToLookAt(name, location), location);
}

std::unique_ptr<ByteSink> FaultEnv::ReplaceFile(const std::string& name,
                                                const char* location) {
  // Counted before the base is asked, so a planned failure leaves no new file begun.
  Count(FaultOperation::kOpen, location, kErrAccessDenied);
  return std::make_unique<FaultSink>(*this, base_.ReplaceFile(name, location), location);
}

std::unique_ptr<ByteSink> FaultEnv::OpenOutput(const std::string& name,
                                               const char* location) {
  Count(FaultOperation::kOpen, location, kErrAccessDenied);
  return std::make_unique<FaultSink>(*this, base_.OpenOutput(name, location), location);
}

void FaultEnv::ReserveMemory(std::size_t bytes, const char* location) {
  Count(FaultOperation::kMemory, location, kErrOutOfMemory);
  base_.ReserveMemory(bytes, location);
}

std::unique_ptr<ByteSink> FaultEnv::NewTreeFile(const std::string& name, int& error,
                                                const char* location) {
  // A refused tree file is reported to the caller with EACCES, but later writes and closes of an
  // accepted one fail through the sink and end the run.
  if (IsPlanned(FaultOperation::kOpen, location)) {
    error = EACCES;
    return nullptr;
  }
  std::unique_ptr<ByteSink> file = base_.NewTreeFile(name, error, location);
  // The base's refusal is passed on as null with its own `error`; a FaultSink around null would
  // call through it.
  if (!file) return nullptr;
  return std::make_unique<FaultSink>(*this, std::move(file), location);
}

bool FaultEnv::PutTreeInPlace(const std::string& made, const std::string& name,
                              std::string& earlier, int& error) {
  // Shares the count of kRename with the sinks' Commit. On the planned failure neither tree is
  // touched and `earlier` is left as it was.
  if (IsPlanned(FaultOperation::kRename, "PutTreeInPlace")) {
    error = EIO;
    return false;
  }
  return base_.PutTreeInPlace(made, name, earlier, error);
}

}  // namespace zmk
