/*
 * Re-reads one contact line by the reader's bounds and records where the stored contact differs
 * from the text. NoteContactLine is the way in: it splits the line into fields, ends early for a
 * contact of fallbacks, and otherwise runs the checks in a fixed order through LineNotes, which
 * appends to the log's notes and note_texts. The contact table itself is neither read nor changed
 * here. Calls must come in contact order, since notes are only appended and LoadedLog keeps them
 * in that order.
 */
#include "model/reading_notes.h"

#include <limits>

#include "model/contact_line.h"
#include "model/number_field.h"
#include "model/report_and_serial.h"
#include "platform/limits.h"
#include "text/text_utils.h"

namespace zmk {

namespace {

class LineNotes {
 public:
  LineNotes(int i, LoadedLog& log) : i_(i), log_(log) {}

  // The offset is taken before the text is appended, so it points at the text's own start. Offsets
  // stay right when note_texts grows and moves, where a view into it would not.
  void Add(ReadingNote what, std::string_view text, std::int32_t value = 0,
           int field = 0) {
    ContactNote note;
    note.contact = static_cast<std::uint16_t>(i_);
    note.what = what;
    note.field = static_cast<std::uint8_t>(field);
    note.value = value;
    note.text_at = static_cast<std::uint32_t>(log_.note_texts.size());
    note.text_size = static_cast<std::uint32_t>(text.size());
    log_.note_texts.append(text);
    log_.notes.push_back(note);
  }

  // A number field that fell back: with text only, unless `even_empty`.
  void Number(ReadingNote what, std::string_view text, const FieldBounds& bounds,
              bool even_empty = false) {
    // The parsed number is dropped; only whether the text parses within the bounds matters. A mode
    // of "12" is noted against 0..9, an empty mode is not.
    std::int32_t value;
    if ((even_empty || !text.empty()) &&
        !ParseBoundedNumber(text, bounds.minimum, bounds.maximum, value)) {
      Add(what, text);
    }
  }

  // The note keeps the whole text, not just the part cut off. A text of exactly `width` characters
  // fits and gives no note.
  void Cut(ReadingNote what, std::string_view text, std::size_t width) {
    if (text.size() > width) Add(what, text);
  }

 private:
  int i_;
  LoadedLog& log_;
};

bool IsStatusLetter(char c) {
  return c == 'V' || c == 'D' || c == 'E' || c == 'I';
}

// The points of the line, and why they were not kept when they were not.
void NotePoints(const ContactLine& fields, const ContestRules& rules, LineNotes& notes) {
  std::string_view text = fields[kPointsField];
  if (text.empty()) return;
  std::int32_t points;
  if (!ParseBoundedNumber(text, 0, std::numeric_limits<std::int32_t>::max(), points)) {
    notes.Add(ReadingNote::kPointsNotNumber, text);
    return;
  }
  // With MAXQSOPOINTS 0, a line giving 5 points ends here as kPointsNoMaximum, while 0 points
  // pass, having lost nothing.
  if (points > rules.MAXQSOPOINTS) {
    notes.Add(rules.MAXQSOPOINTS == 0 ? ReadingNote::kPointsNoMaximum
                                      : ReadingNote::kPointsOverMaximum,
              text, points);
    return;
  }
  std::string_view status = fields[kStatusField];
  // A status letter of its own says why; any other first character gives V
  // without the points.
  if (points > 0 && (status.empty() || !IsStatusLetter(status[0]))) {
    notes.Add(ReadingNote::kPointsStatus, status, points);
  }
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// True when the line holds nothing but blanks and ";" up to its status:
// a contact made of fallbacks.
bool IsEmptyContact(const ContactLine& fields) {
  if (!IsBlank(fields.Date()) || !IsBlank(fields.Time())) return false;
  for (int field = kCallField; field < kStatusField; ++field) {
    if (!IsBlank(fields[field])) return false;
  }
  return true;
}

void NoteSerialInReport(const ContactLine& fields, int field, int serial_field, int mode,
                        LineNotes& notes) {
  std::string_view report = fields[field];
  ReportAndSerial split = SplitReportAndSerial(report, mode, fields[serial_field]);
  if (split.report_length > 0) {
    notes.Add(ReadingNote::kSerialInReport, report, split.serial, field);
  }
}

}  // namespace

void NoteContactLine(std::string_view line, bool cut, const ContestRules& rules, int i,
                     LoadedLog& log) {
  LineNotes note(i, log);
  ContactLine fields(line);
  // Must come first: an empty date and time would otherwise each add a note of their own.
  if (IsEmptyContact(fields)) {
    note.Add(ReadingNote::kEmptyLine, {});
    return;
  }
  if (cut) note.Add(ReadingNote::kLineCut, {});
  // The size test guards the index: a line that stops at or before the date's end has no byte
  // there to be misplaced.
  bool date_ended = line.size() <= kDateLength || line[kDateLength] == ';';
  std::size_t time_end = kTimeStart + kTimeLength;
  bool time_ended = line.size() <= time_end || line[time_end] == ';';
  if (!date_ended || !time_ended) note.Add(ReadingNote::kMisplaced, {});
  if (!fields.Unended().empty()) {
    note.Add(ReadingNote::kUnended, fields.Unended(), 0, fields.UnendedField());
  }
  note.Number(ReadingNote::kDate, fields.Date(), kDateBounds, true);
  note.Number(ReadingNote::kTime, fields.Time(), kTimeBounds, true);
  note.Cut(ReadingNote::kCallCut, fields[kCallField], kCallLength);
  note.Number(ReadingNote::kMode, fields[kModeField], kModeBounds);
  note.Number(ReadingNote::kSerial, fields[kSerialField], kSerialBounds);
  note.Cut(ReadingNote::kExchangeCut, fields[kExchangeField], kExchangeLength);
  note.Cut(ReadingNote::kLocatorCut, fields[kLocatorField], kLocatorLength);
  note.Number(ReadingNote::kDistance, fields[kDistanceField], kDistanceBounds);
  note.Number(ReadingNote::kBearing, fields[kBearingField], kBearingBounds);
  // The mode with its fallback, so that a mode of "12" splits the reports as mode 0 does, after
  // two digits.
  std::int32_t mode = ParseBoundedLong(fields[kModeField], kModeBounds.minimum,
                                       kModeBounds.maximum, kModeBounds.fallback);
  NoteSerialInReport(fields, kRstSentField, kRstSentField + 1, mode, note);
  NoteSerialInReport(fields, kRstReceivedField, kSerialField, mode, note);
  NotePoints(fields, rules, note);
  std::string_view status = fields[kStatusField];
  // V is the normal case and gets no note. Only the letter is kept, so "Dx" is noted as "D".
  if (!status.empty() && IsStatusLetter(status[0]) && status[0] != 'V') {
    note.Add(ReadingNote::kStatus, status.substr(0, 1));
  }
}

}  // namespace zmk
