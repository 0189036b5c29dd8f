// Listens to the data-file reader and keeps what the report needs of each
// line: how many there are, the first one, where the contacts marker
// stands, and for each contact its line number and the raw texts of the
// fields that the reader may change.
#ifndef ZMK_REPORT_LINE_RECORDER_H_
#define ZMK_REPORT_LINE_RECORDER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_file.h"

namespace zmk {

// A contact line's fields as they stand in the file.
struct RawContact {
  std::int64_t line = 0;
  bool cut = false;        // the line was longer than the reader keeps
  bool misplaced = false;  // the date and time are not where they belong
  std::string date, time;  // the characters at their fixed places
  std::string call, mode, serial, exchange, locator, distance, bearing, points, status;
  std::string unended;    // a last field without its ";", not read
  int unended_field = 0;  // its number
};

class LineRecorder : public LoadListener {
 public:
  void OnLine(std::string_view line, bool cut) override;
  void OnEmptyLines(std::int64_t count) override;
  void OnContact(int i) override;

  std::int64_t lines() const { return lines_; }
  const std::string& first_line() const { return first_line_; }
  bool saw_records_marker() const { return records_marker_ > 0; }
  std::int64_t not_read() const { return not_read_; }
  // The COMMENT value of the definition section (the last one), and the
  // OPERATORn values of the operator section in file order.
  const std::string& comment() const { return comment_; }
  const std::vector<std::string>& operators() const { return operators_; }
  // Contacts 1..count at [i - 1].
  const std::vector<RawContact>& contacts() const { return contacts_; }

 private:
  // Where the reader is, as it walks the file.
  enum class Section { kHeader, kDefinitions, kOperators, kContacts, kNone };
  void Follow(std::string_view line);

  std::int64_t lines_ = 0;
  Section section_ = Section::kHeader;
  std::string comment_;
  std::vector<std::string> operators_;
  std::string first_line_;
  std::int64_t records_marker_ = 0;  // the first "[QSORecords]" before a contact
  std::int64_t not_read_ = 0;
  std::string_view last_line_;  // valid during OnContact only
  bool last_cut_ = false;
  std::vector<RawContact> contacts_;
};

}  // namespace zmk

#endif  // ZMK_REPORT_LINE_RECORDER_H_
