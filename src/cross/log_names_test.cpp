/*
 * Runs DistinctLogNames on small sets of paths and compares the names by position: distinct and
 * colliding base names, a path that is the end of another, and paths with "." or empty parts.
 */
#include "cross/log_names.h"

#include <gtest/gtest.h>

namespace zmk {
namespace {

TEST(LogNames, TheFewestTrailingPartsThatTellTheFilesApart) {
  struct Case {
    std::vector<std::string> paths, names;
  };
  // In the third case only "y/log.edi" is told apart by two parts; the others share "x" and need
  // three.
  const Case cases[] = {
      {{"/w/a/S51A.edi", "/w/b/S52B.edi"}, {"S51A.edi", "S52B.edi"}},
      {{"/w/d1/log.edi", "/w/d2/log.edi", "/w/d2/other.edi"},
       {"d1/log.edi", "d2/log.edi", "other.edi"}},
      {{"/w/d1/x/log.edi", "/w/d2/x/log.edi", "/w/d3/y/log.edi"},
       {"d1/x/log.edi", "d2/x/log.edi", "y/log.edi"}},
      // One path the end of the other: never the absolute path.
      {{"/x/log.edi", "/a/x/log.edi"}, {"x/log.edi", "a/x/log.edi"}},
      {{"/log.edi", "/w/log.edi"}, {"log.edi", "w/log.edi"}},
      {{"/w/./d1//log.edi", "/w/d2/log.edi"}, {"d1/log.edi", "d2/log.edi"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DistinctLogNames(c.paths), c.names) << testing::PrintToString(c.paths);
  }
}

}  // namespace
}  // namespace zmk
