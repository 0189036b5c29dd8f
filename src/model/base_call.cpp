#include "model/base_call.h"

#include <algorithm>

#include "platform/limits.h"

namespace zmk {

CallAnalysis AnalyseCall(std::string_view call) {
  CallAnalysis result{0, 0};
  if (call.size() == 5 && call == "ERROR") return result;
  std::size_t before_slash = std::min(call.find('/'), call.size());
  std::size_t length = std::min(before_slash, kBaseCallLength);
  if (length > 0) result.BaseCallCode = static_cast<std::uint8_t>(10 + length);
  return result;
}

}  // namespace zmk
