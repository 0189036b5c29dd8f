#include "model/base_call.h"

#include <algorithm>

#include "platform/limits.h"

namespace zmk {

namespace {

std::uint8_t BaseCallCodeOf(std::string_view call) {
  if (call.size() == 5 && call == "ERROR") return 0;
  // The characters before the first "/", at most 7: only the first 7 are
  // looked at.
  std::size_t length = 0;
  std::size_t most = std::min(call.size(), kBaseCallLength);
  while (length < most && call[length] != '/') ++length;
  return length > 0 ? static_cast<std::uint8_t>(10 + length) : 0;
}

}  // namespace

CallAnalysis AnalyseCall(std::string_view call, const CountryList* countries) {
  return {BaseCallCodeOf(call),
          countries != nullptr ? LookupCountry(*countries, call) : std::uint16_t{0}};
}

}  // namespace zmk
