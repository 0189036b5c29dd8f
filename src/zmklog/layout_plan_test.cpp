#include "zmklog/layout_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace zmk {
namespace {

// The placed fields as "KEY@column+room", the left out as "KEY<WINNER".
std::string Placed(const LayoutPlan& plan) {
  std::string text;
  for (const PlacedField& placed : plan.placed) {
    text += std::string(kPositionKeys[placed.field]) + "@" + std::to_string(placed.column) +
            "+" + (placed.room == kComposeRoom ? "end" : std::to_string(placed.room)) + " ";
  }
  for (const LeftOutField& out : plan.left_out) {
    text += std::string(kPositionKeys[out.field]) + "<" +
            (out.winner < 0 ? "beyond" : std::string(kPositionKeys[out.winner])) + " ";
  }
  return text;
}

// The first field in order of precedence wins a shared column; fields
// beyond the line are left out; each placed field has the room up to the
// next.
TEST(PlanLayout, ColumnsRoomsAndWinners) {
  LayoutConfig layout;
  layout.TOTALLINELENGTH = 30;
  layout.positions[CALLPOS] = 10;
  layout.positions[DATEPOS] = 1;
  layout.positions[QRBPOS] = 10;     // after CALLPOS in precedence: loses
  layout.positions[MEMOPOS] = 31;    // beyond the line
  layout.positions[TIMEPOS] = 25;
  layout.positions[OWNCALLPOS] = 25;  // before TIMEPOS in precedence: wins
  EXPECT_EQ(Placed(PlanLayout(layout)),
            "DATEPOS@1+9 CALLPOS@10+15 OWNCALLPOS@25+end TIMEPOS<OWNCALLPOS "
            "QRBPOS<CALLPOS MEMOPOS<beyond ");
}

TEST(PlanLayout, WidestTextOfEachField) {
  LayoutConfig layout;
  layout.DATEFORMAT = 12;  // dd.mm.yyyy
  layout.TIMEFORMAT = 1;   // hh.mm
  layout.BandCodes[3].morse = "220MHZCW";
  layout.ModeCodes[4] = "RTTY";
  layout.MEMO = "memo";
  LayoutPlan plan = PlanLayout(layout);
  EXPECT_EQ(plan.widest[DATEPOS], 10u);
  EXPECT_EQ(plan.widest[TIMEPOS], 5u);
  EXPECT_EQ(plan.fixed_width[TIMEPOS], 5u);
  EXPECT_EQ(plan.widest[FREQUENCYPOS], 8u);
  EXPECT_EQ(plan.widest[MODEPOS], 4u);
  EXPECT_EQ(plan.widest[MEMOPOS], 4u);
  EXPECT_EQ(plan.widest[CALLPOS], 14u);
  EXPECT_EQ(plan.fixed_width[CALLPOS], 0u);
  EXPECT_EQ(plan.widest[QSOPOINTSPOS], 6u);
  EXPECT_EQ(plan.widest[NEWWWLPOS], 1u);
}

}  // namespace
}  // namespace zmk
