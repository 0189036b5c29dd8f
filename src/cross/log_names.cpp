/*
 * Splits each path into parts and groups the paths by their last part, so that only files of one
 * base name are compared. Within a group, each name grows leftward by one part until no other path
 * ends the same way or its own parts run out.
 */
#include "cross/log_names.h"

#include <cstddef>
#include <map>

namespace zmk {

namespace {

// The parts of `path` between its "/", none empty and none ".".
std::vector<std::string> PartsOf(const std::string& path) {
  std::vector<std::string> parts;
  for (std::size_t at = 0; at <= path.size();) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(at, end - at);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    // Stepping past the end of the path ends the loop, also for an empty path.
    at = end + 1;
  }
  return parts;
}

// Whether the last `count` parts of `a` and `b` (all of one that has
// fewer) are alike.
bool EndAlike(const std::vector<std::string>& a, const std::vector<std::string>& b,
              std::size_t count) {
  std::size_t n = 0;
  for (; n < count && n < a.size() && n < b.size(); ++n) {
    if (a[a.size() - 1 - n] != b[b.size() - 1 - n]) return false;
  }
  // When one path runs out before count, the two are alike only if both ran out together:
  // "x/log.edi" and "a/x/log.edi" are alike at 2 parts, apart at 3.
  return n == count || a.size() == b.size();
}

std::string LastParts(const std::vector<std::string>& parts, std::size_t count) {
  std::string name;
  for (std::size_t n = parts.size() - count; n < parts.size(); ++n) {
    name += (name.empty() ? "" : "/") + parts[n];
  }
  return name;
}

}  // namespace

std::vector<std::string> DistinctLogNames(const std::vector<std::string>& paths) {
  std::vector<std::vector<std::string>> parts;
  std::map<std::string, std::vector<std::size_t>> by_base;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    parts.push_back(PartsOf(paths[i]));
    by_base[parts[i].empty() ? std::string() : parts[i].back()].push_back(i);
  }
  std::vector<std::string> names(paths.size());
  for (const auto& entry : by_base) {
    const std::vector<std::size_t>& alike = entry.second;  // of one base name
    for (std::size_t i : alike) {
      std::size_t count = 1;
      auto told_apart = [&] {
        for (std::size_t j : alike) {
          if (j != i && EndAlike(parts[i], parts[j], count)) return false;
        }
        return true;
      };
      while (count < parts[i].size() && !told_apart()) ++count;
      names[i] = parts[i].empty() ? paths[i] : LastParts(parts[i], count);
    }
  }
  return names;
}

}  // namespace zmk
