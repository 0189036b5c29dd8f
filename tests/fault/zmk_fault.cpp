// zmk_fault: the program with one planned failure, for the fault tests.
//
//   zmk_fault OPERATION N [LOCATION [CODE]] -- ARGS...
//
// runs zmk with ARGS in the current directory, the N-th OPERATION (open,
// read, write, close or memory) failing, counted at LOCATION only when one
// is given, with the DOS error number CODE (default: the usual one).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/zmk/run.h"
#include "platform/disk_env.h"
#include "testing/fault_env.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  std::size_t dashes = 0;
  while (dashes < words.size() && words[dashes] != "--") ++dashes;
  if (dashes < 2 || dashes > 4 || dashes == words.size()) {
    std::fprintf(stderr, "usage: zmk_fault OPERATION N [LOCATION [CODE]] -- ARGS...\n");
    return 64;
  }
  zmk::FaultPlan plan;
  std::string location = dashes > 2 ? words[2] : "";
  std::string code = dashes > 3 ? words[3] : "";
  if (!zmk::ParseFaultPlan(words[0], words[1], location, code, plan)) {
    std::fprintf(stderr, "zmk_fault: no such plan\n");
    return 64;
  }
  zmk::IgnoreFileSizeSignal();
  const char* root = std::getenv("ZMK_DRIVE_ROOT");
  zmk::DiskEnv disk(root != nullptr && *root != '\0' ? root : "/");
  zmk::FaultEnv env(disk, plan);
  std::vector<std::string> args(words.begin() + static_cast<long>(dashes) + 1,
                                words.end());
  return zmk::RunProgram(env, args, STDOUT_FILENO);
}
