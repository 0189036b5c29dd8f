/*
 * Reads the layout of a log line from ZMK.INI into a LayoutConfig. LoadLayout resets the config
 * and passes each line to ApplyLayoutLine, which splits it into key and value and offers the pair
 * to the number, band and text handlers in turn until one takes it. A key that none takes is
 * ignored, and when a key is repeated the later line overwrites the earlier value.
 */
#include "driver/layout.h"

#include <cstring>

#include "platform/limits.h"
#include "platform/text_reader.h"
#include "util/file_utils.h"
#include "util/text_utils.h"

namespace zmk {

namespace {

constexpr const char* kLayoutFileName = "ZMK.INI";
constexpr const char* kLocation = "LoadLayout";

// The keys in the order they are compared; the first equal name is taken.
const char* const kPositionKeys[kFieldCount] = {"OWNCALLPOS",
                                                "OWNWWLPOS",
                                                "OWNOPTEXCHANGEPOS",
                                                "FREQUENCYPOS",
                                                "MODEPOS",
                                                "DATEPOS",
                                                "TIMEPOS",
                                                "CALLPOS",
                                                "RSTSENTPOS",
                                                "QSONOSENTPOS",
                                                "RSTRECEIVEDPOS",
                                                "QSONORECEIVEDPOS",
                                                "OPTEXCHANGERECEIVEDPOS",
                                                "WWLRECEIVEDPOS",
                                                "QSLPOS",
                                                "QRBPOS",
                                                "QTFPOS",
                                                "QSOPOINTSPOS",
                                                "NEWOPTEXCHANGEPOS",
                                                "NEWWWLPOS",
                                                "NEWDXCCPOS",
                                                "MEMOPOS"};

// The band names as they stand in the code keys, in band-letter order.
const char* const kBandKeyNames[kBandCount] = {
    "50MHZ", "70MHZ", "144MHZ", "220MHZ", "432MHZ", "902MHZ", "1G3HZ",  "2G3HZ",
    "3G4HZ", "5G7HZ", "10GHZ",  "24GHZ",  "47GHZ",  "76GHZ",  "120GHZ", "144GHZ"};

// A key's index here is also its index in QslCodes, which the log writer reads by the QSL
// enumerators, so the order must stay in step with them.
const char* const kQslKeys[kQslCodeCount] = {"QSLPROMISED",  "QSLRECEIVED", "QSLSENT",
                                             "QSLEXCHANGED", "QSLPROMRCVD", "QSLNONE"};

// Returns true when the key was one of its own, whatever the value held, so that the caller stops
// looking. The index of a position key is the field number itself.
bool ApplyNumberKey(LayoutConfig& layout, const std::string& key,
                    const std::string& value) {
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

bool ApplyBandKey(LayoutConfig& layout, const std::string& key,
                  const std::string& value) {
  // Both prefixes are five letters long, so the band name starts at index 5 for either.
  bool phone = key.compare(0, 5, "PHONE") == 0;
  if (!phone && key.compare(0, 5, "MORSE") != 0) return false;
  for (int band = 0; band < kBandCount; ++band) {
    // The whole rest of the key must be equal, which keeps 144MHZ apart from 144GHZ. MORSE144MHZ
    // matches entry 2 and sets the morse code of that band.
    if (key.compare(5, std::string::npos, kBandKeyNames[band]) == 0) {
      (phone ? layout.BandCodes[band].phone : layout.BandCodes[band].morse) =
          Cut(value, kCodeLength);
      return true;
    }
  }
  return false;
}

bool ApplyTextKey(LayoutConfig& layout, const std::string& key,
                  const std::string& value) {
  if (key == "MEMO") {
    layout.MEMO = Cut(value, kMaxText);
    return true;
  }
  for (int code = 0; code < kQslCodeCount; ++code) {
    if (key == kQslKeys[code]) {
      layout.QslCodes[code] = Cut(value, kCodeLength);
      return true;
    }
  }
  // MODECODE and one digit; what follows the digit is not looked at.
  if (key.size() >= 9 && key.compare(0, 8, "MODECODE") == 0 && key[8] >= '0' &&
      key[8] <= '9') {
    // The digit is the index: MODECODE4 sets ModeCodes[4], and so does MODECODE4X.
    layout.ModeCodes[key[8] - '0'] = Cut(value, kCodeLength);
    return true;
  }
  return false;
}

}  // namespace

// The bounds 1 and 255 fit the byte that is returned. As a position, 0 means that the field is not
// placed, since PlanLayout skips column 0.
std::uint8_t ReadLayoutNumber(const std::string& value) {
  return static_cast<std::uint8_t>(ParseBoundedLong(value, 1, 255, 0));
}

void ApplyLayoutLine(LayoutConfig& layout, const std::string& line) {
  KeyValue kv = SplitKeyValue(line);
  if (kv.key.empty()) return;
  if (ApplyNumberKey(layout, kv.key, kv.value)) return;
  if (ApplyBandKey(layout, kv.key, kv.value)) return;
  ApplyTextKey(layout, kv.key, kv.value);
}

// Returns false and leaves the layout as it was when there is no file.
bool LoadLayout(Env& env, LayoutConfig& layout) {
  if (!FileExists(env, kLayoutFileName)) return false;
  // Starting from the defaults keeps values of an earlier layout from surviving where the file has
  // no line for them.
  layout = LayoutConfig{};
  auto file = env.OpenForReading(kLayoutFileName, kLocation);
  // The reader works on the open file, so the file is closed only after the last line is read.
  TextReader reader(*file);
  while (!reader.AtEnd()) ApplyLayoutLine(layout, reader.ReadLine(kMaxText));
  file->Close();
  return true;
}

}  // namespace zmk
