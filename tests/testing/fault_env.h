// An Env for tests that passes everything on to another Env but makes one
// operation fail: the n-th open, read, write, close, rename, flush (of a
// file, a file system or a directory, with EIO) or memory reservation,
// counted over the whole run or only at one location (a flush of a file
// system or a directory counts at "FlushFileSystem" and "FlushDirectory"). The
// failure ends the run as a real one would, with a RunError. Two plans
// stand for what the disk, not the program, may do: "short" makes the n-th
// write take only half its bytes and the write after it fail, and "fifo"
// puts a named pipe in the place of the file that the n-th open reads (the
// file itself is kept as NAME.orig). "signal" makes the process send itself
// a signal (CODE, by default SIGTERM) at the n-th write, as a user's kill
// would arrive in the middle of writing a file.
#ifndef ZMK_TESTING_FAULT_ENV_H_
#define ZMK_TESTING_FAULT_ENV_H_

#include <string>

#include "platform/env.h"

namespace zmk {

enum class FaultOperation {
  kOpen,
  kRead,
  kWrite,
  kShortWrite,
  kClose,
  kRename,
  kFlush,
  kMemory,
  kFifo,
  kSignal
};

struct FaultPlan {
  FaultOperation operation = FaultOperation::kOpen;
  int n = 1;             // the n-th such operation fails
  std::string location;  // empty: count at every location
  int code = 0;          // DOS error number (signal number); 0: the usual one
};

// Reads a plan from its words: "open", "read", "write", "short", "close",
// "rename", "flush", "memory", "fifo" or "signal", then n, then optionally the location and
// the error number. False when the words make no plan.
bool ParseFaultPlan(const std::string& operation, const std::string& n,
                    const std::string& location, const std::string& code,
                    FaultPlan& plan);

class FaultEnv : public Env {
 public:
  FaultEnv(Env& base, FaultPlan plan) : base_(base), plan_(std::move(plan)) {}

  bool CanOpenForReading(const std::string& name) override {
    return base_.CanOpenForReading(name);
  }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& name,
                                             const char* location) override;
  std::unique_ptr<ByteSource> OpenToLookAt(const std::string& name,
                                           const char* location) override;
  void NameInput(const std::string& name) override { base_.NameInput(name); }
  void ForgetInputs() override { base_.ForgetInputs(); }
  std::unique_ptr<ByteSink> ReplaceFile(const std::string& name,
                                        const char* location) override;
  int ReplaceRefusal(const std::string& name) override { return base_.ReplaceRefusal(name); }
  OutputTarget LookAtOutput(const std::string& name) override {
    return base_.LookAtOutput(name);
  }
  std::unique_ptr<ByteSink> OpenOutput(const std::string& name,
                                       const char* location) override;
  void ReserveMemory(std::size_t bytes, const char* location) override;
  bool ListDirectory(const std::string& name, std::vector<std::string>& names) override {
    return base_.ListDirectory(name, names);
  }
  std::int64_t ModificationTime(const std::string& name) override {
    return base_.ModificationTime(name);
  }
  bool IdentifyFile(const std::string& name, FileId& id) override {
    return base_.IdentifyFile(name, id);
  }
  bool MakeDirectory(const std::string& name, int& error) override {
    return base_.MakeDirectory(name, error);
  }
  bool FlushFileSystem(const std::string& dir, int& error) override;
  bool FlushDirectory(const std::string& dir, int& error) override;
  EntryKind KindOfEntry(const std::string& name) override { return base_.KindOfEntry(name); }
  bool RemoveEntry(const std::string& name, int& error) override {
    return base_.RemoveEntry(name, error);
  }
  bool MakeTree(const std::string& name, std::string& made, int& error) override {
    return base_.MakeTree(name, made, error);
  }
  bool MakeTreeDirectory(const std::string& name, int& error) override {
    return base_.MakeTreeDirectory(name, error);
  }
  // A new file of a tree counts as an open; its writes as writes.
  std::unique_ptr<ByteSink> NewTreeFile(const std::string& name, int& error,
                                        const char* location) override;
  // Putting a tree in place counts as a rename.
  bool PutTreeInPlace(const std::string& made, const std::string& name, std::string& earlier,
                      int& error) override;

  // Fails the run when this operation is the one planned to fail, with the
  // planned error number or else `usual_code`, and `system_error`.
  void Count(FaultOperation operation, const char* location, int usual_code,
             int system_error = 0);
  // Counts a write: gives true when it is to be short, fails the run when
  // it is the planned failing write.
  bool CountWrite(const char* location);

 private:
  // True when this operation, at this location, is the planned one.
  bool IsPlanned(FaultOperation operation, const char* location, int offset = 0);
  [[noreturn]] void Fail(const char* location, int usual_code, int system_error = 0);

  Env& base_;
  FaultPlan plan_;
  int seen_ = 0;
};

}  // namespace zmk

#endif  // ZMK_TESTING_FAULT_ENV_H_
