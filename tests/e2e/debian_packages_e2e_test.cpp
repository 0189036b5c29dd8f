// tools/debian-packages, the step of make test and make package that sees
// to the Debian packages: run with stand-ins for dpkg-query, id and
// apt-get that say what is installed, who runs it and whether apt-get
// succeeds, and log what apt-get was asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zmk_runner.h"

namespace zmk_test {
namespace {

const std::string kSource = ZMK_SOURCE_DIR;

// dpkg-query -W -f=FORMAT PACKAGE: installed when PACKAGE is in $INSTALLED.
const char kDpkgQuery[] =
    "#!/bin/sh\n"
    "case \" $INSTALLED \" in *\" $3 \"*) echo 'install ok installed' ;; *) exit 1 ;; esac\n";
const char kId[] = "#!/bin/sh\necho \"$USER_ID\"\n";
// apt-get: logs its arguments; an install fails while $FAILS says so:
// "before-update" until apt-get update has run, "always" every time.
const char kAptGet[] =
    "#!/bin/sh\n"
    "echo \"$*\" >>\"$STUBS/apt-get.log\"\n"
    "[ \"$1\" = update ] && touch \"$STUBS/updated\"\n"
    "[ \"$1\" = install ] || exit 0\n"
    "case \"$FAILS\" in\n"
    "  always) exit 100 ;;\n"
    "  before-update) [ -e \"$STUBS/updated\" ] || exit 100 ;;\n"
    "esac\n";

TEST(DebianPackages, ListsInstallsOrNamesWhatIsMissing) {
  struct Case {
    const char* what;
    const char* installed;
    const char* user_id;
    const char* fails;
    int status;
    std::vector<std::string> out;      // lines expected in what it prints
    std::string apt_get;               // the log of the apt-get calls
  };
  const Case cases[] = {
      {"all there", "make jq man-db", "1000", "", 0, {}, ""},
      {"two missing, not root", "make", "1000", "", 1,
       {"make test needs the Debian packages jq man-db",
        "Install them as root, then run make test again:", "  apt-get install jq man-db"},
       ""},
      {"two missing, as root", "make", "0", "", 0,
       {"make test needs the Debian packages jq man-db", "Installing them with apt-get"},
       "install -y -q jq man-db\n"},
      {"as root, with stale package lists", "make", "0", "before-update", 0,
       {"make test needs the Debian packages jq man-db"},
       "install -y -q jq man-db\nupdate -q\ninstall -y -q jq man-db\n"},
      {"as root, apt-get fails", "jq", "0", "always", 1,
       {"make test could not install make man-db: apt-get failed (see above)"},
       "install -y -q make man-db\nupdate -q\ninstall -y -q make man-db\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("bin/dpkg-query", kDpkgQuery);
    dir.Write("bin/id", kId);
    dir.Write("bin/apt-get", kAptGet);
    std::string bin = dir.path() + "/bin";
    ASSERT_EQ(RunBinary("/bin/chmod", dir.path(), {"+x", "bin/dpkg-query", "bin/id",
                                                     "bin/apt-get"})
                  .status,
              0);
    std::string command = "PATH='" + bin + "':$PATH STUBS='";
    command += bin + "' INSTALLED='" + c.installed + "' USER_ID=" + c.user_id;
    command += std::string(" FAILS=") + c.fails + " '" + kSource;
    command += "/tools/debian-packages' test make jq man-db";
    RunResult run = RunBinary("/bin/sh", dir.path(), {"-c", command});
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    if (c.out.empty()) {
      EXPECT_EQ(run.out, "");
    }
    for (const std::string& line : c.out) {
      EXPECT_NE(("\n" + run.out).find("\n" + line + "\n"), std::string::npos)
          << "not printed: " << line << "\nprinted:\n"
          << run.out;
    }
    EXPECT_EQ(dir.Read("bin/apt-get.log"), c.apt_get);
  }
}

}  // namespace
}  // namespace zmk_test
