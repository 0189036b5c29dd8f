/*
 * Splits by length alone, with the form checked before any number is parsed; a refusal returns
 * both members 0.
 */
#include "model/report_and_serial.h"

#include "text/text_utils.h"

namespace zmk {

ReportAndSerial SplitReportAndSerial(std::string_view report, int mode,
                                     std::string_view serial_field) {
  constexpr int kMorse = 2;
  constexpr std::size_t kLeastSerial = 2;
  std::size_t length = mode == kMorse ? 3 : 2;
  if (!serial_field.empty() || report.size() < length + kLeastSerial ||
      report.find_first_not_of("0123456789") != std::string_view::npos) {
    return {};
  }
  std::int32_t serial = 0;
  // "59123456789" is all digits but fails here: 123456789 is above the bound.
  if (!ParseBoundedNumber(report.substr(length), 0, 99999999, serial)) return {};
  return {length, serial};
}

}  // namespace zmk
