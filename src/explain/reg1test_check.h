// A REG1TEST log checked the way IARU Region 1 contests judge it, as a
// report: one station per call (IaruStation), a later contact with a
// station already worked a duplicate, the IARU distance as the points, the
// first contact of each square, exchange value and country marked new, and
// what the entrant claimed (each record's points and marks, the header's
// counts and score) compared with what the checking computes.
// Tested by tests/e2e/report_reg1test_e2e_test.cpp and the golden log-check
// reports of render/contest/outputs_test.cpp.
#ifndef ZMK_EXPLAIN_REG1TEST_CHECK_H_
#define ZMK_EXPLAIN_REG1TEST_CHECK_H_

#include <string>

#include "explain/log_report.h"
#include "model/country_list.h"
#include "reg1test/log.h"
#include "text/shown_text.h"

namespace zmk {

// The report of `log`, read from the file `file`; countries are looked up
// in `countries` when there is a list. `shown` shows the log's texts (a
// table for texts in UTF-8).
void CheckReg1TestLog(const Cp437Table& shown, const Reg1TestLog& log, const std::string& file,
                      const CountryList* countries, LogReport& report);

// What the one-log check finds of the log's claims (each claim key, the
// own call, the records): the findings of CheckReg1TestLog after the
// reader's, its texts in UTF-8.
std::vector<Finding> CheckClaims(const Reg1TestLog& log, const std::string& file,
                                 const CountryList* countries);

}  // namespace zmk

#endif  // ZMK_EXPLAIN_REG1TEST_CHECK_H_
