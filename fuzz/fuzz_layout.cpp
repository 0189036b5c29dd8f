// Fuzz target: arbitrary bytes as the layout file "ZMK.INI", loaded by
// LoadLayout from a MemoryEnv. Checks that every code text and the memo
// keep to their lengths, and that loading starts from the defaults whatever
// the layout held before.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/layout.h"
#include "fuzz_common.h"
#include "platform/limits.h"
#include "testing/memory_env.h"

namespace {

bool SameLayout(const zmk::LayoutConfig& a, const zmk::LayoutConfig& b) {
  if (a.positions != b.positions || a.DATEFORMAT != b.DATEFORMAT ||
      a.TIMEFORMAT != b.TIMEFORMAT || a.TOTALLINELENGTH != b.TOTALLINELENGTH ||
      a.QslCodes != b.QslCodes || a.MEMO != b.MEMO || a.ModeCodes != b.ModeCodes ||
      a.COUNTRYFILE != b.COUNTRYFILE) {
    return false;
  }
  for (int band = 0; band < zmk::kBandCount; ++band) {
    if (a.BandCodes[band].phone != b.BandCodes[band].phone ||
        a.BandCodes[band].morse != b.BandCodes[band].morse) {
      return false;
    }
  }
  return true;
}

// A layout that no file can give: every text longer than its limit.
zmk::LayoutConfig Scribbled() {
  zmk::LayoutConfig layout;
  layout.positions.fill(7);
  layout.DATEFORMAT = layout.TIMEFORMAT = layout.TOTALLINELENGTH = 9;
  for (auto& pair : layout.BandCodes) pair.phone = pair.morse = std::string(11, 'x');
  for (auto& code : layout.QslCodes) code = std::string(11, 'y');
  for (auto& code : layout.ModeCodes) code = std::string(11, 'z');
  layout.MEMO = std::string(300, 'm');
  layout.COUNTRYFILE = std::string(300, 'c');
  return layout;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zmk::MemoryEnv memory_env;
  memory_env.files["ZMK.INI"].assign(reinterpret_cast<const char*>(data), size);

  zmk::LayoutConfig layout;
  ZMK_FUZZ_CHECK(zmk::LoadLayout(memory_env, layout));

  for (const zmk::BandCodePair& pair : layout.BandCodes) {
    ZMK_FUZZ_CHECK(pair.phone.size() <= zmk::kCodeLength);
    ZMK_FUZZ_CHECK(pair.morse.size() <= zmk::kCodeLength);
  }
  for (const std::string& code : layout.QslCodes) {
    ZMK_FUZZ_CHECK(code.size() <= zmk::kCodeLength);
  }
  for (const std::string& code : layout.ModeCodes) {
    ZMK_FUZZ_CHECK(code.size() <= zmk::kCodeLength);
  }
  ZMK_FUZZ_CHECK(layout.MEMO.size() <= zmk::kMaxText);
  ZMK_FUZZ_CHECK(layout.COUNTRYFILE.size() <= zmk::kMaxText);

  // Loading over a used layout gives the same as loading into a new one.
  static const zmk::LayoutConfig kScribbled = Scribbled();
  zmk::LayoutConfig reused = kScribbled;
  ZMK_FUZZ_CHECK(zmk::LoadLayout(memory_env, reused));
  ZMK_FUZZ_CHECK(SameLayout(layout, reused));

  // Without the file the layout is left as it was.
  zmk::MemoryEnv empty_env;
  zmk::LayoutConfig kept = layout;
  ZMK_FUZZ_CHECK(!zmk::LoadLayout(empty_env, kept));
  ZMK_FUZZ_CHECK(SameLayout(layout, kept));
  return 0;
}
