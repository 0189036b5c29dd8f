/*
 * Starts a program in a child process with a prepared environment and collects its output and the
 * way it ended. The StartedRun constructor forks: the parent returns at once, while the child sets
 * up descriptors, directory, limits, signals and user before it executes the binary. Wait then
 * polls for the end, kills a run that takes too long, and reads the output back from the files in
 * capture_. RunBinary and RunZmk do both steps in one call.
 */
#include "zmk_runner.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zmk_test {

namespace fs = std::filesystem;

const char* const kBanner = "  Dravik to log conversion program, version 1,22";

unsigned OtherUser() {
  constexpr unsigned kNobody = 65534;
  return geteuid() == 0 ? kNobody : geteuid();
}

RunResult RunZmk(const std::string& cwd, const std::vector<std::string>& args,
                 const std::string& drive_root) {
  RunOptions options;
  options.drive_root = drive_root;
  return RunBinary(ZMK_BINARY, cwd, args, options);
}

RunResult RunBinary(const std::string& binary, const std::string& cwd,
                    const std::vector<std::string>& args, const RunOptions& options) {
  // The temporary StartedRun lives to the end of this statement, so its capture directory is still
  // there when Wait reads it.
  return StartedRun(binary, cwd, args, options).Wait();
}

StartedRun::StartedRun(const std::string& binary, const std::string& cwd,
                       const std::vector<std::string>& args, const RunOptions& options)
    : timeout_seconds_(options.timeout_seconds) {
  std::string out_path = capture_.path() + "/out";
  std::string err_path = capture_.path() + "/err";
  pid_ = fork();
  if (pid_ != 0) return;
  // Opened before the change of user: the descriptors stay usable afterwards, although mode 0600
  // would keep the other user from opening the files.
  int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int in = open("/dev/null", O_RDONLY);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  // Setup failures leave with 124 to 127, which show up as the run's status. _exit skips the exit
  // handlers and buffered output inherited from the test process. A relative binary path is
  // resolved from cwd after this point.
  if (chdir(cwd.c_str()) != 0) _exit(127);
  if (options.drive_root.empty()) {
    // Keeps a value from the tests' own environment out of the run.
    unsetenv("ZMK_DRIVE_ROOT");
  } else {
    setenv("ZMK_DRIVE_ROOT", options.drive_root.c_str(), 1);
  }
  if (options.file_size_limit >= 0) {
    struct rlimit limit;
    // The limit holds for every regular file the child writes, the captured output included.
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(options.file_size_limit);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  struct rlimit no_core = {0, 0};  // a signal that dumps core leaves no file behind
  setrlimit(RLIMIT_CORE, &no_core);
  for (const auto& [fd, path] : options.descriptors) {
    int opened = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (opened < 0 || dup2(opened, fd) < 0) _exit(125);
    // When open already returned the wanted number, dup2 does nothing and closing would lose the
    // descriptor.
    if (opened != fd) close(opened);
  }
  // Ignored signals stay ignored across execv, whereas handlers would be reset.
  for (int signal : options.ignored_signals) std::signal(signal, SIG_IGN);
  if (options.as_other_user && geteuid() == 0) {
    // The user changes last, since dropping root first would take away the right to change the
    // groups.
    if (setgroups(0, nullptr) != 0 || setgid(OtherUser()) != 0 || setuid(OtherUser()) != 0)
      _exit(124);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(binary.c_str(), argv.data());
  _exit(127);
}

RunResult StartedRun::Wait() {
  RunResult result;
  int wstatus = 0;
  // The time counts from the call of Wait, not from the start of the run.
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds_);
  while (waitpid(pid_, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      // Reaps the killed child, so that it has ended before its output is read.
      waitpid(pid_, &wstatus, 0);
      result.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Exit code 3 gives status 3 and signal 0; death by SIGTERM gives -1 and 15; a timeout gives -1
  // and 0, although SIGKILL ended it.
  result.status = !result.timed_out && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.signal = !result.timed_out && WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  result.out = capture_.Read("out");
  result.err = capture_.Read("err");
  return result;
}

std::string Fixture(const std::string& name) {
  std::ifstream in(fs::path(ZMK_FIXTURES) / name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace zmk_test
