// Squares written in more than one case in one log ("KN16" and "kn16"):
// zmk compares locators byte by byte, so it counts each spelling as a
// square of its own.
// Tested through tests/e2e/report_e2e_test.cpp.
#ifndef ZMK_EXPLAIN_LOCATOR_CASE_H_
#define ZMK_EXPLAIN_LOCATOR_CASE_H_

#include <string>
#include <vector>

#include "explain/log_report.h"
#include "text/shown_text.h"

namespace zmk {

// A finding `locator_case` of `file` for each square that `contacts`'
// received locators write in more than one case, naming each spelling with
// its first line.
void FindLocatorCaseFindings(const Cp437Table& cp437, const std::string& file,
                             const std::vector<ContactReport>& contacts,
                             std::vector<Finding>& findings);

}  // namespace zmk

#endif  // ZMK_EXPLAIN_LOCATOR_CASE_H_
