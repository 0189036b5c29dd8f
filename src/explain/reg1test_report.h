// Explains one REG1TEST log, read already: checks it the IARU Region 1 way
// into the report's facts. No ZMK.LOG is judged and no layout is needed;
// the country list of the layout in force is used.
// Tested by tests/e2e/report_reg1test_e2e_test.cpp.
#ifndef ZMK_EXPLAIN_REG1TEST_REPORT_H_
#define ZMK_EXPLAIN_REG1TEST_REPORT_H_

#include <string>

#include "explain/log_report.h"
#include "model/country_list.h"
#include "platform/failure_text.h"
#include "text/shown_text.h"

namespace zmk {

// Explains the REG1TEST log `name`, whose bytes are `bytes` (taken: they
// are let go once read), into `report`. False, with `failure` saying why,
// when the log cannot be read (a character set that iconv does not know);
// a memory shortage throws std::bad_alloc.
// Its texts are shown through `utf8`, the fields that are not UTF-8 read in
// `charset` (empty: Latin-1), the countries looked up in `countries`.
bool ExplainReg1TestFile(const Cp437Table& utf8, const std::string& charset,
                         const CountryList* countries, const std::string& name,
                         std::string&& bytes, LogReport& report, ReportFailure& failure);

}  // namespace zmk

#endif  // ZMK_EXPLAIN_REG1TEST_REPORT_H_
