// The base callsign of a contact: the part of the call before any "/",
// at most 7 characters, by which contacts with one station are matched;
// and, with a country list, the contact's DXCC country.
#ifndef ZMK_MODEL_BASE_CALL_H_
#define ZMK_MODEL_BASE_CALL_H_

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "model/country_list.h"
#include "platform/byte_places.h"
#include "platform/limits.h"
#include "text/fixed_text.h"

namespace zmk {

struct CallAnalysis {
  std::uint8_t BaseCallCode;  // 10 * start + length; 0: no base call
  std::uint16_t Country;      // DXCC number; 0: none, or no country list
};

// 10 + the length of the characters before the first "/", of which only
// the first 7 are looked at; 0 when there are none, or the call is "ERROR".
inline std::uint8_t BaseCallCodeOf(const FixedText<kCallLength>& call) {
  if (call.size() == 5 && call == "ERROR") return 0;
  // The places of "/" among the first 8 bytes (the zeros after the text
  // hold none), and a mark where the looked-at characters end.
  unsigned stops = BytePattern8(call.data(), '/') |
                   (1u << std::min(call.size(), kBaseCallLength));
  auto length = static_cast<unsigned>(__builtin_ctz(stops));
  return length > 0 ? static_cast<std::uint8_t>(10 + length) : 0;
}

// `countries` is the country list in force, or null when there is none.
inline CallAnalysis AnalyseCall(const FixedText<kCallLength>& call,
                                const CountryList* countries) {
  return {BaseCallCodeOf(call),
          countries != nullptr ? LookupCountry(*countries, call) : std::uint16_t{0}};
}

}  // namespace zmk

#endif  // ZMK_MODEL_BASE_CALL_H_
