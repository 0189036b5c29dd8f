/*
 * Turns a layout into the plan by which log lines are composed. A first pass over the fields, in
 * order of precedence, settles who owns each column and notes the losers; a second pass over the
 * columns lists the owners from left to right and measures the room between them. Widths are
 * worked out for every field, placed or not.
 */
#include "zmklog/layout_plan.h"

#include <algorithm>
#include <string>


namespace zmk {

namespace {

std::size_t LongestCode(const std::string* codes, std::size_t n) {
  std::size_t longest = 0;
  for (std::size_t k = 0; k < n; ++k) longest = std::max(longest, codes[k].size());
  return longest;
}

// The widest text that `field` can write under `layout`.
std::size_t WidestText(int field, const LayoutConfig& layout) {
  switch (field) {
    case OWNCALLPOS:
    case CALLPOS:
      return kCallLength;
    case OWNWWLPOS:
    case WWLRECEIVEDPOS:
      return kLocatorLength;
    case OWNOPTEXCHANGEPOS:
    case OPTEXCHANGERECEIVEDPOS:
      return kExchangeLength;
    case FREQUENCYPOS: {
      std::size_t longest = 0;
      // The layout does not say which band or mode a log will use, so the phone and morse codes of
      // every band count.
      for (const BandCodePair& pair : layout.BandCodes) {
        longest = std::max({longest, pair.phone.size(), pair.morse.size()});
      }
      return longest;
    }
    case MODEPOS:
      return LongestCode(layout.ModeCodes.data(), layout.ModeCodes.size());
    case DATEPOS: {
      char text[kMaxDateText];
      // Only the length matters: the pieces of an eight-digit date have fixed sizes, so any such
      // date gives the same width for a form.
      return FormatDate(layout.DATEFORMAT, "19931106", text);
    }
    case QSLPOS:
      return LongestCode(layout.QslCodes.data(), layout.QslCodes.size());
    case MEMOPOS:
      return layout.MEMO.size();
    case QTFPOS:  // 0..360
      return 3;
    case QSONORECEIVEDPOS:  // 0..9999
      return 4;
    case QSOPOINTSPOS:  // 0..999999
      return 6;
    default:  // a text as wide on every line
      return FixedWidth(field, layout.TIMEFORMAT);
  }
}

}  // namespace

LayoutPlan PlanLayout(const LayoutConfig& layout) {
  LayoutPlan plan;
  plan.length = layout.TOTALLINELENGTH;
  std::array<int, 256> winner;
  // -1 marks a free column. Columns are 8-bit numbers, so 256 entries cover every index; entry 0
  // stays unused.
  winner.fill(-1);
  for (int field = 0; field < kFieldCount; ++field) {
    plan.fixed_width[field] = FixedWidth(field, layout.TIMEFORMAT);
    plan.widest[field] = WidestText(field, layout);
    std::uint8_t column = layout.positions[field];
    // Column 0 means that the layout does not place the field, so it is not listed as left out
    // either.
    if (column == 0) continue;
    // Tested before the shared column, so fields beyond the line are listed with -1 even when they
    // share a column.
    if (column > plan.length) {
      plan.left_out.push_back({field, -1});
    } else if (winner[column] >= 0) {
      plan.left_out.push_back({field, winner[column]});
    } else {
      winner[column] = field;  // the first field in order of precedence wins it
    }
  }
  for (std::size_t column = 1; column <= plan.length; ++column) {
    if (winner[column] < 0) continue;
    // A field's room is known only once the next one is found: columns 1 and 10 give the first a
    // room of 9. The last field keeps kComposeRoom.
    if (!plan.placed.empty()) plan.placed.back().room = column - plan.placed.back().column;
    plan.placed.push_back({column, winner[column], kComposeRoom});
  }
  return plan;
}

}  // namespace zmk
