#include "report/line_recorder.h"

#include "model/contact_line.h"
#include "platform/limits.h"
#include "util/text_utils.h"

namespace zmk {

namespace {

constexpr std::string_view kOperators = "[Operators]";
constexpr std::string_view kQsoRecords = "[QSORecords]";

bool IsOperatorKey(std::string_view key) {
  constexpr std::string_view kPrefix = "OPERATOR";
  if (key.size() <= kPrefix.size() || key.substr(0, kPrefix.size()) != kPrefix)
    return false;
  return key.find_first_not_of("0123456789", kPrefix.size()) == std::string_view::npos;
}

}  // namespace

// The sections as the reader takes them: the definitions after the header
// up to the first marker, then the operators up to the contacts marker.
void LineRecorder::Follow(std::string_view line) {
  switch (section_) {
    case Section::kHeader:
      section_ = line == "[Dravik Data]" ? Section::kDefinitions : Section::kNone;
      return;
    case Section::kDefinitions:
    case Section::kOperators: {
      if (line == kQsoRecords) {
        section_ = Section::kContacts;
        return;
      }
      if (section_ == Section::kDefinitions && line == kOperators) {
        section_ = Section::kOperators;
        return;
      }
      KeyValue kv = SplitKeyValue(line);
      if (section_ == Section::kDefinitions && kv.key() == "COMMENT") {
        comment_ = kv.value;
      } else if (section_ == Section::kOperators && IsOperatorKey(kv.key())) {
        operators_.emplace_back(kv.value);
      }
      return;
    }
    case Section::kContacts:
    case Section::kNone:
      return;
  }
}

void LineRecorder::OnLine(std::string_view line, bool cut) {
  ++lines_;
  Follow(line);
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

void LineRecorder::OnEmptyLines(std::int64_t count) {
  // An empty line changes no section and holds no contact.
  lines_ += count;
  if (count > 0) last_line_ = {};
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
  raw.unended = fields.Unended();
  raw.unended_field = fields.UnendedField();
  contacts_.push_back(std::move(raw));
}

}  // namespace zmk
