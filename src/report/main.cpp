// zmk-report: explains contest-logger data files the way zmk converts them.
#include <cstdio>
#include <cstdlib>

#include "report/report_cli.h"

int main(int argc, char** argv) {
  const char* root = std::getenv("ZMK_DRIVE_ROOT");
  return zmk::RunReport(argc, argv, root != nullptr && *root != '\0' ? root : "/", stdout,
                        stderr);
}
