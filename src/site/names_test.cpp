/*
 * Sends one list of awkward log names through the page naming and checks each result at its log's
 * own position, then checks that every page name is free of slashes and begins with "log-".
 */
#include "site/names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zmk {
namespace {

TEST(SiteNames, NoLogNameLeavesTheFolderOrClashes) {
  std::vector<std::string> names = {"S51A.edi",    "d1/log.edi", "d2/log.edi", "../../x",
                                    ".hidden",     "s51a.EDI",   "",           "a b<c>.edi",
                                    "YO5KDX/P\xc3\xa9"};
  std::vector<std::string> pages = LogPageNames(names);
  EXPECT_EQ(pages[0], "log-s51a.edi.html");
  EXPECT_EQ(pages[1], "log-d1-log.edi.html");
  EXPECT_EQ(pages[2], "log-d2-log.edi.html");
  // Dots are kept and slashes become dashes, so the ".." is only characters within one name.
  EXPECT_EQ(pages[3], "log-..-..-x.html");
  EXPECT_EQ(pages[4], "log-.hidden.html");
  EXPECT_EQ(pages[5], "log-s51a.edi-2.html");  // "S51A.edi" sorts first
  EXPECT_EQ(pages[6], "log-x.html");
  EXPECT_EQ(pages[7], "log-a-b-c-.edi.html");
  // The last letter is two bytes in UTF-8, and each byte becomes a dash.
  EXPECT_EQ(pages[8], "log-yo5kdx-p--.html");
  for (const std::string& page : pages) {
    EXPECT_EQ(page.find('/'), std::string::npos);
    EXPECT_EQ(page.rfind("log-", 0), 0u);
  }
}

}  // namespace
}  // namespace zmk
