// zmk: converts a Dravik contest logger's data file into ZMK.LOG.
// Tested end to end by tests/e2e.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/zmk/run.h"
#include "platform/disk_env.h"

int main(int argc, char** argv) {
  zmk::IgnoreFileSizeSignal();
  const char* root = std::getenv("ZMK_DRIVE_ROOT");
  zmk::DiskEnv env(root != nullptr && *root != '\0' ? root : "/");
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return zmk::RunProgram(env, args, STDOUT_FILENO);
}
