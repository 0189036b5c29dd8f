// The base callsign of a contact: the part of the call before any "/",
// at most 7 characters, by which contacts with one station are matched;
// and, with a country list, the contact's DXCC country.
#ifndef ZMK_MODEL_BASE_CALL_H_
#define ZMK_MODEL_BASE_CALL_H_

#include <cstdint>
#include <string_view>

#include "model/country_list.h"

namespace zmk {

struct CallAnalysis {
  std::uint8_t BaseCallCode;  // 10 * start + length; 0: no base call
  std::uint16_t Country;      // DXCC number; 0: none, or no country list
};

// `countries` is the country list in force, or null when there is none.
CallAnalysis AnalyseCall(std::string_view call, const CountryList* countries);

}  // namespace zmk

#endif  // ZMK_MODEL_BASE_CALL_H_
