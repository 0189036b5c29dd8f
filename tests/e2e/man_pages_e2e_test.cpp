// Every man page, as configured for installing, reads on a terminal of 80
// columns: man renders it at MANWIDTH=80 without a word on standard error,
// and no line of it is longer than 80 characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "zmk_runner.h"

namespace zmk_test {
namespace {

// Characters, not bytes: the page is rendered in UTF-8.
std::size_t Characters(const std::string& line) {
  std::size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ManPages, EveryLineFitsEightyColumns) {
  ASSERT_EQ(std::system("command -v man >/dev/null 2>&1"), 0)
      << "man is missing: install the Debian packages man-db and groff-base";
  for (const char* page : {"zmk.1", "zmk-report.1", "zmk.ini.5"}) {
    SCOPED_TRACE(page);
    TempDir dir;
    RunResult run = RunBinary(
        "/bin/sh", dir.path(),
        {"-c",
         "unset MAN_KEEP_FORMATTING MANROFFOPT; LANG=C.UTF-8 MANWIDTH=80 exec man -l \"$0\"",
         std::string(ZMK_MAN_DIR) + "/" + page});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::istringstream out(run.out);
    int lines = 0;
    for (std::string line; std::getline(out, line); ++lines) {
      EXPECT_LE(Characters(line), 80u) << "line " << lines + 1 << ": " << line;
    }
    EXPECT_GT(lines, 50);
  }
}

}  // namespace
}  // namespace zmk_test
