#include "explain/reg1test_report.h"

#include <limits>
#include <new>

#include "explain/reg1test_check.h"
#include "platform/failure_text.h"
#include "reg1test/log.h"
#include "text/file_bytes.h"
#include "text/file_utils.h"

namespace zmk {

namespace {

constexpr const char* kReadLogLocation = "ReadReg1TestLog";

}  // namespace

bool ExplainReg1TestFile(Env& env, const ReportSetup& setup, const std::string& name,
                         LogReport& report, std::string& failure) {
  if (!FileExists(env, name)) {
    failure = WhyNotRead(env, name);
    return false;
  }
  try {
    std::string bytes =
        ReadFileBytes(env, name, std::numeric_limits<std::size_t>::max(), kReadLogLocation);
    Reg1TestLog log;
    if (!ReadReg1TestLog(bytes, setup.charset, log, failure)) return false;
    bytes = std::string();  // the log holds its own texts
    CheckReg1TestLog(*setup.utf8_texts, log, name, setup.countries, report);
  } catch (const RunError& error) {
    failure = CannotBeReadText(error);
    return false;
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
    return false;
  }
  return true;
}

}  // namespace zmk
