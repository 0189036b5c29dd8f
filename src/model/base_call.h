// The base callsign of a contact: the part of the call before any "/",
// at most 7 characters, by which contacts with one station are matched.
#ifndef ZMK_MODEL_BASE_CALL_H_
#define ZMK_MODEL_BASE_CALL_H_

#include <cstdint>
#include <string_view>

namespace zmk {

struct CallAnalysis {
  std::uint8_t BaseCallCode;  // 10 * start + length; 0: no base call
  std::uint16_t Country;      // country number; 0: none (no prefix data held)
};

CallAnalysis AnalyseCall(std::string_view call);

}  // namespace zmk

#endif  // ZMK_MODEL_BASE_CALL_H_
