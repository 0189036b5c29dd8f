/*
 * Makes one chosen file or memory operation fail, so that a program's handling of errors can be
 * tried at will. ParseFaultPlan turns four texts into a plan; FaultEnv::Count, called ahead of
 * every forwarded operation, ends the run when the planned one comes up. Opened files are wrapped
 * in FaultSource or FaultSink, which report their reads, writes and closes to the same FaultEnv by
 * reference, so it must outlive them.
 */
#include "platform/fault_env.h"

#include "platform/limits.h"
#include "platform/run_error.h"
#include "util/text_utils.h"

namespace zmk {

namespace {

class FaultSource : public ByteSource {
 public:
  FaultSource(FaultEnv& env, std::unique_ptr<ByteSource> base, const char* location)
      : env_(env), base_(std::move(base)), location_(location) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    // Counted first: when this is the planned read, FailRun throws and the base source is not
    // touched.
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
  void Write(const char* data, std::size_t size) override {
    env_.Count(FaultOperation::kWrite, location_, kErrDiskWrite);
    base_->Write(data, size);
  }
  void Close() override {
    env_.Count(FaultOperation::kClose, location_, kErrDiskWrite);
    base_->Close();
  }

 private:
  FaultEnv& env_;
  std::unique_ptr<ByteSink> base_;
  const char* location_;
};

}  // namespace

bool ParseFaultPlan(const std::string& operation, const std::string& n,
                    const std::string& location, const std::string& code,
                    FaultPlan& plan) {
  const std::pair<const char*, FaultOperation> names[] = {
      {"open", FaultOperation::kOpen},
      {"read", FaultOperation::kRead},
      {"write", FaultOperation::kWrite},
      {"close", FaultOperation::kClose},
      {"memory", FaultOperation::kMemory}};
  bool known = false;
  for (const auto& [name, value] : names) {
    if (operation == name) {
      plan.operation = value;
      known = true;
    }
  }
  // The fallback 0 lies outside 1..1000000, so the last line can tell a bad count by it.
  plan.n = ParseBoundedLong(n, 1, 1000000, 0);
  plan.location = location;
  // An empty text gives 0, which Count reads as the usual code of the operation; -1 marks a bad
  // text, and the plan is then refused.
  plan.code = code.empty() ? 0 : ParseBoundedLong(code, 1, 255, -1);
  return known && plan.n > 0 && plan.code >= 0;
}

// One counter serves all files of the run. With a plan of write, n 3 and location "WriteLog", two
// matching writes pass and the third fails with 101, or with the plan's own code. The test is for
// equality, so matching operations after it pass again.
void FaultEnv::Count(FaultOperation operation, const char* location, int usual_code) {
  if (operation != plan_.operation) return;
  if (!plan_.location.empty() && plan_.location != location) return;
  if (++seen_ == plan_.n) FailRun(plan_.code != 0 ? plan_.code : usual_code, location);
}

std::unique_ptr<ByteSource> FaultEnv::OpenForReading(const std::string& name,
                                                     const char* location) {
  Count(FaultOperation::kOpen, location, kErrFileNotFound);
  return std::make_unique<FaultSource>(*this, base_.OpenForReading(name, location),
                                       location);
}

std::unique_ptr<ByteSink> FaultEnv::CreateFile(const std::string& name,
                                               const char* location) {
  Count(FaultOperation::kOpen, location, kErrAccessDenied);
  return std::make_unique<FaultSink>(*this, base_.CreateFile(name, location), location);
}

void FaultEnv::ReserveMemory(std::size_t bytes, const char* location) {
  Count(FaultOperation::kMemory, location, kErrOutOfMemory);
  base_.ReserveMemory(bytes, location);
}

}  // namespace zmk
