// A data file as the reader took it: the contest rules and the band of its
// definition section, and its contacts. A load that is explained also keeps
// what the reader decided on the way: for each contact the line it stood
// on and what was not stored as written (the raw text of each field that
// fell back or was cut, a field without its ";"), and the facts of the
// file itself (its lines, its line ends, its sections). Many loaded logs
// can live at once; each holds only what its own contacts need.
// Tested through data_file_test.cpp.
#ifndef ZMK_MODEL_LOADED_LOG_H_
#define ZMK_MODEL_LOADED_LOG_H_

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/contest_rules.h"
#include "model/qso_table.h"
#include "platform/byte_facts.h"
#include "text/line_number.h"

namespace zmk {

// What the reader did with a contact line other than store it as written,
// in the order it looks at the line.
enum class ReadingNote : std::uint8_t {
  kEmptyLine,         // nothing but blanks and ";": a contact of fallbacks
  kLineCut,           // longer than the reader keeps: the rest was not read
  kMisplaced,         // no ";" after the date or the time: fields from the wrong places
  kUnended,           // a last field without its ";", not read (`field` says which)
  kDate,              // not a date: the fallback stored
  kTime,              // no time: 0 stored
  kCallCut,           // the callsign cut to its width
  kMode,              // a mode out of its bounds or no number: 0 stored
  kSerial,            // the serial number received, the same
  kExchangeCut,       // the exchange cut to its width
  kLocatorCut,        // the locator cut to its width
  kDistance,          // the distance out of its bounds or no number: 0 stored
  kBearing,           // the bearing, the same
  kPointsNotNumber,   // the points no number of 0 or more: 0 stored
  kPointsOverMaximum,  // `value` points above MAXQSOPOINTS: 0 stored
  kPointsNoMaximum,   // `value` points and no MAXQSOPOINTS line: 0 stored
  kPointsStatus,      // `value` points not kept: the status (`text`) is not V
  kStatus,            // the status written in the data file is E, I or D (`text`)
  // A report field (`field` 5 or 7, its text) that also holds the serial
  // number (`value`), with the serial number's own field empty: see
  // SplitReportAndSerial.
  kSerialInReport,
};

struct ContactNote {
  std::uint16_t contact = 0;  // 1..count
  ReadingNote what = ReadingNote::kLineCut;
  std::uint8_t field = 0;    // kUnended: the number of the field (3..19)
  std::int32_t value = 0;    // the kPoints notes: the points the line gives
  std::uint32_t text_at = 0;  // the field's text as it stands in the line, in
  std::uint32_t text_size = 0;  // LoadedLog::note_texts
};

// Contact `contact` stands on line `line`, and those after it, up to the
// next run, on the lines that follow.
struct LineRun {
  std::uint16_t contact = 0;
  LineNumber line = 0;
};

// What an explained load found of the file itself.
struct FileFacts {
  ByteFacts bytes;
  LineNumber lines = 0;  // read to the file's end; 0 for a file with no byte
  std::string first_line;
  LineNumber contacts_marker = 0;  // the "[QSORecords]" the contacts follow; 0: none
  std::int64_t contact_lines_not_read = 0;  // lines with text past the last contact kept
  std::string comment;                      // the value of the last COMMENT line
  std::string own_locator;                  // the value of the last OWNWWL line, as written
  std::vector<std::string> operators;       // the OPERATORn values, in file order
};

struct LoadedLog {
  ContestRules rules;
  char band_letter = '\0';  // from the "Band=" line; none until one names it
  QsoTable table;           // contacts in entries 1..count
  std::uint16_t count = 0;

  // An explained load only.
  bool explained = false;
  FileFacts file;
  std::vector<ContactNote> notes;  // in contact order
  std::string note_texts;          // the texts of the notes, one after the other
  std::vector<LineRun> line_runs;  // in contact order, the first for contact 1

  std::string_view TextOf(const ContactNote& note) const {
    return std::string_view(note_texts).substr(note.text_at, note.text_size);
  }

  // The line contact `i` stands on (explained loads).
  LineNumber LineOf(int i) const {
    auto after = std::upper_bound(
        line_runs.begin(), line_runs.end(), i,
        [](int contact, const LineRun& run) { return contact < run.contact; });
    if (after == line_runs.begin()) return 0;
    const LineRun& run = *(after - 1);
    return run.line + (i - run.contact);
  }
};

}  // namespace zmk

#endif  // ZMK_MODEL_LOADED_LOG_H_
