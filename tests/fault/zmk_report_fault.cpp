// zmk_report_fault: zmk-report with one planned failure, for the fault
// tests.
//
//   zmk_report_fault OPERATION N [LOCATION [CODE]] -- ARGS...
//
// runs zmk-report with ARGS in the current directory, the N-th OPERATION
// failing as for zmk_fault.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/disk_env.h"
#include "report/report_cli.h"
#include "testing/fault_env.h"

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
  if (!zmk::ParseFaultPlan(words[0], words[1], location, code, plan)) {
    std::fprintf(stderr, "zmk_report_fault: no such plan\n");
    return 64;
  }
  zmk::IgnoreFileSizeSignal();
  const char* root = std::getenv("ZMK_DRIVE_ROOT");
  zmk::DiskEnv disk(root != nullptr && *root != '\0' ? root : "/");
  zmk::FaultEnv env(disk, plan);
  // The report's own arguments, after a program name.
  std::vector<char*> args = {argv[0]};
  for (int i = static_cast<int>(dashes) + 2; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  return zmk::RunReport(env, static_cast<int>(args.size()) - 1, args.data(), stdout, stderr);
}
