#include "explain/log_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace zmk {
namespace {

// The best DX by each distance: the first contact with status V of the
// largest distance above 0; a data file's report names the claimed one, a
// REG1TEST log's the computed one.
TEST(FindBestDx, EachDistanceItsOwnBest) {
  struct Contact {
    char status;
    int claimed, computed;
  };
  const struct {
    const char* what;
    std::vector<Contact> contacts;
    int claimed, computed;
  } cases[] = {
      {"none", {}, -1, -1},
      {"every distance 0 or none", {{'V', 0, -1}, {'V', 0, 0}}, -1, -1},
      {"the two disagree", {{'V', 300, 10}, {'V', 20, 400}}, 0, 1},
      {"the first of equals", {{'V', 50, 50}, {'V', 50, 50}}, 0, 0},
      {"status V only", {{'D', 900, 900}, {'E', 800, 800}, {'V', 5, 6}}, 2, 2},
  };
  for (const auto& c : cases) {
    LogReport r;
    for (const Contact& contact : c.contacts) {
      ContactReport report;
      report.status = contact.status;
      report.distance_claimed = contact.claimed;
      report.distance_computed = contact.computed;
      r.contacts.push_back(report);
    }
    FindBestDx(r);
    EXPECT_EQ(r.totals.best_dx_claimed, c.claimed) << c.what;
    EXPECT_EQ(r.totals.best_dx_computed, c.computed) << c.what;
    EXPECT_EQ(ShownBestDx(r), c.claimed) << c.what;
    r.format_in = LogFormat::kReg1Test;
    EXPECT_EQ(ShownBestDx(r), c.computed) << c.what;
  }
}

}  // namespace
}  // namespace zmk
