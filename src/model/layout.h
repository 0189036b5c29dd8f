// The layout file "ZMK.INI": in which column each field of a log line
// begins, how long a line is, the date and time forms, and the codes
// written for band, mode and QSL state, plus one memo text.
#ifndef ZMK_MODEL_LAYOUT_H_
#define ZMK_MODEL_LAYOUT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/band.h"
#include "platform/byte_facts.h"
#include "platform/env.h"

namespace zmk {

// The output fields, in their order of precedence in the column walk.
enum LayoutField {
  OWNCALLPOS,
  OWNWWLPOS,
  OWNOPTEXCHANGEPOS,
  FREQUENCYPOS,
  MODEPOS,
  DATEPOS,
  TIMEPOS,
  CALLPOS,
  RSTSENTPOS,
  QSONOSENTPOS,
  RSTRECEIVEDPOS,
  QSONORECEIVEDPOS,
  OPTEXCHANGERECEIVEDPOS,
  WWLRECEIVEDPOS,
  QSLPOS,
  QRBPOS,
  QTFPOS,
  QSOPOINTSPOS,
  NEWOPTEXCHANGEPOS,
  NEWWWLPOS,
  NEWDXCCPOS,
  MEMOPOS,
  kFieldCount
};

constexpr int kModeCodeCount = 10;

// The QSL codes, by the letter they stand for.
enum QslCode {
  QSLPROMISED,
  QSLRECEIVED,
  QSLSENT,
  QSLEXCHANGED,
  QSLPROMRCVD,
  QSLNONE,
  kQslCodeCount
};

struct BandCodePair {
  std::string phone;  // at most 10 characters each
  std::string morse;
};

struct LayoutConfig {
  std::array<std::uint8_t, kFieldCount> positions{};  // 1-based column; 0: not written
  std::uint8_t DATEFORMAT = 0;
  std::uint8_t TIMEFORMAT = 0;
  std::uint8_t TOTALLINELENGTH = 0;
  std::array<BandCodePair, kBandCount> BandCodes;
  std::array<std::string, kQslCodeCount> QslCodes;
  std::string MEMO;  // at most 255 characters
  std::array<std::string, kModeCodeCount> ModeCodes;
  // The one key about checking rather than layout: the name of a country-
  // prefix list; empty, no list (every contact has country 0).
  std::string COUNTRYFILE;  // at most 255 characters
};

// The keys in the order they are compared; the first equal name is taken.
inline constexpr std::string_view kPositionKeys[kFieldCount] = {"OWNCALLPOS",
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

inline constexpr std::string_view kQslKeys[kQslCodeCount] = {
    "QSLPROMISED", "QSLRECEIVED", "QSLSENT", "QSLEXCHANGED", "QSLPROMRCVD", "QSLNONE"};

// Told of every line of a layout file as it is read, for tools that check
// one; zmk listens to none.
class LayoutListener {
 public:
  virtual ~LayoutListener() = default;
  // Line `number` (from 1) as the reader keeps it; valid during the call.
  // Empty lines are not told.
  virtual void OnLayoutLine(std::int64_t number, std::string_view line) = 0;
};

// Reads "ZMK.INI" from the current directory into `layout`. False, with
// `layout` untouched, when there is no such file.
bool LoadLayout(Env& env, LayoutConfig& layout);

// The same for the layout file `name`; `listener`, when there is one,
// hears every line, and `facts` gets the facts of the file's bytes.
bool LoadLayoutFrom(Env& env, const std::string& name, LayoutConfig& layout,
                    LayoutListener* listener = nullptr, ByteFacts* facts = nullptr);

// Applies one line of the layout file; false when the line names no key
// that the layout knows (a blank line, a comment, an unknown key).
bool ApplyLayoutLine(LayoutConfig& layout, std::string_view line);

// A layout number: 1..255, anything else 0.
std::uint8_t ReadLayoutNumber(std::string_view value);

}  // namespace zmk

#endif  // ZMK_MODEL_LAYOUT_H_
