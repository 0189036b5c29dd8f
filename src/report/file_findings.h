// Findings about a data file itself, each with its fix: a first line that
// is not the header (and why), no contacts marker, no contact lines, a
// Ctrl-Z before the end, contact lines that are never read.
#ifndef ZMK_REPORT_FILE_FINDINGS_H_
#define ZMK_REPORT_FILE_FINDINGS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"
#include "report/line_recorder.h"
#include "report/log_report.h"
#include "report/shown_text.h"

namespace zmk {

// What a file's bytes show of its line ends and its end, scanned once.
struct ByteFacts {
  std::int64_t size = 0;
  bool line_feed = false;
  bool carriage_return = false;
  int lone_line_feeds = 0;   // LF bytes with no CR before them
  std::int64_t ctrl_z = -1;  // where the first Ctrl-Z stands; -1: none

  // Line feeds but no carriage return: a DOS reader takes it as one line.
  bool OnlyLineFeeds() const { return line_feed && !carriage_return; }
  // A Ctrl-Z ends the file before its last byte.
  bool EndsEarly() const { return ctrl_z >= 0 && ctrl_z + 1 < size; }
};

// Reads `source` to its end.
ByteFacts ScanBytes(ByteSource& source);

// The findings of a data file `file` with the facts `bytes`; `recorder`
// heard it read.
void FindDataFileFindings(const Cp437Table& cp437, const std::string& file,
                          const ByteFacts& bytes, const LineRecorder& recorder,
                          std::vector<Finding>& findings);

}  // namespace zmk

#endif  // ZMK_REPORT_FILE_FINDINGS_H_
