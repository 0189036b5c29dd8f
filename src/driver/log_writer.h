// The output log "ZMK.LOG": one fixed-column line for each valid contact,
// composed by walking the columns of the layout, plus the band letter that
// selects the band codes for the whole log.
#ifndef ZMK_DRIVER_LOG_WRITER_H_
#define ZMK_DRIVER_LOG_WRITER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/date_time.h"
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

// Room that a line needs while it is composed: the walk may append one
// text of up to 255 characters at a column up to 255 before it cuts.
constexpr std::size_t kComposeRoom = 2 * kMaxText;

// Composes the log lines of one run. What the layout and the run fix is
// worked out once: the fields in column order, the band codes, and a
// template line that holds the own station's data and the memo. A line
// whose every field fits the room before the next field is that template
// with the contact's own texts put in at their columns; any other line is
// composed by the column walk itself.
class LogLineComposer {
 public:
  explicit LogLineComposer(const LogSources& sources);

  // Writes the log line of contact `i` into `out`, which has room for
  // kComposeRoom characters, and gives its length.
  std::size_t ComposeLogLine(int i, char* out);

 private:
  struct PlacedField {
    std::size_t column;  // 1-based
    int field;
    std::size_t room;  // columns up to the next placed field
  };

  // Writes the text of `field` for contact `i` at `out` and gives its
  // length.
  std::size_t WriteField(int field, int i, char* out);
  // Puts the texts of contact `i` into the template copied to `out`; false
  // when one of them does not fit its room.
  template <int... Fields>
  bool FillTemplate(int i, char* out, std::integer_sequence<int, Fields...>);
  bool FillField(int field, int i, char* out);
  // The column walk, in general.
  std::size_t WalkColumns(int i, char* out);

  static constexpr std::uint8_t kNotInTemplate = 0;

  const LogSources& sources_;
  std::size_t length_;               // TOTALLINELENGTH
  std::vector<PlacedField> placed_;  // by column: the first field of each column
  std::string template_;             // empty when the template cannot serve
  // For each field that differs per contact: its column in the template
  // (kNotInTemplate when it is not placed) and the room it has there.
  std::array<std::uint8_t, kFieldCount> template_column_{};
  std::array<std::size_t, kFieldCount> template_room_{};
  std::string_view phone_code_;
  std::string_view morse_code_;
  // The last date written and its text: a contest has few dates.
  std::int32_t last_date_ = -1;
  char last_date_text_[kMaxDateText];
  std::size_t last_date_size_ = 0;
};

// An RST number as 3 characters; 0 gives three blanks.
void FormatRst(std::uint16_t value, char out[3]);
// A serial number: a blank and 3 digits below 1000, 4 digits from 1000; 0
// gives four blanks. Gives the number of characters written.
std::size_t FormatQsoNumber(std::uint16_t value, char* out);
// `value` right-aligned in at least `width` characters; gives their number.
std::size_t PadNumber(std::int32_t value, std::size_t width, char* out);

}  // namespace zmk

#endif  // ZMK_DRIVER_LOG_WRITER_H_
