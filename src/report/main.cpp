// zmk-report: explains contest-logger data files the way zmk converts them.
#include <cstdio>
#include <cstdlib>

#include "platform/disk_env.h"
#include "report/report_cli.h"

int main(int argc, char** argv) {
  zmk::IgnoreFileSizeSignal();
  const char* root = std::getenv("ZMK_DRIVE_ROOT");
  zmk::DiskEnv env(root != nullptr && *root != '\0' ? root : "/");
  return zmk::RunReport(env, argc, argv, stdout, stderr);
}
