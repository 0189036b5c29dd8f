/*
 * Tests the existence and length functions in two ways: on a CountingEnv, whose records show what
 * was asked and opened, and on a DiskEnv over real files in a scratch directory. The fixture fills
 * that directory before each disk test, and the expected values in the tables depend on the names
 * and sizes written there.
 */
#include "text/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/disk_env.h"
#include "testing/counting_env.h"
#include "testing/temp_dir.h"

namespace zmk {
namespace {

TEST(FileExistsTest, EmptyNameAndTrailingBackslashDoNotAskTheDisk) {
  for (const std::string name : {"", "C:\\DATA\\", "\\"}) {
    // A new env for each name keeps the records of one case out of the next.
    CountingEnv env;
    EXPECT_FALSE(FileExists(env, name)) << "name \"" << name << "\"";
    EXPECT_EQ(FileLength(env, name, "Test"), -1) << "name \"" << name << "\"";
    EXPECT_TRUE(env.asked.empty()) << "name \"" << name << "\"";
    EXPECT_TRUE(env.opened.empty()) << "name \"" << name << "\"";
  }
}

TEST(FileExistsTest, OtherNamesAreLeftToTheDisk) {
  CountingEnv env;
  env.files["C:\\DATA"] = "abc";
  EXPECT_TRUE(FileExists(env, "C:\\DATA"));
  EXPECT_FALSE(FileExists(env, "LOG.TXT"));
  // Compared before the call of FileLength, which asks about its name again through FileExists.
  EXPECT_EQ(env.asked, (std::vector<std::string>{"C:\\DATA", "LOG.TXT"}));
  EXPECT_EQ(FileLength(env, "LOG.TXT", "Test"), -1);
  EXPECT_TRUE(env.opened.empty());
}

// A fresh directory that is the current directory and the drive root for
// the time of one test.
class DiskFileTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    // A fatal failure in the base's SetUp leaves only that function. Without this return, the
    // relative names below could be written outside the scratch directory.
    if (HasFatalFailure()) return;

    Write("empty.txt", "");
    Write("five.txt", "12345");
    Write("big.dat", std::string(5000, 'x'));
    Write("readonly.txt", "ro");
    // Takes away write permission, so the test shows that reading does not need it.
    ASSERT_EQ(chmod("readonly.txt", 0444), 0);
    std::filesystem::create_directory("SubDir");
    Write("SubDir/Inner.txt", "inner");
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
  }
};

TEST_F(DiskFileTest, FileExists) {
  DiskEnv env(dir_.path());
  struct Case {
    std::string name;
    bool expected;
  };
  // The same inner file is reached by a relative path, from the root and with a drive letter, in
  // differing case.
  const std::vector<Case> cases = {
      {"five.txt", true},
      {"FIVE.TXT", true},  // DOS names ignore case
      {"empty.txt", true},
      {"readonly.txt", true},
      {"missing.txt", false},
      {"SubDir", false},  // a directory is no file
      {"subdir", false},
      {"SubDir\\", false},
      {"SubDir\\Inner.txt", true},
      {"subdir\\INNER.TXT", true},
      {"C:\\SUBDIR\\INNER.TXT", true},
      {"\\subdir\\inner.txt", true},
      {"C:\\SUBDIR\\MISSING.TXT", false},
      {"missing\\inner.txt", false},
      {"pipe", false},  // no file, and the test must not wait for a writer
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(env, c.name), c.expected) << "name \"" << c.name << "\"";
  }
}

TEST_F(DiskFileTest, FileLength) {
  DiskEnv env(dir_.path());
  struct Case {
    std::string name;
    std::int32_t expected;
  };
  // An empty file gives 0, which keeps it apart from a missing one; a directory gives -1 because
  // FileExists refuses it.
  const std::vector<Case> cases = {
      {"missing.txt", -1},
      {"empty.txt", 0},
      {"five.txt", 5},
      {"FIVE.TXT", 5},
      {"big.dat", 5000},
      {"readonly.txt", 2},
      {"SubDir", -1},
      {"SubDir\\", -1},
      {"C:\\SUBDIR\\INNER.TXT", 5},
      {"", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileLength(env, c.name, "Test"), c.expected) << "name \"" << c.name << "\"";
  }
}

}  // namespace
}  // namespace zmk
