// zmk-report: explains contest-logger data files the way zmk converts them.
// Tested end to end by tests/e2e.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include "app/zmk-report/cli.h"
#include "platform/disk_env.h"

namespace {

// Memory that one log's explaining frees is kept for the next log's: a page
// given back to the system and touched again costs a fault and its zeroing,
// which for many logs in one call came to a third of the time. Only blocks
// of 32 MiB and more (the cross-check's tables) are mapped on their own.
void KeepFreedMemory() {
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemory();
  zmk::IgnoreFileSizeSignal();
  const char* root = std::getenv("ZMK_DRIVE_ROOT");
  zmk::DiskEnv env(root != nullptr && *root != '\0' ? root : "/");
  zmk::ThreadStarter threads;
  return zmk::RunReport(env, threads, argc, argv, stdout, stderr);
}
