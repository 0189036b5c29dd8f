// The output log "ZMK.LOG": one fixed-column line for each valid contact,
// composed by walking the columns of the layout, plus the band letter that
// selects the band codes for the whole log.
#ifndef ZMK_ZMKLOG_LOG_WRITER_H_
#define ZMK_ZMKLOG_LOG_WRITER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/contest_rules.h"
#include "model/layout.h"
#include "model/qso_table.h"
#include "platform/env.h"
#include "platform/limits.h"
#include "text/decimal.h"
#include "text/short_copy.h"
#include "zmklog/date_time.h"
#include "zmklog/layout_plan.h"

namespace zmk {

// What a log line is made of.
struct LogSources {
  const QsoTable& table;  // checked: with the new-multiplier flags
  const ContestRules& rules;
  const LayoutConfig& layout;
  char band_letter;  // selects the band codes of the whole log
};

// The name of the log and the location of its run-time errors.
inline constexpr const char* kLogFileName = "ZMK.LOG";
inline constexpr const char* kWriteLogLocation = "WriteLog";

// The DOS error number with which writing "ZMK.LOG" fails before anything
// is written (a directory, one of the run's inputs, a directory that
// cannot be written); 0 when it can be written. WriteLog asks it first;
// a tool that explains a run asks it in place of writing.
int LogRefusal(Env& env);

// Writes "ZMK.LOG" for contacts 1..count: a new file that replaces an
// earlier log whole once its last line is written.
void WriteLog(Env& env, const LogSources& sources, int count);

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

  // The same by the column walk, which serves every line: the slow twin
  // of the template.
  std::size_t WalkColumns(int i, char* out);

 private:
  // What one line is made of, found once for the line.
  struct Contact {
    int i;
    const QsoRecord& record;
    const QsoDetail& detail;
  };
  Contact ContactAt(int i) const;

  // Writes the text of `field` for `contact` at `out` and gives its length.
  std::size_t WriteField(int field, const Contact& contact, char* out);
  // Puts the texts of `contact` into the template copied to `out`; false
  // when one of them does not fit its room.
  // `kAllPlaced` when every field that differs per contact is placed,
  // which spares the test of whether each one is.
  template <bool kAllPlaced, int... Fields>
  bool FillTemplate(const Contact& contact, char* out,
                    std::integer_sequence<int, Fields...>);
  template <bool kAllPlaced>
  bool FillField(int field, const Contact& contact, char* out);

  static constexpr std::uint8_t kNotInTemplate = 0;

  const LogSources& sources_;
  std::size_t length_;               // TOTALLINELENGTH
  std::vector<PlacedField> placed_;  // by column: the first field of each column
  std::string template_;             // empty when the template cannot serve
  // For each field that differs per contact: its column in the template
  // (kNotInTemplate when it is not placed) and the room it has there.
  std::array<std::uint8_t, kFieldCount> template_column_{};
  std::array<std::size_t, kFieldCount> template_room_{};
  bool all_placed_ = false;  // every such field has a column in the template
  // The band code and the mode code of each mode number 0..15.
  std::array<std::string_view, 16> band_code_by_mode_{};
  std::array<std::string_view, 16> mode_code_by_mode_{};
  // The QSL code of each QSL state 0..7.
  std::array<std::string_view, 8> qsl_code_by_state_{};
  // The last date written and its text: a contest has few dates.
  std::int32_t last_date_ = -1;
  char last_date_text_[kMaxDateText];
  std::size_t last_date_size_ = 0;
};

// Copies a text; most field texts are a few characters, and none but the
// memo is longer than 16.
inline void CopyText(char* out, const char* text, std::size_t size) {
  if (size > 16) {
    std::memcpy(out, text, size);
  } else {
    CopyShort(out, text, size);
  }
}

// Writes the decimal digits of `value` and gives their number.
inline std::size_t WriteDecimal(std::int32_t value, char* out) {
  char digits[12];
  std::size_t n = WriteDecimalBefore(value, digits + sizeof digits);
  CopyShort(out, digits + sizeof digits - n, n);
  return n;
}

// An RST number as 3 characters; 0 gives three blanks.
// The texts of the RST numbers 0..999, found by the number.
struct RstTexts {
  char text[1000][4];
};

