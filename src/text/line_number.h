// The number of a line of a file, from 1, as the readers count them and
// the reports name them.
// Tested through the tests of lines past 2^31
// (render/text/text_report_test.cpp).
#ifndef ZMK_TEXT_LINE_NUMBER_H_
#define ZMK_TEXT_LINE_NUMBER_H_

#include <cstdint>

namespace zmk {

// No file holds more lines than this counts.
using LineNumber = std::int64_t;

}  // namespace zmk

#endif  // ZMK_TEXT_LINE_NUMBER_H_
