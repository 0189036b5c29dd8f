// A log made ready for the cross-check: a REG1TEST log as read, or a data
// file loaded and checked as zmk does, into the few bytes a line the
// cross-check holds (CrossLog).
// Tested in check_test.cpp and render/contest/json_test.cpp, and end to end
// on real logs (tests/e2e/report_cross_e2e_test.cpp).
#ifndef ZMK_CROSS_INGEST_H_
#define ZMK_CROSS_INGEST_H_

#include <string>

#include "cross/log.h"
#include "model/loaded_log.h"
#include "reg1test/log.h"
#include "scoring/checked_log.h"

namespace zmk {

// The cross-check's form of the REG1TEST log `edi` of the file `file`.
CrossLog CrossLogOfReg1Test(const Reg1TestLog& edi, const std::string& file);

// The cross-check's form of a data file, loaded explained as `loaded` and
// checked: its own station is OWNCALL, the first six characters of OWNWWL
// and OWNOPTIONALEXCHANGE; its sent serial the number zmk writes, the
// contact's index; a received serial of 0 none; its contacts of status V
// and D take part, those of status E and I and those whose date or time
// fell back are invalid.
CrossLog CrossLogOfDataFile(const LoadedLog& loaded, const std::string& file);

// The file's name without its directory.
std::string BaseName(const std::string& file);

}  // namespace zmk

#endif  // ZMK_CROSS_INGEST_H_
