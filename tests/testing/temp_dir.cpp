/*
 * Creates a uniquely named directory for a test, resolves file names against it and deletes the
 * tree on destruction. The fixture enters that directory before the test body and leaves it
 * afterwards, before its member's destructor removes it.
 */
#include "testing/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zmk {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern =
      (fs::temp_directory_path() / ("zmk_test_" + std::string(6, 'X'))).string();
  // mkdtemp replaces the six X's in place, so `pattern` then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Make everything removable again, whatever a test did to it.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Changing permissions follows symlinks, so a link could otherwise alter a target outside the
    // tree.
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  fs::path file = fs::path(path_) / name;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string TempDir::Read(const std::string& name, bool* exists) const {
  if (exists != nullptr) *exists = static_cast<bool>(std::ifstream(fs::path(path_) / name));
  return ReadPath((fs::path(path_) / name).string());
}

std::string TempDir::ReadPath(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  return bytes.str();
}

bool TempDir::Exists(const std::string& name) const {
  // symlink_status doesn't follow links, so a dangling symlink counts as existing.
  return fs::exists(fs::symlink_status(fs::path(path_) / name));
}

void TempDir::MakeDir(const std::string& name) const {
  fs::create_directories(fs::path(path_) / name);
}

void ScratchDirTest::SetUp() {
  // Saved before the switch, so TearDown can return there.
  old_cwd_ = fs::current_path();
  fs::current_path(dir_.path());
}

void ScratchDirTest::TearDown() {
  fs::current_path(old_cwd_);
}

}  // namespace zmk
