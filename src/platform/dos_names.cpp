#include "platform/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"

namespace zmk {

namespace {

bool PathExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The name in `dir` that equals `component` without regard to case, the
// least in byte order when there are several; empty when there is none.
std::string FindIgnoringCase(const std::string& dir, const std::string& component,
                             const DirectoryReader& read) {
  std::vector<std::string> names;
  std::string best;
  if (!read(dir.empty() ? "." : dir, names)) return best;
  for (const std::string& candidate : names) {
    if (SameIgnoringCase(candidate, component) && (best.empty() || candidate < best)) {
      best = candidate;
    }
  }
  return best;
}

std::vector<std::string> SplitComponents(const std::string& name, std::size_t start) {
  std::vector<std::string> components;
  std::string current;
  for (std::size_t i = start; i < name.size(); ++i) {
    if (IsSeparator(name[i])) {
      if (!current.empty()) components.push_back(current);
      current.clear();
    } else {
      current.push_back(name[i]);
    }
  }
  if (!current.empty()) components.push_back(current);
  return components;
}

bool HasDriveLetter(const std::string& name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

bool ReadDirectoryNames(const std::string& path, std::vector<std::string>& names) {
  std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(path.c_str()), closedir);
  if (!handle) return false;
  names.clear();
  while (const dirent* entry = readdir(handle.get())) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return true;
}

std::string MapDosName(const std::string& name, const std::string& drive_root,
                       const DirectoryReader& read) {
  if (name.empty() || PathExists(name)) return name;

  std::size_t start = 0;
  std::string path;  // empty: the current directory
  if (HasDriveLetter(name)) start = 2;
  // "\X", "C:\X" and "C:/X" start at the drive's root; "/X" is a path of
  // this system and starts at its root.
  bool rooted = start < name.size() && IsSeparator(name[start]);
  if (rooted && (start > 0 || name[0] == '\\')) {
    path = drive_root.empty() ? "/" : drive_root;
  } else if (rooted) {
    path = "/";
  }

  bool matching = true;  // false once a component matched nothing
  for (const std::string& component : SplitComponents(name, start)) {
    std::string candidate = Join(path, component);
    if (matching && !PathExists(candidate)) {
      std::string found = FindIgnoringCase(path, component, read);
      if (found.empty()) {
        matching = false;
      } else {
        candidate = Join(path, found);
      }
    }
    path = candidate;
  }
  return path.empty() ? name : path;
}

}  // namespace zmk
