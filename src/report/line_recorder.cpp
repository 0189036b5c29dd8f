#include "report/line_recorder.h"

#include "model/contact_line.h"
#include "platform/limits.h"

namespace zmk {

void LineRecorder::OnLine(std::string_view line, bool cut) {
  ++lines_;
  if (lines_ == 1) first_line_ = line;
  if (contacts_.empty() && records_marker_ == 0 && line == "[QSORecords]") {
    records_marker_ = lines_;
  }
  // Past the last contact that can be stored, every line with text would
  // have been one.
  if (static_cast<int>(contacts_.size()) == kMaxContacts && !line.empty()) ++not_read_;
  last_line_ = line;
  last_cut_ = cut;
}

void LineRecorder::OnContact(int /*i*/) {
  ContactLine fields(last_line_);
  RawContact raw;
  raw.line = lines_;
  raw.cut = last_cut_;
  raw.misplaced = (last_line_.size() > 8 && last_line_[8] != ';') ||
                  (last_line_.size() > 13 && last_line_[13] != ';');
  raw.date = fields.Part(0, 8);
  raw.time = fields.Part(9, 4);
  raw.call = fields[3];
  raw.mode = fields[4];
  raw.serial = fields[8];
  raw.exchange = fields[9];
  raw.locator = fields[10];
  raw.distance = fields[12];
  raw.bearing = fields[13];
  raw.points = fields[14];
  raw.status = fields[19];
  contacts_.push_back(std::move(raw));
}

}  // namespace zmk
