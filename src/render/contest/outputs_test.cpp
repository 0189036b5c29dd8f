// The text outputs of the small contest, byte for byte: the results table
// and the error listing of its 432 MHz group, the log-check reports of a
// log with a line of every kind, of a copy set aside, of a log charged a
// time alone and of one with a probably busted call, and the CSV.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "render/contest/across.h"
#include "render/contest/attention.h"
#include "render/contest/csv.h"
#include "render/contest/lcr.h"
#include "render/contest/listing.h"
#include "render/contest/results.h"
#include "testing/cross_contest_texts.h"

namespace zmk {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ZMK_FIXTURES) + "/cross/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` against the golden file `name`, which ZMK_UPDATE_GOLDEN makes
// anew from it.
void ExpectGolden(const std::string& name, const std::string& text) {
  if (std::getenv("ZMK_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(std::string(ZMK_FIXTURES) + "/cross/" + name, std::ios::binary) << text;
  }
  EXPECT_EQ(text, Fixture(name)) << name;
}

class CrossOutputs : public ::testing::Test {
 protected:
  std::vector<TextLog> logs_ = SmallContestLogs();
  CrossContest contest_ = MakeCrossContest(logs_, SmallContestOptions());
  MemoryLines raw_{logs_};
};

TEST_F(CrossOutputs, ResultsTableAndErrorListing) {
  ASSERT_EQ(contest_.result.groups.size(), 2u);
  EXPECT_EQ(contest_.result.groups[1].band, "432 MHz");
  ExpectGolden("small-432-results.txt", RenderResultsTable(contest_, 1));
  ExpectGolden("small-432-listing.txt", RenderErrorListing(contest_, raw_, 1));
}

TEST_F(CrossOutputs, LogCheckReports) {
  ExpectGolden("S51A.edi.lcr.txt", RenderLogCheckReport(contest_, raw_, 0));
  ExpectGolden("S51A_old.edi.lcr.txt", RenderLogCheckReport(contest_, raw_, 7));
  // A time charged to one log alone, and a probably busted call.
  ExpectGolden("S53C.edi.lcr.txt", RenderLogCheckReport(contest_, raw_, 2));
  ExpectGolden("S54D.edi.lcr.txt", RenderLogCheckReport(contest_, raw_, 3));
}

// What needs a person, and the results across the two bands.
TEST_F(CrossOutputs, TheCommitteesListAndTheTableAcrossBands) {
  ExpectGolden("small-look.txt",
               RenderNeedingAPerson(contest_, NeedingAPerson(contest_)));
  std::vector<WeekendAcross> weekends = RankAcrossBands(contest_);
  ASSERT_EQ(weekends.size(), 1u);
  ExpectGolden("small-across.txt", RenderAcrossBands(contest_, weekends[0]));
}

TEST_F(CrossOutputs, ResultsAsCsv) {
  ExpectGolden("small-results.csv", RenderResultsCsv(contest_));
}

TEST(CrossOutputNames, LogsOfOneBaseNameGetReportsOfTheirOwn) {
  CrossContest contest;
  for (const char* file : {"b/x.edi", "x.edi.2", "a/x.edi", "c/x.edi", "y.edi"}) {
    CrossLog& log = contest.logs.emplace_back();
    log.file = file;
    log.base_name = log.file.substr(log.file.rfind('/') + 1);
  }
  EXPECT_EQ(LogCheckReportNames(contest),
            (std::vector<std::string>{"x.edi.3.lcr.txt", "x.edi.2.lcr.txt", "x.edi.lcr.txt",
                                      "x.edi.4.lcr.txt", "y.edi.lcr.txt"}));
}

}  // namespace
}  // namespace zmk
