// The contest rules and own station data of a data file's definition
// section, one key=value line each, and the Maidenhead locator check.
#ifndef ZMK_MODEL_CONTEST_RULES_H_
#define ZMK_MODEL_CONTEST_RULES_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zmk {

struct ContestRules {
  std::string OWNCALL;              // at most 14 characters
  std::string OWNWWL;               // empty or a valid 6- or 8-character locator
  std::string OWNOPTIONALEXCHANGE;  // at most 6 characters
  int RSTUSED = 0;                  // 0, 1 or 2
  int QSOUSED = 0;
  int WWLUSED = 0;
  char WWLTYPE = '\0';               // 'E', 'N', 'S' or no letter
  std::string OPTIONALEXCHANGETYPE;  // at most 6 characters
  bool INSERTOPTIONALEXCHANGE = false;
  std::int32_t MAXQSOPOINTS = 0;  // 0 until the key is read, then 1..999999
};

// Applies one line of the definition section; at most one setting changes.
void ApplyContestLine(ContestRules& rules, std::string_view line);

// True when `text` has a locator shape that `type` accepts: "N" 6 or 8
// characters, "E" 8, "S" 4, 6 or 8; any other type accepts nothing.
bool IsValidLocator(char type, std::string_view text);

}  // namespace zmk

#endif  // ZMK_MODEL_CONTEST_RULES_H_
