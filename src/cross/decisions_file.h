// The committee's decisions on a cross-checked contest as its decisions
// file writes them: one decision a line, "TARGET ACTION [ARGUMENTS]
// [by=WHO] [on=YYYY-MM-DD] -- REASON". A target names a log or a line by
// content: the log's name as the outputs give it and the first 12 hex
// digits of the SHA-256 of its bytes, so that a decision on a log that has
// since changed is known to be stale. The file is read from bytes; what is
// wrong with it is found line by line, and then what its decisions say
// against each other.
#ifndef ZMK_CROSS_DECISIONS_FILE_H_
#define ZMK_CROSS_DECISIONS_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zmk {

// The hex digits of a log's hash that a target carries.
inline constexpr std::size_t kTargetHashDigits = 12;
// The largest clock correction, in minutes either way: a week.
inline constexpr std::int32_t kLargestClockMinutes = 7 * 24 * 60;

// A log as a decision names it; `hash` in lower case.
struct LogRef {
  std::string name;
  std::string hash;

  bool operator==(const LogRef& other) const {
    return name == other.name && hash == other.hash;
  }
};

// A line of a log, by its number in the file (from 1).
struct LineRef {
  LogRef log;
  std::uint64_t line = 0;

  bool operator==(const LineRef& other) const {
    return log == other.log && line == other.line;
  }
};

enum class DecisionTarget : std::uint8_t { kContest, kLog, kLine };

enum class DecisionAction : std::uint8_t {
  // On a line.
  kConfirm,  // it scores, whatever the check said
  kVoid,     // it scores 0
  kPair,     // it and `other` are one contact
  kUnpair,   // it and its partner are judged as unpaired lines
  // On a log.
  kCheckLog,    // matched, never ranked
  kLate,        // a check log, listed as late
  kRemove,      // takes no part
  kDisqualify,  // not ranked; its lines still confirm others
  kSection,     // ranked in section `value`
  kClock,       // its times moved back by `minutes`
  kCharset,     // its bytes read in charset `value`
  kNote,        // the reason is a remark shown with the log
  // On the contest.
  kStatus,         // `value`: "preliminary" or "final"
  kCommentsUntil,  // `value`: the last day for comments, YYYY-MM-DD
  kSectionList,    // section `value` takes the PSect `spellings`
};

// The action as the file writes it ("confirm", "check-log", ...).
const char* DecisionActionName(DecisionAction action);

struct Decision {
  std::uint32_t at = 0;  // its line in the file, from 1
  DecisionTarget target = DecisionTarget::kContest;
  DecisionAction action = DecisionAction::kNote;
  LineRef line;   // the line of a line's decision; line.log the log of a log's
  LineRef other;  // kPair: the other line
  std::string value;
  std::int32_t minutes = 0;             // kClock
  std::vector<std::string> spellings;   // kSectionList
  std::string by, on;                   // empty when not given
  std::string reason;
};

struct DecisionsError {
  std::uint32_t at = 0;  // the line of the file, from 1
  std::string what;
};

struct DecisionsFile {
  std::vector<Decision> decisions;     // in the file's order
  std::vector<DecisionsError> errors;  // by line; none: the file is sound
};

// Reads a decisions file: UTF-8, LF or CR LF line ends, a "#" that begins
// a word a comment to the end of the line (a reason runs to the end of
// its line, "#" and all), blank lines ignored; the first line that is not
// a comment may be "zmk-decisions 1". Every error of every line is
// listed, then those between the lines' decisions.
DecisionsFile ParseDecisions(std::string_view bytes);

// The target as a decision writes it: "NAME#HASH" and "NAME#HASH:LINE",
// in double quotes when the name holds a blank, a quote or a backslash.
std::string LogTargetText(const LogRef& log);
std::string LineTargetText(const LineRef& line);

// A section name or PSect spelling as sections compare: blanks and tabs
// squeezed to one blank and trimmed, ASCII letters in capitals.
std::string SectionKey(std::string_view name);

}  // namespace zmk

#endif  // ZMK_CROSS_DECISIONS_FILE_H_
