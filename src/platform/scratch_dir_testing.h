// Test helper: a fresh directory that is the current directory (and, for
// the tests that need one, the drive root) for the time of one test.
#ifndef ZMK_PLATFORM_SCRATCH_DIR_TESTING_H_
#define ZMK_PLATFORM_SCRATCH_DIR_TESTING_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zmk {

class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("zmk_test_" + std::string(6, 'X')))
            .string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }

  void TearDown() override {
    std::filesystem::current_path(old_cwd_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
  }

  std::string root_;

 private:
  std::filesystem::path old_cwd_;
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_SCRATCH_DIR_TESTING_H_
