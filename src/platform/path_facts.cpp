#include "platform/path_facts.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace zmk {

namespace {

// As many links as the system itself follows in one lookup.
constexpr int kMaxLinks = 40;

std::string WithoutTrailingSlashes(const std::string& path) {
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  return path.substr(0, end);
}

bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The directory `dir` with every link in it resolved; empty when it cannot be.
std::string Resolved(const std::string& dir) {
  std::unique_ptr<char, void (*)(void*)> real(::realpath(dir.c_str(), nullptr), std::free);
  return real ? std::string(real.get()) : std::string();
}

// True when `dir`, resolved, is the descriptor directory of this process:
// /proc/<pid>/fd, or /proc/<pid>/task/<tid>/fd.
bool IsOwnDescriptorDirectory(const std::string& dir) {
  std::string own = "/proc/" + std::to_string(::getpid());
  std::string real = Resolved(dir);
  if (real == own + "/fd") return true;
  std::string task = own + "/task/";
  if (real.compare(0, task.size(), task) != 0 || real.size() < task.size() + 4) return false;
  std::string rest = real.substr(task.size());
  std::size_t slash = rest.find('/');
  return slash != std::string::npos && AllDigits(rest.substr(0, slash)) &&
         rest.substr(slash) == "/fd";
}

// Walks `path` and the links it leads through; `visit(name, info)` sees
// each name that exists and gives false to stop the walk there.
template <typename Visit>
void WalkLinks(const std::string& path, Visit visit) {
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0) return;
    if (!visit(current, info) || !S_ISLNK(info.st_mode)) return;
    char target[PATH_MAX];
    ssize_t n = ::readlink(current.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) return;
    std::string next(target, static_cast<std::size_t>(n));
    if (next[0] != '/') next = DirectoryOf(current).append("/").append(next);
    current = std::move(next);
  }
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  std::string trimmed = WithoutTrailingSlashes(path);
  std::size_t slash = trimmed.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return trimmed.substr(0, slash);
}

std::string LastComponent(const std::string& path) {
  std::string trimmed = WithoutTrailingSlashes(path);
  std::size_t slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::vector<FileId> LinkEntries(const std::string& path) {
  std::vector<FileId> entries;
  WalkLinks(path, [&](const std::string&, const struct stat& info) {
    entries.push_back(IdOf(info));
    return true;
  });
  return entries;
}

int DescriptorNamedBy(const std::string& path) {
  int descriptor = -1;
  WalkLinks(path, [&](const std::string& name, const struct stat& info) {
    // A descriptor's entry is a link, and what it leads to is not followed.
    if (S_ISLNK(info.st_mode) && AllDigits(LastComponent(name)) &&
        IsOwnDescriptorDirectory(DirectoryOf(name))) {
      descriptor = std::atoi(LastComponent(name).c_str());
      return false;
    }
    return true;
  });
  return descriptor;
}

}  // namespace zmk
