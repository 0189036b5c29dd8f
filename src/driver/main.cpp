// zmk: converts a Dravik contest logger's data file into ZMK.LOG.
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "driver/run.h"
#include "platform/console.h"
#include "platform/disk_env.h"
#include "platform/limits.h"
#include "platform/run_error.h"

int main(int argc, char** argv) {
  zmk::Console console;
  int status = 0;
  try {
    const char* root = std::getenv("ZMK_DRIVE_ROOT");
    // An unset and an empty ZMK_DRIVE_ROOT both fall back to "/".
    zmk::DiskEnv env(root != nullptr && *root != '\0' ? root : "/");
    // With argc at 0 both ends are argv, which gives an empty range; otherwise the program name is
    // skipped.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0),
                                  argv + (argc > 0 ? argc : 0));
    status = zmk::RunConversion(env, console, args);
  } catch (const zmk::RunError& error) {
    console.WriteLine(zmk::RunErrorLine(error));
    status = error.code;
  } catch (const std::bad_alloc&) {
    console.WriteLine(zmk::RunErrorLine({zmk::kErrOutOfMemory, "main"}));
    status = zmk::kErrOutOfMemory;
  }
  // Flushing comes after the handlers, so an error line written in one of them goes out with the
  // lines before it.
  console.Flush(STDOUT_FILENO);
  return status;
}
