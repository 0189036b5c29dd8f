// Texts cut and read as the REG1TEST format writes them: blanks and tabs
// around values, plain digits, ASCII letters in any case (their fold and
// comparison are platform/ascii_case.h's).
// Tested through reg1test/log_test.cpp.
#ifndef ZMK_TEXT_ASCII_H_
#define ZMK_TEXT_ASCII_H_

#include <string_view>

#include "platform/ascii_case.h"

namespace zmk {
namespace ascii {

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
