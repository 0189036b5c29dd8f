// The nearest lines found by walking out from a line, against all the
// lines sorted by the same order, on random lines crowded into few minutes
// and few serial numbers.
#include "cross/nearest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>
#include <tuple>

namespace zmk {
namespace {

// A line as given to NearestLines::Add, kept here for the plain search.
struct Line {
  std::int64_t minute;
  std::int32_t sent;
  std::uint32_t index;
};

// The reference answer: filters every line by its distance in time, sorts the rest and keeps the
// first `most`, without the walking out that Nearest does.
std::vector<std::uint32_t> AllSorted(const std::vector<Line>& lines, std::int64_t minute,
                                     std::int32_t received, std::int64_t least,
                                     std::int64_t farthest, std::size_t most) {
  // The tuple's order is the rule of nearness: time gap, serial distance, serial sent, index. For
  // a received 4, a sent 3 and a sent 5 are both 1 away, and 3 comes first.
  std::vector<std::tuple<std::int64_t, std::int64_t, std::int32_t, std::uint32_t>> order;
  for (const Line& l : lines) {
    std::int64_t gap = std::llabs(l.minute - minute);
    if (gap < least || gap > farthest) continue;
    order.emplace_back(gap, std::llabs(std::int64_t{l.sent} - received), l.sent, l.index);
  }
  std::sort(order.begin(), order.end());
  std::vector<std::uint32_t> nearest;
  for (std::size_t k = 0; k < order.size() && k < most; ++k) {
    nearest.push_back(std::get<3>(order[k]));
  }
  // Nearest promises no order, so both results are compared sorted by index.
  std::sort(nearest.begin(), nearest.end());
  return nearest;
}

TEST(NearestLines, TheSameAsAllTheLinesSorted) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(26);
  constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();
  for (int round = 0; round < 400; ++round) {
    // From 0 to 59 lines, so an empty set is queried too.
    std::vector<Line> lines(random() % 60);
    NearestLines nearest;
    for (std::uint32_t k = 0; k < lines.size(); ++k) {
      // Minutes 0 to 11 and serials -1 to 7, where -1 is kNoSerial, make ties frequent.
      lines[k] = {static_cast<std::int64_t>(random() % 12),
                  static_cast<std::int32_t>(random() % 9) - 1, k};
      nearest.Add(lines[k].minute, lines[k].sent, lines[k].index);
    }
    // Nearest searches by bisection and needs the entries sorted first.
    nearest.Sort();
    for (int query = 0; query < 20; ++query) {
      // From -2 to 13, so queries also fall before the first line and after the last.
      const std::int64_t minute = static_cast<std::int64_t>(random() % 16) - 2;
      const std::int32_t received = static_cast<std::int32_t>(random() % 11) - 1;
      const auto least = static_cast<std::int64_t>(random() % 2 == 0 ? 0 : 1 + random() % 4);
      // Either no limit, as in round 3 of the pairing, or up to 4 minutes beyond `least`; when
      // equal to it, a single distance is left.
      const std::int64_t farthest =
          random() % 2 == 0 ? kFar : least + static_cast<std::int64_t>(random() % 5);
      const std::size_t most = 1 + random() % 12;
      std::vector<std::uint32_t> found;
      nearest.Nearest(minute, received, least, farthest, most, found);
      std::sort(found.begin(), found.end());
      ASSERT_EQ(found, AllSorted(lines, minute, received, least, farthest, most))
          << "round " << round << " minute " << minute << " received " << received << " least "
          << least << " farthest " << farthest << " most " << most;
    }
  }
}

}  // namespace
}  // namespace zmk
