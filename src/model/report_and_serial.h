// A report and a serial number written in one field, as some loggers do
// (59001): the one rule that both a data file's reader and a REG1TEST
// log's reader split such a field by.
#ifndef ZMK_MODEL_REPORT_AND_SERIAL_H_
#define ZMK_MODEL_REPORT_AND_SERIAL_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zmk {

// The report is the field's first 3 digits when the mode is 2 (CW), else
// its first 2, and the serial number the rest (at most 8 digits), when the
// field is all digits, at least two of them remain and the serial number's
// own field is empty. `report_length` 0: no serial number in the field.
struct ReportAndSerial {
  std::size_t report_length = 0;
  std::int32_t serial = 0;
};
ReportAndSerial SplitReportAndSerial(std::string_view report, int mode,
                                     std::string_view serial_field);

}  // namespace zmk

#endif  // ZMK_MODEL_REPORT_AND_SERIAL_H_
