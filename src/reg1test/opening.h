// Whether a file is a REG1TEST log: the one test that the reader, the list
// of logs and every message about a file take. Mail headers may stand
// before the log, as a log saved from a mail is; the first line that is no
// mail-header line decides: after UTF-8 byte-order marks and blanks it
// begins with "[REG1TEST;" (or "[REGITEST;", as some loggers misspell it),
// in any case. A file in UTF-16 or UTF-32 is one when its ASCII is.
#ifndef ZMK_REG1TEST_OPENING_H_
#define ZMK_REG1TEST_OPENING_H_

#include <cstddef>
#include <string_view>

#include "reg1test/wide_text.h"
#include "text/line_number.h"

namespace zmk {

struct Reg1TestOpening {
  bool is_log = false;
  // The deciding line: its number from 1 (0: the file holds none, only
  // mail headers and blank lines) and its text, without its line end, the
  // marks and blanks before the tag and the blanks after it (none for a
  // file in UTF-16 or UTF-32).
  LineNumber line = 0;
  std::string_view text;
  // A log's tag is "[REGITEST;"; the rest of the line is other than "1]".
  bool misspelt = false;
  bool other_version = false;
  // The file's encoding, when it is UTF-16 or UTF-32: the reader only names it.
  WideText wide;
  // No line has decided and the bytes may be the first of a longer file:
  // the lines seen are all mail headers and blank lines.
  bool undecided = false;
};

// The opening of the file that `bytes` begin with (after its UTF-8
// byte-order marks).
Reg1TestOpening FindReg1TestOpening(std::string_view bytes);

// FindReg1TestOpening(bytes).is_log.
bool IsReg1TestLog(std::string_view bytes);

// Whether `line` may stand in a mail's header: blank, a header continued
// (it begins with a blank or a tab), or a name (printable ASCII and
// blanks) and ":"; never a line whose text, after blanks and byte-order
// marks, begins with "[".
bool IsMailHeaderLine(std::string_view line);

}  // namespace zmk

#endif  // ZMK_REG1TEST_OPENING_H_
