// What the listings of a cross-check show of a line: its raw text and
// where it stands, and the notes beside it (a busted call that other logs
// name too, what else a busted call's line differs in, the swapped serial
// columns, the numbers sent that place a contact in time, a clock that is
// off, the line on another band), with the look-ups they need.
// Tested through the golden files of outputs_test.cpp and
// tests/e2e/report_cross_verdicts_e2e_test.cpp.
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

// The width of the prose of the text outputs.
inline constexpr std::size_t kProseWidth = 80;

// The lines, each where it stands ("S51A.edi:19") after `indent`, and
// below it its raw text escaped, never wrapped, after two blanks.
std::string ShownLines(const CrossContest& contest, RawLineSource& raw,
                       const std::vector<LineRef>& lines, const std::string& indent);

// `text` wrapped to kProseWidth after `indent`, its later lines two
// blanks further in.
std::string Prose(const std::string& text, const std::string& indent);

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

// A note on a line, and the line of another log it shows, if any.
struct LineNote {
  std::string text;
  LineRef shown{kNoPartner, 0};

  bool operator==(const LineNote& other) const {
    return text == other.text && shown.log == other.shown.log &&
           shown.line == other.shown.line;
  }
};

// The notes of a line: for the committee only (`committee`), the busted
// call that other logs name too; what else a busted call's line differs
// in, not charged; the swapped columns; of a pair more than the window
// apart the numbers each log sent around its line, which place the
// contact in time, and the clocks; the clock of a log whose line is not
// in the other log; and the line on another band.
std::vector<LineNote> LineNotes(const CrossContest& contest, LineRef ref, bool committee);

// The notes after `indent`, each wrapped, the line a note shows below it.
std::string ShownNotes(const CrossContest& contest, RawLineSource& raw,
                       const std::vector<LineNote>& notes, const std::string& indent);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_NOTES_H_
