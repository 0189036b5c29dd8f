// A temporary directory for one test, removed with everything in it, and
// the gtest fixture that makes it the current directory for the test.
#ifndef ZMK_TESTING_TEMP_DIR_H_
#define ZMK_TESTING_TEMP_DIR_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zmk {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes `bytes` to `name` below the directory, making parent directories.
  void Write(const std::string& name, const std::string& bytes) const;
  // The bytes of `name`; `exists` tells whether it was there.
  std::string Read(const std::string& name, bool* exists = nullptr) const;
  bool Exists(const std::string& name) const;
  void MakeDir(const std::string& name) const;
  // The bytes of the file at `path`, empty when there is none.
  static std::string ReadPath(const std::string& path);

 private:
  std::string path_;
};

// A test that runs in a fresh directory, which is also at hand as a drive
// root (dir_.path()).
class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Write(const std::string& name, const std::string& bytes) { dir_.Write(name, bytes); }

  TempDir dir_;

 private:
  std::filesystem::path old_cwd_;
};

}  // namespace zmk

#endif  // ZMK_TESTING_TEMP_DIR_H_
