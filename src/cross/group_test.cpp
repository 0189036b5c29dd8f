// The group's look-up of the stations one edit from a text, by the keys of
// their deletions and a filter of bits, against a slow twin that measures
// the edit distance to every station of the group, on random calls.
#include "cross/group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "iaru/rules.h"

namespace zmk {
namespace {

// The edit distance of `a` and `b`, a swap of two neighbours one edit.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

TEST(PlacesOneEditFrom, FindsWhatTheEditDistanceFinds) {
  std::mt19937 random(37);
  // Few letters, so that many calls are one edit apart.
  const std::string kLetters = "AB12";
  auto call = [&] {
    std::string text;
    for (std::size_t k = 3 + random() % 4; k > 0; --k) text += kLetters[random() % kLetters.size()];
    return text;
  };
  for (int round = 0; round < 40; ++round) {
    // A station logs once in a group.
    std::set<std::string> calls;
    for (std::size_t n = 1 + random() % 60; n > 0; --n) calls.insert(call());
    std::vector<CrossLog> logs(calls.size());
    CrossGroup group;
    std::uint32_t n = 0;
    for (const std::string& text : calls) {
      logs[n].call = text;
      logs[n].station = PackStation(IaruStation(text));
      group.logs.push_back(n++);
    }
    std::vector<LogResult> results(logs.size());
    ThreadStarter starter;
    CrossOptions options;
    GroupContext context(logs, group, options, results, starter);
    for (int probe = 0; probe < 200; ++probe) {
      std::string station = probe % 4 == 0 ? context.StationText(random() % logs.size()) : call();
      std::vector<std::uint32_t> expected;
      for (std::uint32_t q = 0; q < context.size(); ++q) {
        if (EditDistance(station, context.StationText(q)) == 1) expected.push_back(q);
      }
      ASSERT_EQ(context.PlacesOneEditFrom(station), expected) << station;
    }
  }
}

}  // namespace
}  // namespace zmk
