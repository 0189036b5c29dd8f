// What the entrant of a REG1TEST log claimed against what the checking
// computed, each difference a finding that names the field or header key
// as REG1TEST spells it: each record's points and marks; CQSOs, CQSOP,
// CWWLs, CExcs, CDXCs, CToSc and CODXC. Also the findings of a validator:
// PCall and PWWLo not of their form, received locators that are none,
// dates outside TDate, mode codes outside 0-9.
// Tested by tests/e2e/report_reg1test_e2e_test.cpp.
#ifndef ZMK_EXPLAIN_REG1TEST_CLAIMS_H_
#define ZMK_EXPLAIN_REG1TEST_CLAIMS_H_

#include "explain/log_report.h"
#include "reg1test/log.h"
#include "text/shown_text.h"

namespace zmk {

// Adds to report.findings, for `log` checked into `report` (its contacts
// in the order of the log's records); the country marks are compared only
// `with_countries`.
void CompareClaims(const Cp437Table& shown, const Reg1TestLog& log, bool with_countries,
                   LogReport& report);

}  // namespace zmk

#endif  // ZMK_EXPLAIN_REG1TEST_CLAIMS_H_
