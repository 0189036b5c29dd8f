// The output log "ZMK.LOG": one fixed-column line for each valid contact,
// composed by walking the columns of the layout, plus the band letter that
// selects the band codes for the whole log.
#ifndef ZMK_DRIVER_LOG_WRITER_H_
#define ZMK_DRIVER_LOG_WRITER_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "driver/layout.h"
#include "driver/run_state.h"
#include "model/contest_rules.h"
#include "model/qso_table.h"
#include "platform/env.h"
#include "platform/limits.h"

namespace zmk {

// What a log line is made of.
struct LogSources {
  const QsoTable& table;
  const ContestRules& rules;
  const LayoutConfig& layout;
  const RunState& state;  // band letter and new-multiplier flags
};

// Sets state.BandLetter from the first line of the data file that begins
// with "Band=", when that line has a sixth character.
void FindBandLetter(Env& env, const std::string& name, RunState& state);

// Writes "ZMK.LOG" for contacts 1..count: a new file that replaces an
// earlier log whole once its last line is written.
void WriteLog(Env& env, const LogSources& sources, int count);

// A log line being composed. Its length counts every character appended,
// as the column walk needs; only those up to the line length are kept.
class LineBuilder {
 public:
  // Starts a line of `limit` characters, all blanks until a text is put in.
  void Reset(std::size_t limit) {
    limit_ = limit;
    length_ = 0;
    std::memset(data_, ' ', limit);
  }
  // The walk stops at the first text that reaches the limit, so the line
  // never grows past the limit by more than one text of at most 255
  // characters.
  void Append(const char* text, std::size_t size) {
    char* out = data_ + length_;
    if (size <= 8) {  // most texts: copied without a call
      if (size >= 4) {
        std::memcpy(out, text, 4);
        std::memcpy(out + size - 4, text + size - 4, 4);
      } else {
        for (std::size_t k = 0; k < size; ++k) out[k] = text[k];
      }
    } else {
      std::memcpy(out, text, size);
    }
    length_ += size;
  }
  void Append(const std::string& text) { Append(text.data(), text.size()); }
  // Blanks: where a text has not been put, the line holds blanks already,
  // and the walk appends no blank past the limit.
  void AppendBlanks(std::size_t count) { length_ += count; }
  std::size_t length() const { return length_; }
  // The line cut to its limit.
  std::string_view text() const { return {data_, length_ < limit_ ? length_ : limit_}; }

 private:
  char data_[2 * kMaxText];
  std::size_t limit_ = 0;
  std::size_t length_ = 0;
};

// Composes log lines; the fields in column order and the band codes are
// worked out once for all lines.
class LogLineComposer {
 public:
  explicit LogLineComposer(const LogSources& sources);
  // The log line of contact `i`, without its line end; valid until the
  // next call.
  std::string_view Compose(int i);

 private:
  struct PlacedField {
    std::size_t column;
    int field;
  };

  void AppendField(int field, int i);
  // Appends `value` right-aligned in at least `width` characters.
  void AppendPadded(std::int32_t value, std::size_t width);

  // The written forms of dates and times as patterns: a digit character k
  // stands for character k of the date (yyyymmdd) or time (hhmm) text.
  std::string date_pattern_;
  std::string time_pattern_;
  // The last date written and its text: a contest has few dates.
  std::int32_t last_date_ = 0;
  std::string last_date_text_;

  const LogSources& sources_;
  std::vector<PlacedField> placed_;  // by column; the first field of each column
  const std::string* phone_code_;
  const std::string* morse_code_;
  LineBuilder line_;
};

// The log line of contact `i`.
std::string ComposeLogLine(const LogSources& sources, int i);

// An RST number as 3 characters; 0 gives three blanks.
std::string FormatRst(std::uint16_t value);
// A serial number as 4 characters: a blank and 3 digits below 1000, 4 digits
// from 1000; 0 gives four blanks.
std::string FormatQsoNumber(std::uint16_t value);
// `value` right-aligned in at least `width` characters.
std::string PadNumber(std::int32_t value, std::size_t width);

}  // namespace zmk

#endif  // ZMK_DRIVER_LOG_WRITER_H_
