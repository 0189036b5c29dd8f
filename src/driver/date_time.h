// The written forms of a contact's date (32 forms) and time (3 forms).
#ifndef ZMK_DRIVER_DATE_TIME_H_
#define ZMK_DRIVER_DATE_TIME_H_

#include <cstdint>
#include <string>

#include "model/qso_table.h"

namespace zmk {

// `date` is the 8-digit text yyyymmdd. A form above 31 writes form 0.
std::string FormatDate(std::uint8_t form, const std::string& date);

// The contact's time as four digits hhmm.
std::string FormatQsoTime(const QsoTable& table, int i);

// `time` is the 4-digit text hhmm. A form above 2 writes form 0.
std::string FormatTime(std::uint8_t form, const std::string& time);

}  // namespace zmk

#endif  // ZMK_DRIVER_DATE_TIME_H_
