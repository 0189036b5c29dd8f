#include "cross/across_bands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/cross_contest_texts.h"

namespace zmk {
namespace {

// Three stations of one weekend on 144 and 432 MHz: S51A on both bands,
// as S51A/P on 144 MHz (its 432 MHz log multi, its 144 MHz log single: the
// lowest band's section wins the tie), S52B on 144 MHz, S53C on 432 MHz,
// each working the others on its bands.
CrossContest TwoBands() {
  auto log = [](const std::string& file, const std::string& call,
                const std::string& locator, const std::string& section,
                const std::vector<TextRecord>& records, const std::string& band) {
    return MakeTextLog(file, call, locator, section, records, {}, band);
  };
  std::vector<TextLog> logs = {
      log("a432.edi", "S51A", "JN76TO", "MULTI",
          {{"1400", "S53C", "001", "001", "JN86AA", ""}}, "432 MHz"),
      log("a144.edi", "S51A/P", "JN76TO", "SINGLE",
          {{"1500", "S52B", "001", "001", "JN76PO", ""}}, "144 MHz"),
      log("b144.edi", "S52B", "JN76PO", "SINGLE",
          {{"1500", "S51A/P", "001", "001", "JN76TO", ""}}, "144 MHz"),
      log("c432.edi", "S53C", "JN86AA", "SINGLE",
          {{"1400", "S51A", "001", "001", "JN76TO", ""}}, "432 MHz"),
  };
  return MakeCrossContest(logs, {});
}

TEST(AcrossBands, OneRowAStationTheBandsByFrequency) {
  CrossContest contest = TwoBands();
  for (bool multiplied : {false, true}) {
    SCOPED_TRACE(multiplied ? "432 MHz counts 3" : "no multiplier");
    contest.options.band_multipliers.by_band['E' - 'A'] = multiplied ? 3 : 1;  // 432 MHz
    std::vector<WeekendAcross> weekends = RankAcrossBands(contest);
    ASSERT_EQ(weekends.size(), 1u);
    const WeekendAcross& w = weekends[0];
    ASSERT_EQ(w.groups.size(), 2u);
    EXPECT_EQ(contest.result.groups[w.groups[0]].band, "144 MHz");
    EXPECT_EQ(contest.result.groups[w.groups[1]].band, "432 MHz");
    ASSERT_EQ(w.stations.size(), 3u);
    auto score = [&](std::uint32_t log) {
      return log == kNoPartner ? 0 : contest.result.logs[log].final_score;
    };
    std::int64_t m = multiplied ? 3 : 1;
    for (const StationAcross& s : w.stations) {
      EXPECT_EQ(s.total, score(s.logs[0]) + m * score(s.logs[1])) << s.station;
    }
    const StationAcross& a =
        *std::find_if(w.stations.begin(), w.stations.end(),
                      [](const StationAcross& s) { return s.station == "S51A/P"; });
    EXPECT_EQ(a.section, "single");  // single on 144 MHz, multi on 432 MHz
    EXPECT_NE(a.logs[0], kNoPartner);
    EXPECT_NE(a.logs[1], kNoPartner);
    EXPECT_EQ(w.stations[0].station, "S51A/P");  // its call on 144 MHz; the most points
    EXPECT_EQ(w.stations[0].rank, 1);
    for (std::size_t n = 1; n < w.stations.size(); ++n) {
      EXPECT_GE(w.stations[n - 1].total, w.stations[n].total);
      EXPECT_EQ(w.stations[n].rank, w.stations[n].total == w.stations[n - 1].total
                                        ? w.stations[n - 1].rank
                                        : static_cast<int>(n + 1));
    }
  }
}

}  // namespace
}  // namespace zmk
