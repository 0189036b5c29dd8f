// The number of a line of a file, from 1, as the readers count them and
// the reports name them.
#ifndef ZMK_TEXT_LINE_NUMBER_H_
#define ZMK_TEXT_LINE_NUMBER_H_

#include <cstdint>

namespace zmk {

// No file holds more lines than this counts.
using LineNumber = std::int64_t;

}  // namespace zmk

#endif  // ZMK_TEXT_LINE_NUMBER_H_
