// zmk_report_fault: zmk-report with one planned failure, for the fault
// tests.
//
//   zmk_report_fault OPERATION N [LOCATION [CODE]] -- ARGS...
//
// runs zmk-report with ARGS in the current directory, the N-th OPERATION
// failing as for zmk_fault. One more fails what no Env sees, the threads:
// "threads N" starts N threads and refuses every start after them, as a
// limit on a user's processes does. Here the machine runs 4 threads at
// once, whatever it is.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/disk_env.h"
#include "report/report_cli.h"
#include "report/thread_starter.h"
#include "testing/fault_env.h"

namespace {

constexpr unsigned kPlannedMachineThreads = 4;

class PlannedThreads : public zmk::ThreadStarter {
 public:
  // `allowed`: the threads started before every start is refused (-1: no
  // limit).
  explicit PlannedThreads(int allowed) : allowed_(allowed) {}

  unsigned MachineThreads() const override { return kPlannedMachineThreads; }

 protected:
  bool Start(const std::function<void()>& work, std::thread& thread) override {
    const int number = ++started_;
    if (allowed_ >= 0 && number > allowed_) return false;
    return ThreadStarter::Start(work, thread);
  }

 private:
  const int allowed_;
  std::atomic<int> started_{0};
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  std::size_t dashes = 0;
  while (dashes < words.size() && words[dashes] != "--") ++dashes;
  if (dashes < 2 || dashes > 4 || dashes == words.size()) {
    std::fprintf(stderr, "usage: zmk_report_fault OPERATION N [LOCATION [CODE]] -- ARGS...\n");
    return 64;
  }
  zmk::FaultPlan plan;
  std::string location = dashes > 2 ? words[2] : "";
  std::string code = dashes > 3 ? words[3] : "";
  const bool threads = words[0] == "threads";
  const int n = std::atoi(words[1].c_str());
  if (threads ? dashes != 2 || n < 0
              : !zmk::ParseFaultPlan(words[0], words[1], location, code, plan)) {
    std::fprintf(stderr, "zmk_report_fault: no such plan\n");
    return 64;
  }
  zmk::IgnoreFileSizeSignal();
  const char* root = std::getenv("ZMK_DRIVE_ROOT");
  zmk::DiskEnv disk(root != nullptr && *root != '\0' ? root : "/");
  if (threads) plan.n = std::numeric_limits<int>::max();  // no file operation fails
  zmk::FaultEnv env(disk, plan);
  PlannedThreads starter(threads ? n : -1);
  // The report's own arguments, after a program name.
  std::vector<char*> args = {argv[0]};
  for (int i = static_cast<int>(dashes) + 2; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  return zmk::RunReport(env, starter, static_cast<int>(args.size()) - 1, args.data(), stdout,
                        stderr);
}
