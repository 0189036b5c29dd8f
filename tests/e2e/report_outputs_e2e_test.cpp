// Where zmk-report's outputs (--svg, --edi) go: standard output, devices,
// named pipes and the descriptors it was started with are written
// through; sockets, block devices, directories and the run's inputs
// (whatever name or link leads to them) are refused; two outputs of one
// place are a usage error; any other name is replaced whole, whatever its
// length, and a failure leaves nothing behind. Names are shown safely.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/contact_line.h"
#include "zmk_runner.h"

namespace zmk_test {
namespace {

namespace fs = std::filesystem;

std::string Example(const std::string& name) {
  std::ifstream in(fs::path(ZMK_EXAMPLES) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The example's data file and layout in a directory of their own.
struct ExampleDir {
  TempDir dir;
  ExampleDir() {
    dir.Write("LOG.DAT", Example("LOG.DAT"));
    dir.Write("ZMK.INI", Example("ZMK.INI"));
  }
  std::string path(const std::string& name) const { return dir.path() + "/" + name; }
  RunResult Report(const std::vector<std::string>& args, RunOptions options = {}) const {
    options.drive_root = dir.path() + "/root";
    return RunBinary(ZMK_REPORT_BINARY, dir.path(), args, options);
  }
};

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool IsLink(const std::string& path) {
  return fs::is_symlink(fs::symlink_status(path));
}

// The names in `dir` that begin with a dot: temporary files left behind.
std::vector<std::string> Hidden(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name[0] == '.') names.push_back(name);
  }
  return names;
}

// 1999 contacts that all count: an export larger than a pipe holds, and a
// short report.
std::string BigLog() {
  std::string data =
      "[Dravik Data]\r\nOWNCALL=Q9ABC\r\nOWNWWL=JO62QM\r\nMAXQSOPOINTS=99\r\n[QSORecords]\r\n";
  for (int i = 1; i <= 1999; ++i) {
    data += zmk::Contact("Q" + std::to_string(i) + "AA", "JO62QM") + "\r\n";
  }
  return data;
}

const char kExport[] = "[REG1TEST;1]\r\n";
const char kReport[] = "== LOG.DAT ==\n";

TEST(ReportOutputs, StandardOutputAndDescriptorsAreWrittenThrough) {
  ExampleDir e;
  for (const char* name : {"-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    SCOPED_TRACE(name);
    RunResult run = e.Report({"--edi", name, "LOG.DAT"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(StartsWith(run.out, kExport));  // the export alone
    EXPECT_EQ(run.out.find(kReport), std::string::npos);
    EXPECT_EQ(run.err, "");
  }
  EXPECT_TRUE(IsLink("/dev/stdout"));

  RunResult to_err = e.Report({"--edi", "/dev/stderr", "LOG.DAT"});
  EXPECT_EQ(to_err.status, 0);
  EXPECT_TRUE(StartsWith(to_err.err, kExport));
  EXPECT_TRUE(StartsWith(to_err.out, kReport));

  // A descriptor it was started with: written through, when it is not one
  // of the files read.
  RunOptions with_3;
  with_3.descriptors = {{3, e.path("three.txt")}};
  RunResult to_3 = e.Report({"--edi", "/dev/fd/3", "LOG.DAT"}, with_3);
  EXPECT_EQ(to_3.status, 0);
  EXPECT_TRUE(StartsWith(e.dir.Read("three.txt"), kExport));
  with_3.descriptors = {{3, e.path("LOG.DAT")}};
  RunResult onto_input = e.Report({"--edi", "/dev/fd/3", "LOG.DAT"}, with_3);
  EXPECT_EQ(onto_input.status, 1);
  EXPECT_EQ(onto_input.err,
            "zmk-report: /dev/fd/3: cannot be written: it is one of the files read\n");
  EXPECT_EQ(e.dir.Read("LOG.DAT"), Example("LOG.DAT"));
}

TEST(ReportOutputs, DevicesAndNamedPipesAreWrittenThroughNeverReplaced) {
  ExampleDir e;
  RunResult null = e.Report({"--svg", "/dev/null", "LOG.DAT"});
  EXPECT_EQ(null.status, 0);
  EXPECT_TRUE(StartsWith(null.out, kReport));
  struct stat info;
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));

  // A named pipe with a reader, also through a link: the reader gets the
  // export, the pipe and the link stay.
  ASSERT_EQ(mkfifo(e.path("pipe").c_str(), 0600), 0);
  fs::create_symlink("pipe", e.path("pipe.lnk"));
  for (const char* name : {"pipe", "pipe.lnk"}) {
    SCOPED_TRACE(name);
    int reader = open(e.path("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    RunOptions options;
    options.drive_root = e.dir.path() + "/root";
    StartedRun started(ZMK_REPORT_BINARY, e.dir.path(), {"--edi", name, "LOG.DAT"},
                       options);
    std::string got;
    char buffer[4096];
    for (;;) {
      pollfd wait = {reader, POLLIN, 0};
      if (poll(&wait, 1, 10000) <= 0) break;
      ssize_t n = read(reader, buffer, sizeof buffer);
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
      if (n == 0) break;  // the writer closed it
    }
    close(reader);
    RunResult run = started.Wait();
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(StartsWith(got, kExport));
    ASSERT_EQ(::lstat(e.path("pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
  }
  EXPECT_TRUE(IsLink(e.path("pipe.lnk")));

  // No reader: an error at once, never a wait.
  RunOptions quick;
  quick.timeout_seconds = 10;
  RunResult no_reader = e.Report({"--edi", "pipe", "LOG.DAT"}, quick);
  EXPECT_FALSE(no_reader.timed_out);
  EXPECT_EQ(no_reader.status, 1);
  EXPECT_EQ(no_reader.err,
            "zmk-report: pipe: cannot be written: no program is reading the named pipe\n");
}

TEST(ReportOutputs, AReaderThatGoesAway) {
  ExampleDir e;
  e.dir.Write("BIG.DAT", BigLog());
  ASSERT_EQ(mkfifo(e.path("pipe").c_str(), 0600), 0);
  int reader = open(e.path("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  RunOptions options;
  options.drive_root = e.dir.path() + "/root";
  StartedRun started(ZMK_REPORT_BINARY, e.dir.path(), {"--edi", "pipe", "BIG.DAT"},
                     options);
  pollfd wait = {reader, POLLIN, 0};
  ASSERT_EQ(poll(&wait, 1, 10000), 1);
  char byte;
  ASSERT_EQ(read(reader, &byte, 1), 1);
  close(reader);
  RunResult run = started.Wait();
  EXPECT_EQ(run.signal, 0);  // not killed by SIGPIPE
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "zmk-report: pipe: cannot be written: the program reading it went away "
            "(broken pipe)\n");
}

TEST(ReportOutputs, SocketsAndBlockDevicesAreRefused) {
  ExampleDir e;
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::string sock_path = e.path("sock");
  ASSERT_LT(sock_path.size(), sizeof address.sun_path);
  std::copy(sock_path.begin(), sock_path.end(), address.sun_path);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  RunResult to_socket = e.Report({"--svg", "sock", "LOG.DAT"});
  EXPECT_EQ(to_socket.status, 1);
  EXPECT_EQ(to_socket.err, "zmk-report: sock: cannot be written: it is a socket\n");
  close(sock);

  // A block device of a number no driver has: harmless even if opened.
  std::string block = e.path("block");
  if (geteuid() != 0) {
    for (const auto& entry : fs::directory_iterator("/dev")) {
      if (entry.is_block_file()) {
        block = entry.path().string();
        break;
      }
    }
  } else {
    ASSERT_EQ(mknod(block.c_str(), S_IFBLK | 0600, makedev(240, 0)), 0);
  }
  RunResult to_block = e.Report({"--svg", block, "LOG.DAT"});
  EXPECT_EQ(to_block.status, 1);
  EXPECT_EQ(to_block.err,
            "zmk-report: " + block + ": cannot be written: it is a block device\n");
}

TEST(ReportOutputs, AnInputReachedThroughALinkIsRefused) {
  ExampleDir e;
  e.dir.Write("shared/LAYOUT.INI", Example("ZMK.INI"));
  e.dir.Write("shared/cty.csv", "Q1,Test Land,1,EU,14,28,51.0,-10.0,-1.0,Q;\n");
  e.dir.Write("shared/DVLIM.VOE", std::string("\x03LIM\0\0\0\0\x02" "AB\0\0\0\0\x01", 16));
  fs::create_directories(e.path("root/DATABASE"));
  fs::create_symlink("LOG.DAT", e.path("D.DAT"));
  fs::create_symlink("../../shared/DVLIM.VOE", e.path("root/DATABASE/DVLIM.VOE"));
  fs::create_symlink("shared/LAYOUT.INI", e.path("L.INI"));
  fs::create_symlink("shared/cty.csv", e.path("cty.lnk"));
  e.dir.Write("DB.DAT", "[Dravik Data]\r\nOPTIONALEXCHANGETYPE=LIM\r\nBand=C\r\n"
                        "[QSORecords]\r\n" + zmk::Contact("Q1AA", "JO62QM", "AB") + "\r\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string refused;
  };
  const Case cases[] = {
      {"the data file", {"--svg", "D.DAT", "D.DAT"}, "D.DAT"},
      {"the data file, as an export", {"--edi", "D.DAT", "D.DAT"}, "D.DAT"},
      {"the layout file", {"--layout", "L.INI", "--svg", "L.INI", "LOG.DAT"}, "L.INI"},
      {"the database", {"--edi", "root/DATABASE/DVLIM.VOE", "DB.DAT"},
       "root/DATABASE/DVLIM.VOE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult run = e.Report(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "zmk-report: " + c.refused + ": cannot be written: it is one of the files read\n");
    EXPECT_TRUE(IsLink(e.path(c.refused)));
  }
  // ZMK.INI a link to a shared layout that names the country list through
  // a link.
  fs::remove(e.path("ZMK.INI"));
  e.dir.Write("shared/LAYOUT.INI", Example("ZMK.INI") + "COUNTRYFILE=cty.lnk\r\n");
  fs::create_symlink("shared/LAYOUT.INI", e.path("ZMK.INI"));
  for (const char* name : {"ZMK.INI", "cty.lnk"}) {
    SCOPED_TRACE(name);
    RunResult run = e.Report({"--svg", name, "LOG.DAT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("zmk-report: ") + name +
                           ": cannot be written: it is one of the files read\n");
    EXPECT_TRUE(IsLink(e.path(name)));
  }
  EXPECT_EQ(e.dir.Read("shared/cty.csv"), "Q1,Test Land,1,EU,14,28,51.0,-10.0,-1.0,Q;\n");
  // A link to an input that the run opened by another name is replaced;
  // the input is not touched.
  fs::create_symlink("LOG.DAT", e.path("OTHER.LNK"));
  RunResult other = e.Report({"--svg", "OTHER.LNK", "LOG.DAT"});
  EXPECT_EQ(other.status, 0);
  EXPECT_FALSE(IsLink(e.path("OTHER.LNK")));
  EXPECT_EQ(e.dir.Read("LOG.DAT"), Example("LOG.DAT"));
  // zmk reads the data file through its link as before.
  RunResult zmk = RunZmk(e.dir.path(), {"D.DAT"}, e.dir.path() + "/root");
  EXPECT_EQ(zmk.out, Lines({kBanner}));
}

TEST(ReportOutputs, TwoOutputsOfOnePlaceAreAUsageError) {
  ExampleDir e;
  e.dir.Write("X", "an earlier file");
  fs::create_hard_link(e.path("X"), e.path("Y"));
  const std::vector<std::string> cases[] = {
      {"--svg", "X", "--edi", "X", "LOG.DAT"},
      {"--svg", "X", "--edi", "./X", "LOG.DAT"},
      {"--svg", "X", "--edi", "Y", "LOG.DAT"},
      {"--svg", "NEW", "--edi", "./NEW", "LOG.DAT"},
      {"--svg", "-", "--edi", "-", "LOG.DAT"},
      {"--svg", "-", "--edi", "/dev/stdout", "LOG.DAT"},
      {"--json", "--svg", "-", "LOG.DAT"},
      {"--svg", "a.svg", "--svg", "b.svg", "LOG.DAT"},
      {"--edi", "a.edi", "--edi", "b.edi", "LOG.DAT"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[1] + " " + args[2] + " " + args[3]);
    RunResult run = e.Report(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(e.dir.Read("X"), "an earlier file");
  for (const char* name : {"NEW", "a.svg", "b.svg", "a.edi", "b.edi"}) {
    EXPECT_FALSE(e.dir.Exists(name)) << name;
  }
}

// A limit below the size of the map and of the export (that of the
// report's own output is larger).
TEST(ReportOutputs, AFileSizeLimitIsAFailureAndLeavesNothing) {
  ExampleDir e;
  e.dir.Write("BIG.DAT", BigLog());
  RunOptions limited;
  limited.file_size_limit = 8192;
  const std::vector<std::string> cases[] = {{"--svg", "OUT", "LOG.DAT"},
                                            {"--edi", "OUT", "BIG.DAT"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0]);
    RunResult run = e.Report(args, limited);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "zmk-report: OUT: cannot be written: the file would exceed the file-size "
              "limit (ulimit -f)\n");
    EXPECT_FALSE(e.dir.Exists("OUT"));
    EXPECT_EQ(Hidden(e.dir.path()), std::vector<std::string>());
  }
}

TEST(ReportOutputs, NamesOfAnyLength) {
  ExampleDir e;
  for (std::size_t length : {248, 250, 255}) {
    SCOPED_TRACE(length);
    std::string name(length, 'm');
    RunResult run = e.Report({"--svg", name, "LOG.DAT"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(e.dir.Exists(name));
  }
  std::string too_long(256, 'm');
  RunResult run = e.Report({"--svg", too_long, "LOG.DAT"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "zmk-report: " + too_long + ": cannot be written: the name is too long\n");
  EXPECT_EQ(Hidden(e.dir.path()), std::vector<std::string>());
}

// A control character of a name, or a byte that is no UTF-8, never reaches
// the terminal as it is.
TEST(ReportOutputs, NamesAreShownSafely) {
  ExampleDir e;
  const std::string c1 = "LOG\xc2\x9b.DAT";  // U+009B, the control CSI
  const std::string lone = "LOG\x9b.DAT";    // the byte alone: no UTF-8
  e.dir.Write(c1, Example("LOG.DAT"));
  e.dir.Write(lone, Example("LOG.DAT"));
  RunResult text = e.Report({c1, lone, "caf\xc3\xa9.DAT"});
  EXPECT_NE(text.out.find("== LOG\\xc2\\x9b.DAT ==\n"), std::string::npos);
  EXPECT_NE(text.out.find("== LOG\\x9b.DAT ==\n"), std::string::npos);
  EXPECT_EQ(text.err, "zmk-report: caf\xc3\xa9.DAT: not found (zmk prints \"  File not "
                      "found\")\n");
  RunResult json = e.Report({"--json", c1, lone});
  EXPECT_NE(json.out.find("\"file\":\"LOG\\u009b.DAT\""), std::string::npos);
  EXPECT_NE(json.out.find("\"file\":\"LOG\\\\x9b.DAT\""), std::string::npos);
  for (const std::string& line : {json.out.substr(0, json.out.find('\n'))}) {
    EXPECT_EQ(nlohmann::json::parse(line)["file"], c1);
  }
  // A country list named with a control character.
  e.dir.Write("ZMK.INI", Example("ZMK.INI") + "COUNTRYFILE=cty\xc2\x9b.csv\r\n");
  RunResult list = e.Report({"LOG.DAT"});
  EXPECT_EQ(list.status, 1);
  EXPECT_NE(list.err.find("the country list cty\\xc2\\x9b.csv is not there"),
            std::string::npos);
  EXPECT_EQ(list.err.find("\xc2\x9b"), std::string::npos);
}

// Files of the system that give more than their size says are read no
// further than zmk reads them.
TEST(ReportOutputs, FilesOfTheSystemEndAtOnce) {
  ExampleDir e;
  RunOptions quick;
  quick.timeout_seconds = 10;
  RunResult run = e.Report({"/proc/self/pagemap"}, quick);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("zmk prints \"No QSOs in file\""), std::string::npos);
}

}  // namespace
}  // namespace zmk_test
