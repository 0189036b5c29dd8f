// Findings about a layout file, each with its fix: LF line ends (the file
// reads as one line), keys it does not know (with the nearest known key),
// numbers out of range, date and time forms that do not exist, a line
// length of 0, and fields that start beyond the line's end, share a column
// or run into the field after them.
// Tested in render/text/text_report_test.cpp and
// tests/e2e/report_e2e_test.cpp.
#ifndef ZMK_EXPLAIN_LAYOUT_FINDINGS_H_
#define ZMK_EXPLAIN_LAYOUT_FINDINGS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "explain/log_report.h"
#include "model/layout.h"
#include "platform/byte_facts.h"
#include "text/shown_text.h"

namespace zmk {

// Checks a layout file as it is loaded: it hears the lines, then gives the
// findings of the whole file.
class LayoutCheck : public LayoutListener {
 public:
  LayoutCheck(const Cp437Table& cp437, const std::string& file);
  void OnLayoutLine(std::int64_t number, std::string_view line) override;
  // The findings of the file heard, which loads as `layout` and whose bytes
  // show `facts`.
  void Finish(const LayoutConfig& layout, const ByteFacts& facts,
              std::vector<Finding>& findings) const;

 private:
  const Cp437Table& cp437_;
  std::string file_;   // as named
  std::string shown_;  // as shown
  std::vector<Finding> line_findings_;
  std::array<std::int64_t, kFieldCount> field_lines_{};  // the line that set each field
};

// The known key nearest to `key` by edit distance; empty when none is
// close enough to be a likely typo.
std::string NearestLayoutKey(std::string_view key);

}  // namespace zmk

#endif  // ZMK_EXPLAIN_LAYOUT_FINDINGS_H_
