/*
 * Fills a LayoutConfig from the "KEY=value" lines of a layout file. Loading resets the config,
 * then hands each line that is not empty to ApplyLayoutLine, which splits it and offers the key to
 * the number, band and text appliers in turn until one takes it. Each applier writes straight into
 * the config, so a key given twice keeps its last value, and a line with an unknown key changes
 * nothing.
 */
#include "model/layout.h"

#include <cstring>

#include "platform/limits.h"
#include "platform/text_reader.h"
#include "text/file_utils.h"
#include "text/text_utils.h"

namespace zmk {

namespace {

constexpr const char* kLayoutFileName = "ZMK.INI";
constexpr const char* kLocation = "LoadLayout";

// True means the key is known, not that its value was good: "DATEPOS=300" is taken, and stores 0
// over any column set before.
bool ApplyNumberKey(LayoutConfig& layout, std::string_view key, std::string_view value) {
  for (int field = 0; field < kFieldCount; ++field) {
    if (key == kPositionKeys[field]) {
      layout.positions[field] = ReadLayoutNumber(value);
      return true;
    }
  }
  std::uint8_t* target = nullptr;
  if (key == "DATEFORMAT") target = &layout.DATEFORMAT;
  if (key == "TIMEFORMAT") target = &layout.TIMEFORMAT;
  if (key == "TOTALLINELENGTH") target = &layout.TOTALLINELENGTH;
  if (target == nullptr) return false;
  *target = ReadLayoutNumber(value);
  return true;
}

bool ApplyBandKey(LayoutConfig& layout, std::string_view key, std::string_view value) {
  std::string_view kind = key.substr(0, 5);
  bool phone = kind == "PHONE";
  if (!phone && kind != "MORSE") return false;
  for (int band = 0; band < kBandCount; ++band) {
    // Both kinds have five letters, so a key that gets here is long enough for substr(5), which
    // may be empty. The rest must equal a band's key whole.
    if (key.substr(5) == kBands[band].key) {
      (phone ? layout.BandCodes[band].phone : layout.BandCodes[band].morse) =
          Cut(value, kCodeLength);
      return true;
    }
  }
  return false;
}

bool ApplyTextKey(LayoutConfig& layout, std::string_view key, std::string_view value) {
  if (key == "MEMO") {
    layout.MEMO = Cut(value, kMaxText);
    return true;
  }
  if (key == "COUNTRYFILE") {
    layout.COUNTRYFILE = Cut(value, kMaxText);
    return true;
  }
  for (int code = 0; code < kQslCodeCount; ++code) {
    if (key == kQslKeys[code]) {
      layout.QslCodes[code] = Cut(value, kCodeLength);
      return true;
    }
  }
  // MODECODE and one digit; what follows the digit is not looked at.
  if (key.size() >= 9 && key.substr(0, 8) == "MODECODE" && key[8] >= '0' &&
      key[8] <= '9') {
    // "MODECODE3" and "MODECODE37" both set entry 3.
    layout.ModeCodes[key[8] - '0'] = Cut(value, kCodeLength);
    return true;
  }
  return false;
}

}  // namespace

std::uint8_t ReadLayoutNumber(std::string_view value) {
  // The bounds fit eight bits, so the cast loses nothing.
  return static_cast<std::uint8_t>(ParseBoundedLong(value, 1, 255, 0));
}

bool ApplyLayoutLine(LayoutConfig& layout, std::string_view line) {
  KeyValue kv = SplitKeyValue(line);
  std::string_view key = kv.key();
  if (key.empty()) return false;
  return ApplyNumberKey(layout, key, kv.value) || ApplyBandKey(layout, key, kv.value) ||
         ApplyTextKey(layout, key, kv.value);
}

bool LoadLayout(Env& env, LayoutConfig& layout) {
  return LoadLayoutFrom(env, kLayoutFileName, layout);
}

namespace {

// Applies every line `reader` reads; empty lines, which change nothing,
// are passed over at once.
void ReadLayoutLines(TextReader& reader, LayoutConfig& layout, LayoutListener* listener) {
  std::int64_t number = 1;
  while (!reader.AtEnd()) {
    std::string_view line = reader.ReadLine(kMaxText);
    if (line.empty()) {
      number += 1 + reader.SkipEmptyLines();
      continue;
    }
    ApplyLayoutLine(layout, line);
    // The listener hears a line after it is applied, even one whose key is unknown.
    if (listener != nullptr) listener->OnLayoutLine(number, line);
    ++number;
  }
}

}  // namespace

bool LoadLayoutFrom(Env& env, const std::string& name, LayoutConfig& layout,
                    LayoutListener* listener, ByteFacts* facts) {
  if (!FileExists(env, name)) return false;
  // Without this, keys the file leaves out would keep the values of an earlier load.
  layout = LayoutConfig{};
  auto file = env.OpenForReading(name, kLocation);
  if (facts == nullptr) {
    TextReader reader(*file);
    ReadLayoutLines(reader, layout, listener);
  } else {
    // The reader draws its bytes through the counter, so the facts come from the same single pass
    // and are taken once the lines are read.
    CountingSource counted(*file);
    TextReader reader(counted);
    ReadLayoutLines(reader, layout, listener);
    *facts = counted.facts();
  }
  file->Close();
  return true;
}

}  // namespace zmk
