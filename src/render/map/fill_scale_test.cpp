/*
 * Checks the table's label contrasts, the ratio's two extremes and the bounds between steps.
 */
#include "render/map/fill_scale.h"

#include <gtest/gtest.h>

namespace zmk {
namespace {

TEST(FillScaleTest, EveryLabelKeepsItsContrast) {
  for (const FillStep& step : kFillSteps) {
    EXPECT_GE(ContrastRatio(step.fill, step.label), 4.5)
        << step.fill << " " << step.label;
  }
  EXPECT_NEAR(ContrastRatio("#000000", "#ffffff"), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio("#777777", "#777777"), 1.0, 1e-9);
}

TEST(FillScaleTest, StepsByContacts) {
  EXPECT_EQ(StepFor(1).from, 1);
  // Between the bounds 2 and 4 the lower step holds; the last step, from 32, has no upper limit.
  EXPECT_EQ(StepFor(3).from, 2);
  EXPECT_EQ(StepFor(4).from, 4);
  EXPECT_EQ(StepFor(31).from, 16);
  EXPECT_EQ(StepFor(1999).from, 32);
}

}  // namespace
}  // namespace zmk
