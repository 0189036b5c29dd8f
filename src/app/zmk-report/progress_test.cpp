#include "app/zmk-report/progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zmk {
namespace {

// What `steps` write on a stream, the clock at the time each gives.
struct Step {
  double at;
  std::uint64_t done;
};

std::string Shown(bool terminal, const std::vector<Step>& steps) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* err = open_memstream(&text, &size);
  double now = 0;
  {
    Progress progress(err, terminal, [&] { return now; });
    for (const Step& step : steps) {
      now = step.at;
      progress.Show("reading logs", step.done, 100);
    }
  }
  std::fclose(err);
  std::string shown(text, size);
  std::free(text);
  return shown;
}

TEST(Progress, ShowsLongRunsOnATerminalOnly) {
  // Nothing in the first second; then at most every tenth of a second, the
  // last step always; cleared at the end.
  std::vector<Step> steps = {{0.5, 1}, {1.0, 9}, {1.05, 10}, {1.2, 99}, {1.21, 100}};
  const std::string last = "zmk-report: reading logs: 100 of 100";
  EXPECT_EQ(Shown(true, steps),
            "\rzmk-report: reading logs: 9 of 100"
            "\rzmk-report: reading logs: 99 of 100"
            "\r" +
                last + "\r" + std::string(last.size(), ' ') + "\r");
  EXPECT_EQ(Shown(false, steps), "");
  EXPECT_EQ(Shown(true, {{0.2, 1}, {0.9, 100}}), "");
}

}  // namespace
}  // namespace zmk
