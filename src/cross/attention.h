// What in a cross-checked contest needs a person, for the committee's list
// that opens the outputs: logs that cannot be ranked (no band, no call, no
// records), logs cut short, clocks that seem off, serial columns that look
// swapped, copies set aside, logs that name one station too often; and
// lines: busted calls that other logs name too (judge by hand), the
// witnesses of probable busts, lines with a station whose log is cut
// short. In the order of the groups, their logs by name, then by line.
// Tested in attention_test.cpp.
#ifndef ZMK_CROSS_ATTENTION_H_
#define ZMK_CROSS_ATTENTION_H_

#include <cstdint>
#include <vector>

#include "cross/contest.h"

namespace zmk {

enum class AttentionKind : std::uint8_t {
  kNotRanked,      // no band, call or records (LogResult::unranked)
  kCutShort,       // fewer record lines than [QSORecords;N] declares
  kFinding,        // a finding of the cross-check on the log (`finding`)
  kJudgeByHand,    // a line's busted call that other logs name too
  kWitness,        // a line that is the witness of a probable bust
  kAfterCutShort,  // a line with a station whose log is cut short
};

struct Attention {
  AttentionKind kind = AttentionKind::kNotRanked;
  std::uint32_t log = 0;
  std::uint32_t line = kNoPartner;  // an index in the log's lines; kNoPartner: the log
  std::uint32_t finding = 0;        // kFinding: an index in the log's findings
};

std::vector<Attention> NeedingAPerson(const CrossContest& contest);

}  // namespace zmk

#endif  // ZMK_CROSS_ATTENTION_H_
