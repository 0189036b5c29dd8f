#include "model/contest_rules.h"

#include <cstddef>

#include "platform/limits.h"
#include "text/text_utils.h"

namespace zmk {

namespace {

// "YES", "Y" or "1" give 1, "2" gives 2, anything else 0.
int ReadUsageWord(std::string_view value) {
  if (value == "YES" || value == "Y" || value == "1") return 1;
  if (value == "2") return 2;
  return 0;
}

bool ReadYesWord(std::string_view value) {
  return value == "YES" || value == "Y";
}

char ReadLocatorType(std::string_view value) {
  if (!value.empty() && (value[0] == 'E' || value[0] == 'N' || value[0] == 'S')) {
    return value[0];
  }
  return 'N';
}

// Which bytes each place of a locator takes: field letters A..R (places 0
// and 1), square digits (2 and 3), subsquare letters A..X (4 and 5) and
// digits (6 and 7).
struct LocatorPlaces {
  bool allowed[8][256];
};

constexpr LocatorPlaces MakeLocatorPlaces() {
  LocatorPlaces places{};
  constexpr char kFirst[8] = {'A', 'A', '0', '0', 'A', 'A', '0', '0'};
  constexpr char kLast[8] = {'R', 'R', '9', '9', 'X', 'X', '9', '9'};
  for (int place = 0; place < 8; ++place) {
    for (unsigned char c = static_cast<unsigned char>(kFirst[place]);
         c <= static_cast<unsigned char>(kLast[place]); ++c) {
      places.allowed[place][c] = true;
    }
  }
  return places;
}

inline constexpr LocatorPlaces kLocatorPlaces = MakeLocatorPlaces();

// Checks every character of `text` (at most 8) against the Maidenhead
// pattern.
bool MatchesLocatorPattern(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!kLocatorPlaces.allowed[i][static_cast<unsigned char>(text[i])]) return false;
  }
  return true;
}

}  // namespace

bool IsValidLocator(char type, std::string_view text) {
  std::size_t n = text.size();
  bool length_ok = false;
  switch (type) {
    case 'N':
      length_ok = n == 6 || n == 8;
      break;
    case 'E':
      length_ok = n == 8;
      break;
    case 'S':
      length_ok = n == 4 || n == 6 || n == 8;
      break;
    default:
      return false;
  }
  return length_ok && MatchesLocatorPattern(text);
}

void ApplyContestLine(ContestRules& rules, std::string_view line) {
  KeyValue kv = SplitKeyValue(line);
  std::string_view key = kv.key();
  if (key.empty()) return;
  std::string value = UpperCase(kv.value);

  if (key == "OWNCALL") {
    rules.OWNCALL = Cut(value, kCallLength);
  } else if (key == "OWNWWL") {
    if (IsValidLocator('N', value)) rules.OWNWWL = value;
  } else if (key == "OWNOPTIONALEXCHANGE") {
    rules.OWNOPTIONALEXCHANGE = Cut(value, kExchangeLength);
  } else if (key == "RSTUSED") {
    rules.RSTUSED = ReadUsageWord(value);
  } else if (key == "QSOUSED") {
    rules.QSOUSED = ReadUsageWord(value);
  } else if (key == "WWLUSED") {
    rules.WWLUSED = ReadUsageWord(value);
  } else if (key == "WWLTYPE") {
    rules.WWLTYPE = ReadLocatorType(value);
  } else if (key == "OPTIONALEXCHANGETYPE") {
    rules.OPTIONALEXCHANGETYPE = Cut(value, kExchangeLength);
  } else if (key == "INSERTOPTIONALEXCHANGE") {
    rules.INSERTOPTIONALEXCHANGE = ReadYesWord(value);
  } else if (key == "MAXQSOPOINTS") {
    rules.MAXQSOPOINTS = ParseBoundedLong(value, 1, 999999, 1);
  }
  // Every other key, the scoring keys of the logger (COMMENT, SHORTTONORMAL,
  // QSOPOINTSMULTIPLIER, MINQSOPOINTS, QSOCALCMETHOD, WWLBONUS,
  // WWLMULTIPLIER, DXCCBONUS, DXCCMULTIPLIER, OPTIONALEXCHANGEBONUS,
  // OPTIONALEXCHANGEMULTIPLIER, TOTALCALCMETHOD, VERSION) and the section
  // markers included, changes nothing.
}

}  // namespace zmk
