// The inputs of one conversion in a temporary directory, with a log left
// by an earlier run, and the checks that a run changed none of the inputs,
// kept the earlier log whole (same bytes, same inode) and left no
// temporary file behind.
#ifndef ZMK_TESTS_E2E_WORKSPACE_H_
#define ZMK_TESTS_E2E_WORKSPACE_H_

#include <sys/types.h>

#include <map>
#include <set>
#include <string>

#include "zmk_runner.h"

namespace zmk_test {

// A 255-column layout: 300 contacts give a log of two 64 KiB writes.
extern const char kWorkspaceLayout[];
extern const char kEarlierLog[];

// A data file of `contacts` contacts with the exchange database type LIM;
// `prefix` starts every callsign.
std::string WorkspaceData(int contacts, const std::string& prefix = "Q");

// The ZMK.LOG of WorkspaceData(contacts, prefix) with kWorkspaceLayout.
std::string WorkspaceLog(int contacts, const std::string& prefix = "Q");

struct Workspace {
  TempDir dir;
  std::string data;
  ino_t earlier_log_inode = 0;

  explicit Workspace(int contacts = 300);
  std::string root() const { return dir.path() + "/root"; }
  std::string path(const std::string& name) const { return dir.path() + "/" + name; }

  void ExpectInputsUnchanged() const;
  // ZMK.LOG holds kEarlierLog in the file it was before the run.
  void ExpectEarlierLogKept() const;
  // The directory holds exactly `names` (by default the inputs and ZMK.LOG).
  void ExpectOnly(const std::set<std::string>& names = {"ZMK.INI", "LOG.DAT", "root",
                                                        "ZMK.LOG"}) const;
};

// Every name below `dir` with what it is: its type, inode and bytes, or
// where a link leads. Two equal snapshots mean nothing was changed.
std::map<std::string, std::string> Snapshot(const std::string& dir);

// The inode of `path` itself (not of what a link leads to); 0 when absent.
ino_t InodeOf(const std::string& path);
bool IsRegularFile(const std::string& path);

}  // namespace zmk_test

#endif  // ZMK_TESTS_E2E_WORKSPACE_H_