constexpr RstTexts MakeRstTexts() {
  constexpr char kTones[] = {' ', ' ', ' ', ' ', 'S', 'M', 'A', '7', '8', '9'};
  RstTexts table{};
  for (int value = 0; value < 1000; ++value) {
    char* text = table.text[value];
    text[0] = value == 0 ? ' ' : static_cast<char>('0' + value / 100);
    text[1] = value == 0 ? ' ' : static_cast<char>('0' + value / 10 % 10);
    text[2] = value == 0 ? ' ' : kTones[value % 10];
  }
  return table;
}

inline constexpr RstTexts kRstTexts = MakeRstTexts();

inline void FormatRst(std::uint16_t value, char out[3]) {
  if (value < 1000) {  // as every RST number is
    std::memcpy(out, kRstTexts.text[value], 3);
    return;
  }
  out[0] = static_cast<char>('0' + value / 100 % 10);
  out[1] = static_cast<char>('0' + value / 10 % 10);
  out[2] = kRstTexts.text[value % 10 + 100][2];  // the tone of the last digit
}

// An RST number as its characters without the blanks ("59", "599A"); 0
// gives "".
inline std::string RstText(std::uint16_t value) {
  char text[3];
  FormatRst(value, text);
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// The numbers 0..999 as 3 characters, padded with blanks and with zeros,
// each with the number of its digits as a 4th byte.
struct ThreeDigitTexts {
  char blank_padded[1000][4];
  char zero_padded[1000][4];
};

constexpr ThreeDigitTexts MakeThreeDigitTexts() {
  ThreeDigitTexts table{};
  for (int value = 0; value < 1000; ++value) {
    char digits[3] = {static_cast<char>('0' + value / 100),
                      static_cast<char>('0' + value / 10 % 10),
                      static_cast<char>('0' + value % 10)};
    char count = static_cast<char>(value >= 100 ? 3 : value >= 10 ? 2 : 1);
    for (int k = 0; k < 3; ++k) {
      table.zero_padded[value][k] = digits[k];
      table.blank_padded[value][k] = k < 3 - count ? ' ' : digits[k];
    }
    table.zero_padded[value][3] = 3;
    table.blank_padded[value][3] = count;
  }
  return table;
}

inline constexpr ThreeDigitTexts kThreeDigits = MakeThreeDigitTexts();

// A serial number: a blank and 3 digits below 1000, 4 digits from 1000; 0
// gives four blanks. Gives the number of characters written.
inline std::size_t FormatQsoNumber(std::uint16_t value, char* out) {
  if (value == 0) {
    std::memset(out, ' ', 4);
  } else if (value < 1000) {
    out[0] = ' ';
    std::memcpy(out + 1, kThreeDigits.zero_padded[value], 3);
  } else if (value < 10000) {
    WriteTwoDigits(value / 100u, out);
    WriteTwoDigits(value % 100u, out + 2);
  } else {
    return WriteDecimal(value, out);
  }
  return 4;
}

// `value` right-aligned in at least `width` characters; gives their number.
// PadAnyNumber serves every value and width; PadNumber, in line, the
// common ones itself.
std::size_t PadAnyNumber(std::int32_t value, std::size_t width, char* out);

inline std::size_t PadNumber(std::int32_t value, std::size_t width, char* out) {
  if (value < 0 || value >= 1000000 || width > 6) return PadAnyNumber(value, width, out);
  // The number right-aligned in 6 characters, from two groups of three.
  auto number = static_cast<std::uint32_t>(value);
  std::uint32_t high = number / 1000;
  std::uint32_t low = number % 1000;
  char text[8];
  std::size_t digits;
  if (high == 0) {
    std::memset(text, ' ', 4);
    std::memcpy(text + 3, kThreeDigits.blank_padded[low], 4);
    digits = static_cast<std::size_t>(text[6] & 3);  // 1..3
  } else {
    std::memcpy(text, kThreeDigits.blank_padded[high], 4);
    digits = 3 + static_cast<std::size_t>(text[3] & 3);
    std::memcpy(text + 3, kThreeDigits.zero_padded[low], 4);
  }
  std::size_t size = digits < width ? width : digits;
  CopyShort(out, text + 6 - size, size);
  return size;
}

}  // namespace zmk

#endif  // ZMK_ZMKLOG_LOG_WRITER_H_
