/*
 * Runs SiteFolder on a real disk in temporary folders and checks what is left there afterwards.
 * WriteSite drives one whole run from Begin to Finish, and Entries lists the result, so that a
 * test can compare the complete set of files and folders. The refusal cases also check that files
 * already there keep their contents.
 */
#include "site/folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/disk_env.h"
#include "testing/temp_dir.h"

namespace zmk {
namespace {

// Every entry below `dir`, relative, folders with a "/".
std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    std::string name = std::filesystem::relative(entry.path(), dir).string();
    found.insert(entry.is_directory() ? name + "/" : name);
  }
  return found;
}

bool WriteSite(Env& env, const std::string& dir, const std::string& index,
               std::string& failure) {
  SiteFolder site(env, dir);
  // The chain stops at the first step that fails, so `failure` holds that step's reason; on return
  // `site` is destroyed and takes an unfinished folder with it.
  return site.Begin(failure) && site.Add("index.html", index, failure) &&
         site.Add("downloads/lcr/a.lcr.txt", "A", failure) && site.Finish(failure);
}

TEST(SiteFolder, ReplacesItsOwnSiteWholeAndNothingElse) {
  TempDir dir;
  DiskEnv env("/");
  const std::string site = dir.path() + "/site";
  std::string failure;
  ASSERT_TRUE(WriteSite(env, site, "first", failure)) << failure;
  EXPECT_EQ(dir.Read("site/index.html"), "first");
  // The names come in sorted order, not in the order they were added, and the marker does not name
  // itself.
  EXPECT_EQ(dir.Read("site/.zmk-site"),
            "zmk-report site 1\ndownloads/lcr/a.lcr.txt\nindex.html\n");
  ASSERT_TRUE(WriteSite(env, site, "second", failure)) << failure;
  EXPECT_EQ(dir.Read("site/index.html"), "second");
  // Nothing beside it but the site itself.
  EXPECT_EQ(Entries(dir.path()),
            (std::set<std::string>{"site/", "site/.zmk-site", "site/index.html",
                                   "site/downloads/", "site/downloads/lcr/",
                                   "site/downloads/lcr/a.lcr.txt"}));

  // A file that no site wrote: refused by name, nothing touched.
  dir.Write("site/downloads/notes.txt", "mine");
  EXPECT_FALSE(WriteSite(env, site, "third", failure));
  EXPECT_EQ(failure,
            "cannot be written: it holds downloads/notes.txt, which is no file of a site that "
            "zmk-report wrote");
  EXPECT_EQ(dir.Read("site/index.html"), "second");
  EXPECT_EQ(dir.Read("site/downloads/notes.txt"), "mine");
}

TEST(SiteFolder, TakesAnEmptyFolderAndRefusesAFile) {
  TempDir dir;
  DiskEnv env("/");
  std::string failure;
  dir.MakeDir("empty");
  EXPECT_TRUE(WriteSite(env, dir.path() + "/empty", "x", failure)) << failure;
  dir.Write("plain", "a file");
  EXPECT_FALSE(WriteSite(env, dir.path() + "/plain", "x", failure));
  EXPECT_EQ(failure, "cannot be written: it is not a folder");
  // There is no marker here, so the first file found is enough to refuse the folder.
  dir.Write("full/readme.txt", "no site");
  EXPECT_FALSE(WriteSite(env, dir.path() + "/full", "x", failure));
  EXPECT_EQ(dir.Read("full/readme.txt"), "no site");
}

// A run that fails leaves nothing; what a killed run left is removed by
// the next, and only when it is a site's.
TEST(SiteFolder, LeavesNothingBehind) {
  TempDir dir;
  DiskEnv env("/");
  const std::string site = dir.path() + "/site";
  std::string failure;
  {
    // The block ends without Finish, so the destructor removes the new folder; "site" itself was
    // never made.
    SiteFolder folder(env, site);
    ASSERT_TRUE(folder.Begin(failure)) << failure;
    ASSERT_TRUE(folder.Add("index.html", "never put in place", failure));
  }
  EXPECT_TRUE(Entries(dir.path()).empty());
  // Six letters after ".site." make this a leftover's name. Its marker has only the title, as
  // Begin writes it, and index.html need not be listed for the folder to be removed.
  dir.Write(".site.Ab12Cd/.zmk-site", "zmk-report site 1\n");
  dir.Write(".site.Ab12Cd/index.html", "left by a kill");
  dir.Write(".site.Qw12Er/mine", "not a site's");
  ASSERT_TRUE(WriteSite(env, site, "new", failure)) << failure;
  EXPECT_FALSE(dir.Exists(".site.Ab12Cd"));
  EXPECT_TRUE(dir.Exists(".site.Qw12Er/mine"));
}

}  // namespace
}  // namespace zmk
