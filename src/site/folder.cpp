/*
 * Builds a results site in a new folder beside the target and swaps it in once its files are
 * written. Begin checks the target and starts the new folder, Add writes files into it, and Finish
 * writes the final marker, flushes and swaps. The calls must come in that order, since Add and
 * Finish work below the path in made_ that Begin obtains. While made_ is not empty, the destructor
 * still has a folder to delete. The marker links one run to the next: Finish writes it, and a
 * later Begin reads it to decide what may be replaced or removed.
 */
#include "site/folder.h"

#include <cerrno>
#include <limits>
#include <vector>

#include "platform/failure_text.h"
#include "platform/limits.h"
#include "platform/path_facts.h"
#include "text/file_bytes.h"

namespace zmk {

namespace {

constexpr const char* kLocation = "WriteSite";
// The random letters of the name of a new folder beside the site's.
constexpr std::size_t kTreeLetters = 6;

std::string WriteFailure(int error) {
  return FailureText({kErrDiskWrite, kLocation, error});
}

// An empty `dir` adds no slash: "" and "a" must give the relative "a", not "/a" at the root.
std::string Joined(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The entries below `dir`, relative to it, folders with a "/" at their end;
// false when a folder cannot be listed.
bool ListTree(Env& env, const std::string& dir, const std::string& prefix,
              std::vector<std::string>& entries) {
  std::vector<std::string> names;
  if (!env.ListDirectory(Joined(dir, prefix), names)) return prefix.empty();
  for (const std::string& name : names) {
    std::string relative = prefix + name;
    // A link is not entered: it is listed without a slash, and WhyNotReplaced then refuses it
    // because its kind is not kFile.
    if (env.KindOfEntry(Joined(dir, relative)) == Env::EntryKind::kDirectory) {
      entries.push_back(relative + "/");
      if (!ListTree(env, dir, relative + "/", entries)) return false;
    } else {
      entries.push_back(relative);
    }
  }
  return true;
}

// The files the marker of the site in `dir` lists; false when there is no
// marker or it is not one.
bool ReadMarker(Env& env, const std::string& dir, std::set<std::string>& listed) {
  std::string marker = Joined(dir, kSiteMarker);
  if (env.KindOfEntry(marker) != Env::EntryKind::kFile) return false;
  std::string bytes;
  try {
    bytes = ReadFileBytes(env, marker, std::numeric_limits<std::size_t>::max(), kLocation);
  } catch (const RunError&) {
    // A marker that cannot be read counts as none, so a folder that holds files is left alone.
    return false;
  }
  std::size_t at = 0;
  bool first = true;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (first && line != kSiteMarkerTitle) return false;
    if (!first && !line.empty()) listed.insert(line);
    first = false;
    // With "zmk-report site 1\nindex.html\n" the title ends at 17 and the name runs from 18 up to
    // 28; `at` then becomes 29, the size, and the loop ends.
    at = end + 1;
  }
  // Finish leaves the marker out of its own list, so it is added here; otherwise a site would be
  // refused for holding it.
  listed.insert(kSiteMarker);
  return !first;
}

// Why the folder `dir` may not be replaced; empty when it may.
std::string WhyNotReplaced(Env& env, const std::string& dir) {
  switch (env.KindOfEntry(dir)) {
    case Env::EntryKind::kNone: return {};
    case Env::EntryKind::kDirectory: break;
    case Env::EntryKind::kLink: return "it is a symbolic link, not a folder";
    default: return "it is not a folder";
  }
  std::vector<std::string> entries;
  if (!ListTree(env, dir, "", entries)) return "a folder in it cannot be read";
  if (entries.empty()) return {};
  std::set<std::string> listed;
  bool site = ReadMarker(env, dir, listed);
  for (const std::string& entry : entries) {
    if (entry.back() == '/') continue;
    if (!site || listed.count(entry) == 0 ||
        env.KindOfEntry(Joined(dir, entry)) != Env::EntryKind::kFile) {
      return "it holds " + entry + ", which is no file of a site that zmk-report wrote";
    }
  }
  return {};
}

// What runs killed on the way left beside `dir`: folders named as new
// folders of it are that holds a site's marker.
void RemoveLeftovers(Env& env, const std::string& dir) {
  std::string parent = DirectoryOf(dir);
  std::string prefix = "." + LastComponent(dir) + ".";
  std::vector<std::string> names;
  if (!env.ListDirectory(parent, names)) return;
  for (const std::string& name : names) {
    // For "site" the prefix is ".site." and a match has 6 + 6 = 12 characters. The exact length
    // keeps out ".site.x.Ab12Cd", which has 14 and would belong to a folder named "site.x".
    if (name.size() != prefix.size() + kTreeLetters || name.compare(0, prefix.size(), prefix) != 0) {
      continue;
    }
    std::string path = Joined(parent, name);
    std::set<std::string> listed;
    if (env.KindOfEntry(path) != Env::EntryKind::kDirectory || !ReadMarker(env, path, listed)) {
      continue;
    }
    int error = 0;
    RemoveTree(env, path, error);
  }
}

}  // namespace

bool RemoveTree(Env& env, const std::string& path, int& error) {
  if (env.KindOfEntry(path) == Env::EntryKind::kDirectory) {
    std::vector<std::string> names;
    if (env.ListDirectory(path, names)) {
      for (const std::string& name : names) {
        if (!RemoveTree(env, Joined(path, name), error)) return false;
      }
    }
  }
  // An entry that is already gone counts as removed. `error` has a meaning only after false.
  return env.RemoveEntry(path, error) || error == ENOENT;
}

SiteFolder::SiteFolder(Env& env, std::string dir) : env_(env), dir_(std::move(dir)) {
  while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

SiteFolder::~SiteFolder() {
  if (made_.empty()) return;
  int error = 0;
  RemoveTree(env_, made_, error);
}

bool SiteFolder::Begin(std::string& failure) {
  std::string why = WhyNotReplaced(env_, dir_);
  if (!why.empty()) {
    failure = "cannot be written: " + why;
    return false;
  }
  RemoveLeftovers(env_, dir_);
  int error = 0;
  if (!env_.MakeTree(dir_, made_, error)) {
    failure = "cannot be written: " + WriteFailure(error);
    return false;
  }
  // The marker first: a folder that a kill leaves is known as a site's.
  return AddFile(kSiteMarker, std::string(kSiteMarkerTitle) + "\n", failure);
}

bool SiteFolder::AddFile(const std::string& name, std::string_view bytes,
                         std::string& failure) {
  int error = 0;
  std::unique_ptr<ByteSink> file = env_.NewTreeFile(Joined(made_, name), error, kLocation);
  if (!file) {
    failure = name + " cannot be written: " + WriteFailure(error);
    return false;
  }
  try {
    // WriteSome may take fewer bytes than offered, so `at` moves on by what it took. Empty `bytes`
    // skip the loop, but the file is still committed.
    for (std::size_t at = 0; at < bytes.size();) {
      at += file->WriteSome(bytes.data() + at, bytes.size() - at);
    }
    file->Commit();
  } catch (const RunError& e) {
    failure = name + " cannot be written: " + FailureText(e);
    return false;
  }
  names_.insert(name);
  return true;
}

bool SiteFolder::Add(const std::string& name, std::string_view bytes, std::string& failure) {
  // Parents are made before children: "downloads/lcr/a.lcr.txt" has slashes at 9 and 13, which
  // gives "downloads" and then "downloads/lcr". Folders made by earlier calls are skipped through
  // directories_.
  for (std::size_t slash = name.find('/'); slash != std::string::npos;
       slash = name.find('/', slash + 1)) {
    std::string folder = name.substr(0, slash);
    if (directories_.count(folder) > 0) continue;
    int error = 0;
    if (!env_.MakeTreeDirectory(Joined(made_, folder), error)) {
      failure = folder + " cannot be made: " + WriteFailure(error);
      return false;
    }
    directories_.insert(folder);
  }
  return AddFile(name, bytes, failure);
}

bool SiteFolder::Finish(std::string& failure) {
  std::string marker = std::string(kSiteMarkerTitle) + "\n";
  for (const std::string& name : names_) {
    if (name != kSiteMarker) marker += name + "\n";
  }
  // The marker that Begin wrote gives way to the list of every file.
  int error = 0;
  names_.erase(kSiteMarker);
  if (!env_.RemoveEntry(Joined(made_, kSiteMarker), error)) {
    failure = "cannot be written: " + WriteFailure(error);
    return false;
  }
  if (!AddFile(kSiteMarker, marker, failure)) return false;
  // Flushed before the swap, so that a power cut just after it does not leave the site's name on
  // files whose bytes never reached the disk.
  if (!env_.FlushFileSystem(made_, error)) {
    failure = "cannot be written: " + WriteFailure(error);
    return false;
  }
  std::string earlier;
  if (!env_.PutTreeInPlace(made_, dir_, earlier, error)) {
    failure = "cannot be put in place: " + WriteFailure(error);
    return false;
  }
  // The swap is done; clearing made_ keeps the destructor from deleting at that path.
  made_.clear();
  int flush_error = 0;
  bool flushed = env_.FlushDirectory(DirectoryOf(dir_), flush_error);
  // Comes after the flush but does not depend on its result. The flush has its own error variable
  // because RemoveTree may overwrite `error` before the message is built.
  if (!earlier.empty()) RemoveTree(env_, earlier, error);
  if (!flushed) {
    failure = "written, but its folder cannot be flushed: " + WriteFailure(flush_error);
    return false;
  }
  return true;
}

}  // namespace zmk
