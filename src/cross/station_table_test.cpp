// The table against std::unordered_map, fed the same random stations, many
// of them more than once, and station 0.
#include "cross/station_table.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace zmk {
namespace {

TEST(StationTable, TheSameAsAnUnorderedMap) {
  std::mt19937_64 random(26);
  StationTable table;
  std::unordered_map<StationKey, std::uint32_t> map;
  for (int k = 0; k < 20000; ++k) {
    // Few stations, so that most come again; some with the top bit set.
    const StationKey station = random() % 3000 + (random() % 4 == 0 ? 1ULL << 63 : 0);
    switch (random() % 3) {
      case 0:
        ++table[station];
        ++map[station];
        break;
      case 1: {
        const auto value = static_cast<std::uint32_t>(random() % 10);
        ASSERT_EQ(table.Insert(station, value), map.emplace(station, value).second);
        break;
      }
      default: {
        auto found = map.find(station);
        ASSERT_EQ(table.Find(station, 99), found == map.end() ? 99 : found->second);
      }
    }
  }
  EXPECT_EQ(table.size(), map.size());
  for (const auto& [station, value] : map) EXPECT_EQ(table.Find(station, 99), value);
}

}  // namespace
}  // namespace zmk
