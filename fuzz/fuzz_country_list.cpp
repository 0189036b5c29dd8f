// Fuzz target: arbitrary bytes as a country-prefix list, read by
// ReadCountryList. Checks that every line is either a row or counted as
// skipped, that every alias lies in the bytes of its row and is a text of
// the list, that the first row to give an alias holds it, and that looking
// up callsigns made from the input gives 0 or a number some row carries.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_common.h"
#include "model/country_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  zmk::CountryList list;
  zmk::ReadCountryList(bytes, list);

  std::size_t lines = 0;
  for (std::size_t at = 0; at < bytes.size(); ++lines) {
    std::size_t lf = bytes.find('\n', at);
    at = lf == std::string::npos ? bytes.size() : lf + 1;
  }
  ZMK_FUZZ_CHECK(list.entities + list.skipped == static_cast<int>(lines));
  ZMK_FUZZ_CHECK(list.bytes() == bytes);

  std::set<std::uint16_t> numbers;
  for (const zmk::CountryAlias& alias : list.aliases) {
    ZMK_FUZZ_CHECK(alias.size > 0);
    ZMK_FUZZ_CHECK(alias.offset + alias.size <= bytes.size());
    ZMK_FUZZ_CHECK(alias.dxcc > 0);
    numbers.insert(alias.dxcc);
  }
  // A whole call is found as the first row that gives it has it.
  std::set<std::string> seen;
  for (const zmk::CountryAlias& alias : list.aliases) {
    std::string text = bytes.substr(alias.offset, alias.size);
    if (!alias.whole_call ||
        text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
      continue;
    }
    if (seen.insert(text).second)
      ZMK_FUZZ_CHECK(zmk::LookupCountry(list, text) == alias.dxcc);
  }
  // Callsigns made of the input's bytes.
  for (std::size_t at = 0; at < bytes.size() && at < 4096; at += 7) {
    std::string call = bytes.substr(at, 14);
    std::uint16_t dxcc = zmk::LookupCountry(list, call);
    ZMK_FUZZ_CHECK(dxcc == 0 || numbers.count(dxcc) == 1);
  }
  return 0;
}
