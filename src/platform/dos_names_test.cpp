#include "platform/dos_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace zmk {
namespace {

// A fresh directory that stands for the root of the drive and is the
// current directory for the time of one test:
//   DATA/Report.TXT
//   Twins/Abc  Twins/aBC  Twins/abc
//   lower.txt
class MapDosNameTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    if (HasFatalFailure()) return;

    std::filesystem::create_directory("DATA");
    Write("DATA/Report.TXT", "");
    std::filesystem::create_directory("Twins");
    // Made in an order other than byte order.
    Write("Twins/aBC", "");
    Write("Twins/abc", "");
    Write("Twins/Abc", "");
    Write("lower.txt", "");
  }
};

struct Case {
  std::string name;
  std::string expected;  // "@" at the start stands for the drive root
};

TEST_F(MapDosNameTest, Names) {
  const std::vector<Case> cases = {
      // From the drive root.
      {"C:\\DATA\\Report.TXT", "@/DATA/Report.TXT"},
      {"C:\\data\\report.txt", "@/DATA/Report.TXT"},
      {"c:\\Data\\REPORT.TXT", "@/DATA/Report.TXT"},
      {"\\DATA\\Report.TXT", "@/DATA/Report.TXT"},
      {"\\data\\REPORT.txt", "@/DATA/Report.TXT"},
      // The first match in byte order, unless the name exists as written.
      {"C:\\Twins\\ABC", "@/Twins/Abc"},
      {"\\TWINS\\aBc", "@/Twins/Abc"},
      {"C:\\Twins\\abc", "@/Twins/abc"},
      {"C:\\Twins\\aBC", "@/Twins/aBC"},
      // What matches nothing is kept as written.
      {"C:\\NOPE\\Report.TXT", "@/NOPE/Report.TXT"},
      {"C:\\NOPE\\data", "@/NOPE/data"},
      {"C:\\data\\MISSING.TXT", "@/DATA/MISSING.TXT"},
      {"\\data\\report.txt\\more", "@/DATA/Report.TXT/more"},
      // Relative to the current directory.
      {"lower.txt", "lower.txt"},
      {"LOWER.TXT", "lower.txt"},
      {"Lower.Txt", "lower.txt"},
      {"data\\report.txt", "DATA/Report.TXT"},
      {"DATA\\Report.TXT", "DATA/Report.TXT"},
      {"twins\\ABC", "Twins/Abc"},
      {"nothing.txt", "nothing.txt"},
      {"NOTHING\\report.txt", "NOTHING/report.txt"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string expected = c.expected;
    if (!expected.empty() && expected[0] == '@') expected = dir_.path() + expected.substr(1);
    EXPECT_EQ(MapDosName(c.name, dir_.path()), expected) << "name \"" << c.name << "\"";
  }
}

TEST_F(MapDosNameTest, PathsOfThisSystem) {
  // An existing path is taken as written.
  EXPECT_EQ(MapDosName(dir_.path() + "/DATA/Report.TXT", "/nowhere"),
            dir_.path() + "/DATA/Report.TXT");
  EXPECT_EQ(MapDosName("DATA/Report.TXT", "/nowhere"), "DATA/Report.TXT");
  // An absolute path of this system whose last part differs in case.
  EXPECT_EQ(MapDosName(dir_.path() + "/data/REPORT.TXT", "/nowhere"),
            dir_.path() + "/DATA/Report.TXT");
}

}  // namespace
}  // namespace zmk
