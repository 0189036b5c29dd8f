// The written forms of a contact's date (32 forms) and time (3 forms).
// Each writes its text into `out` and gives its length.
#ifndef ZMK_ZMKLOG_DATE_TIME_H_
#define ZMK_ZMKLOG_DATE_TIME_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/qso_table.h"
#include "text/decimal.h"

namespace zmk {

// The longest texts the forms give.
constexpr std::size_t kMaxDateText = 10;
constexpr std::size_t kMaxTimeText = 5;

// `date` is the 8-digit text yyyymmdd. A form above 31 writes form 0.
std::size_t FormatDate(std::uint8_t form, std::string_view date, char* out);

// The contact's time as the four digits hhmm.
inline void FormatQsoTime(const QsoTable& table, int i, char out[4]) {
  unsigned time = table.records[i].QsoTime;  // 0..2359 as read
  if (time >= 10000) time %= 10000;
  WriteTwoDigits(time / 100, out);
  WriteTwoDigits(time % 100, out + 2);
}

// The length of a time written in `form`: hh.mm and hh:mm (forms 1 and 2),
// else hhmm.
constexpr std::size_t TimeTextWidth(std::uint8_t form) {
  return form == 1 || form == 2 ? 5 : 4;
}

// `time` is the 4-digit text hhmm. A form above 2 writes form 0.
inline std::size_t FormatTime(std::uint8_t form, const char time[4], char* out) {
  if (TimeTextWidth(form) == 4) {
    std::memcpy(out, time, 4);
    return 4;
  }
  out[0] = time[0];
  out[1] = time[1];
  out[2] = form == 1 ? '.' : ':';
  out[3] = time[2];
  out[4] = time[3];
  return 5;
}

}  // namespace zmk

#endif  // ZMK_ZMKLOG_DATE_TIME_H_
