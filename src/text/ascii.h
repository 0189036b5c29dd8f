// Texts compared and cut as the REG1TEST format writes them: ASCII
// letters in any case, blanks and tabs around values, plain digits.
#ifndef ZMK_TEXT_ASCII_H_
#define ZMK_TEXT_ASCII_H_

#include <string_view>

namespace zmk {
namespace ascii {

char Lower(char c);
bool SameIgnoringCase(std::string_view a, std::string_view b);
bool StartsIgnoringCase(std::string_view text, std::string_view prefix);
bool LessIgnoringCase(std::string_view a, std::string_view b);

// A blank or a tab.
bool IsBlank(char c);
// Without the blanks and tabs around it, or at its end.
std::string_view Trim(std::string_view text);
std::string_view TrimEnd(std::string_view text);
// Without the blanks (not tabs) around it.
std::string_view TrimSpaces(std::string_view text);

// Whether `text` is one or more digits, and the number that they (at most
// 4 of them) write.
bool AllDigits(std::string_view text);
int DigitsValue(std::string_view text);

bool HasLowerCase(std::string_view text);

}  // namespace ascii
}  // namespace zmk

#endif  // ZMK_TEXT_ASCII_H_
