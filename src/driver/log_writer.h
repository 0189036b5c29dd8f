// The output log "ZMK.LOG": one fixed-column line for each valid contact,
// composed by walking the columns of the layout, plus the band letter that
// selects the band codes for the whole log.
#ifndef ZMK_DRIVER_LOG_WRITER_H_
#define ZMK_DRIVER_LOG_WRITER_H_

#include <array>
#include <cstdint>
#include <string>

#include "driver/layout.h"
#include "driver/run_state.h"
#include "model/contest_rules.h"
#include "model/qso_table.h"
#include "platform/env.h"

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

// Writes "ZMK.LOG" for contacts 1..count.
void WriteLog(Env& env, const LogSources& sources, int count);

// Composes log lines; the column plan and the band codes are worked out
// once for all lines.
class LogLineComposer {
 public:
  explicit LogLineComposer(const LogSources& sources);
  // The log line of contact `i` (without its line end), replacing `line`.
  void Compose(int i, std::string& line) const;

 private:
  void AppendField(int field, int i, std::string& line) const;

  const LogSources& sources_;
  std::array<std::int8_t, 256> field_at_column_;  // -1: no field starts there
  const std::string* phone_code_;
  const std::string* morse_code_;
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
