// What the listings of a cross-check show of a line: its raw text and
// where it stands, and the notes beside it (a busted call that other logs
// name too, what else a busted call's line differs in, the swapped serial
// columns, the numbers sent that place a contact in time, a clock that is
// off, the line on another band), with the look-ups they need.
#ifndef ZMK_RENDER_CONTEST_NOTES_H_
#define ZMK_RENDER_CONTEST_NOTES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "cross/contest.h"

namespace zmk {

struct LineRef {
  std::uint32_t log = 0;
  std::uint32_t line = 0;  // an index in the log's lines
};

// The lines, each "S51A.edi:19  " and its raw text escaped, after
// `indent`; the raw texts begin in one column.
std::string ShownLines(const CrossContest& contest, RawLineSource& raw,
                       const std::vector<LineRef>& lines, const std::string& indent);

// The line's partner as a LineRef.
LineRef PartnerOf(const LineVerdict& verdict);

// The log of the group whose station is `station`; kNoPartner: none.
std::uint32_t LogOfStation(const CrossContest& contest, std::uint32_t group,
                           StationKey station);

// The first paired line of the log, other than `line`, that names the
// station `line` names; kNoPartner: none.
std::uint32_t PairedLineOfStation(const CrossContest& contest, std::uint32_t log,
                                  std::uint32_t line);

// What line `copier` of a pair copied wrongly of the other log's station,
// for the class `bit`: "number logged 5, S53C sent 2".
std::string CopyError(const CrossContest& contest, LineRef copier, int bit);

// The line that a probable bust and its witness name of each other.
LineRef WitnessOf(const CrossContest& contest, LineRef ref);

// "S51A: the clock seems off by +12 minutes" (", probably kept in local
// time (UTC+3)") for a log with a clock finding; "" for one without.
std::string ClockNote(const CrossContest& contest, std::uint32_t log);

// The notes of a line, a text each: the busted call that other logs name
// too, and what else its line differs in, not charged; the swapped
// columns; of a pair more than the window apart the numbers each log sent
// around its line, which place the contact in time, and the clocks; the
// clock of a log whose line is not in the other log; and the line on
// another band with its raw text.
std::vector<std::string> LineNotes(const CrossContest& contest, RawLineSource& raw, LineRef ref);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_NOTES_H_
