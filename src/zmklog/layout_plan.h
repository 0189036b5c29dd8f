// The plan of a log line that a layout gives, made once for a run: which
// field writes at each column (the first field in order of precedence wins
// a column it shares), the room each has up to the next, the widest text
// each can write, and the fields the line leaves out. The log writer
// composes lines by it; tools that check a layout read it.
#ifndef ZMK_ZMKLOG_LAYOUT_PLAN_H_
#define ZMK_ZMKLOG_LAYOUT_PLAN_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/layout.h"
#include "platform/limits.h"
#include "zmklog/date_time.h"

namespace zmk {

// Room that a line needs while it is composed: the walk may append one
// text of up to 255 characters at a column up to 255 before it cuts.
constexpr std::size_t kComposeRoom = 2 * kMaxText;

struct PlacedField {
  std::size_t column;  // 1-based
  int field;
  std::size_t room;  // columns up to the next placed field; the last: kComposeRoom
};

// A field that the line does not write where the layout puts it.
struct LeftOutField {
  int field;
  int winner;  // the field that writes at its column; -1: beyond the line
};

struct LayoutPlan {
  std::size_t length = 0;            // TOTALLINELENGTH
  std::vector<PlacedField> placed;   // by column: the field that writes there
  std::vector<LeftOutField> left_out;  // in field order
  // For each field, the widest text it can write under the layout, and the
  // width of a text that is as wide on every line (0 for the others).
  std::array<std::size_t, kFieldCount> widest{};
  std::array<std::size_t, kFieldCount> fixed_width{};
};

// The plan of `layout`.
LayoutPlan PlanLayout(const LayoutConfig& layout);

// The width of the text of a field that is as wide on every line (the
// time in its form `time_form`, the reports, the own serial number of a
// contact below 10000, the distance of a 16-bit number, the flags); 0 for
// the others.
constexpr std::size_t FixedWidth(int field, std::uint8_t time_form) {
  switch (field) {
    case TIMEPOS:
      return TimeTextWidth(time_form);
    case RSTSENTPOS:
    case RSTRECEIVEDPOS:
      return 3;
    case QSONOSENTPOS:
      return 4;
    case QRBPOS:
      return 6;
    case NEWOPTEXCHANGEPOS:
    case NEWWWLPOS:
    case NEWDXCCPOS:
      return 1;
    default:
      return 0;
  }
}

// True for the fields whose text is the same on every line of a run: the
// own station's and the memo.
constexpr bool IsConstantField(int field) {
  return field == OWNCALLPOS || field == OWNWWLPOS || field == OWNOPTEXCHANGEPOS ||
         field == MEMOPOS;
}

}  // namespace zmk

#endif  // ZMK_ZMKLOG_LAYOUT_PLAN_H_
