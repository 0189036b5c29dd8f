#include "model/base_call.h"

#include <algorithm>

#include "platform/limits.h"

namespace zmk {

CallAnalysis AnalyseCall(std::string_view call) {
  CallAnalysis result{0, 0};
  if (call.size() == 5 && call == "ERROR") return result;
  // The characters before the first "/", at most 7: only the first 7 are
  // looked at.
  std::size_t length = 0;
  std::size_t most = std::min(call.size(), kBaseCallLength);
  while (length < most && call[length] != '/') ++length;
  if (length > 0) result.BaseCallCode = static_cast<std::uint8_t>(10 + length);
  return result;
}

}  // namespace zmk
