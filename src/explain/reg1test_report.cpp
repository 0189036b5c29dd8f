/*
 * Reads the bytes of one REG1TEST log and, if that succeeds, checks it into the report; a failed
 * read leaves the report untouched.
 */
#include "explain/reg1test_report.h"

#include "explain/reg1test_check.h"
#include "reg1test/log.h"

namespace zmk {

bool ExplainReg1TestFile(const Cp437Table& utf8, const std::string& charset,
                         const CountryList* countries, const std::string& name,
                         std::string&& bytes, LogReport& report, ReportFailure& failure) {
  Reg1TestLog log;
  if (!ReadReg1TestLog(bytes, charset, log, failure.detail)) {
    // The reader was handed failure.detail, so only the kind and the file name are set here.
    failure.what = ReportFailure::What::kInWords;
    failure.file = name;
    return false;
  }
  bytes = std::string();  // the log holds its own texts
  CheckReg1TestLog(utf8, log, name, countries, report);
  return true;
}

}  // namespace zmk
