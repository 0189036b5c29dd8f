// What an explained reading notes of a contact line: each thing the reader
// did other than store the line as written, in the order it looks at the
// line, with the field's text as it stands.
#ifndef ZMK_MODEL_READING_NOTES_H_
#define ZMK_MODEL_READING_NOTES_H_

#include <string_view>
#include <vector>

#include "model/contest_rules.h"
#include "model/loaded_log.h"

namespace zmk {

// A report and a serial number written in one field, as some loggers do
// (59001): the report is its first 3 digits when the mode is 2 (CW), else
// its first 2, and the serial number the rest, when the field is all
// digits, at least two of them remain and the serial number's own field is
// empty. `report_length` 0: no serial number in the field.
struct ReportAndSerial {
  std::size_t report_length = 0;
  std::int32_t serial = 0;
};
ReportAndSerial SplitReportAndSerial(std::string_view report, int mode,
                                     std::string_view serial_field);

// Adds the notes of contact `i`, read from `line` (the line as the reader
// keeps it, `cut` when it was longer) under `rules`, to the notes of `log`.
void NoteContactLine(std::string_view line, bool cut, const ContestRules& rules, int i,
                     LoadedLog& log);

}  // namespace zmk

#endif  // ZMK_MODEL_READING_NOTES_H_
