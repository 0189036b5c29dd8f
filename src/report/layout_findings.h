// Findings about a layout file, each with its fix: LF line ends (the file
// reads as one line), keys it does not know (with the nearest known key),
// numbers out of range, date and time forms that do not exist, a line
// length of 0, and fields that start beyond the line's end, share a column
// or run into the field after them.
#ifndef ZMK_REPORT_LAYOUT_FINDINGS_H_
#define ZMK_REPORT_LAYOUT_FINDINGS_H_

#include <string>
#include <string_view>
#include <vector>

#include "driver/layout.h"
#include "platform/env.h"
#include "report/log_report.h"
#include "report/shown_text.h"

namespace zmk {

// The findings of the layout file `file`, read through `env`; `layout` is
// what it loads as. A failing read ends the run as the loading does.
void FindLayoutFindings(Env& env, const Cp437Table& cp437, const std::string& file,
                        const LayoutConfig& layout, std::vector<Finding>& findings);

// The known key nearest to `key` by edit distance; empty when none is
// close enough to be a likely typo.
std::string NearestLayoutKey(std::string_view key);

// The widest text that `field` can write under `layout`.
std::size_t WidestText(int field, const LayoutConfig& layout);

}  // namespace zmk

#endif  // ZMK_REPORT_LAYOUT_FINDINGS_H_
