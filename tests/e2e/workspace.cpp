/*
 * Builds the input files of a conversion together with the log it should give, and checks the
 * directory afterwards. WorkspaceData and WorkspaceLog number their contacts alike through Call,
 * so the expected log follows from the same count and prefix as the data. The constructor writes
 * the files and then notes the inode of the earlier log, which the later checks compare with.
 */
#include "workspace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace zmk_test {

const char kWorkspaceLayout[] = "CALLPOS=1\r\nTOTALLINELENGTH=255\r\n";
const char kEarlierLog[] = "earlier log\r\n";

namespace {

std::string Database() {
  // Two 8-byte records of length, text and limit: 3, LIM, 0 and 2, AB, 1. The explicit size 16
  // keeps the zero bytes, at the first of which the string would otherwise end. The literal is
  // split because "\x02AB" would read as one hex escape.
  return std::string(
      "\x03LIM\0\0\0\0\x02"
      "AB\0\0\0\0\x01",
      16);
}

std::string Call(const std::string& prefix, int i) {
  return prefix + std::to_string(i) + "AA";
}

}  // namespace

std::string WorkspaceData(int contacts, const std::string& prefix) {
  std::string data =
      "[Dravik Data]\r\nOPTIONALEXCHANGETYPE=LIM\r\nBand=C\r\n[QSORecords]\r\n";
  for (int i = 1; i <= contacts; ++i) {
    // The number i also serves as the received number, and AB is the text of the second record in
    // Database.
    data += "19931102;1200;" + Call(prefix, i) + ";1;59;;59;" + std::to_string(i) +
            ";AB;JO62QM;;1;1;1;;;;;V;\r\n";
  }
  return data;
}

std::string WorkspaceLog(int contacts, const std::string& prefix) {
  std::string log;
  for (int i = 1; i <= contacts; ++i) {
    std::string call = Call(prefix, i);
    // The call stands in column 1 and blanks fill the line to 255. With CR LF that is 257 bytes,
    // so 300 contacts give 77100, more than one block of 65536. A call over 255 characters would
    // make the subtraction wrap.
    log += call + std::string(255 - call.size(), ' ') + "\r\n";
  }
  return log;
}

Workspace::Workspace(int contacts) : data(WorkspaceData(contacts)) {
  dir.Write("ZMK.INI", kWorkspaceLayout);
  dir.Write("LOG.DAT", data);
  dir.Write("root/DATABASE/DVLIM.VOE", Database());
  dir.Write("ZMK.LOG", kEarlierLog);
  earlier_log_inode = InodeOf(path("ZMK.LOG"));
}

void Workspace::ExpectInputsUnchanged() const {
  EXPECT_EQ(dir.Read("ZMK.INI"), kWorkspaceLayout);
  EXPECT_EQ(dir.Read("LOG.DAT"), data);
  EXPECT_EQ(dir.Read("root/DATABASE/DVLIM.VOE"), Database());
}

void Workspace::ExpectEarlierLogKept() const {
  EXPECT_EQ(dir.Read("ZMK.LOG"), kEarlierLog);
  // Equal bytes alone would also pass if the log had been replaced by an identical new file.
  EXPECT_EQ(InodeOf(path("ZMK.LOG")), earlier_log_inode);
}

void Workspace::ExpectOnly(const std::set<std::string>& names) const {
  std::set<std::string> found;
  // Lists the top level without descending, so root counts as one name whatever it holds.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    found.insert(entry.path().filename().string());
  }
  EXPECT_EQ(found, names);
}

std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    std::string path = entry.path().string();
    std::string what = std::to_string(InodeOf(path)) + " ";
    // Links are tested first because is_regular_file follows them and would report the target
    // instead.
    if (entry.is_symlink()) {
      what += "link to " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      what += "file " + TempDir::ReadPath(path);
    } else {
      what += entry.is_directory() ? "directory" : "other";
    }
    // The key keeps its leading slash, as in "/root/DATABASE", when dir is given without a
    // trailing one.
    names[path.substr(dir.size())] = what;
  }
  return names;
}

ino_t InodeOf(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a link to a regular file gives false.
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace zmk_test
