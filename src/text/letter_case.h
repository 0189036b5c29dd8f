// Texts of people (a contest's name) compared without regard to case
// beyond ASCII: UTF-8 text, each capital and its small letter alike for
// the Latin letters of Latin-1 and Latin Extended-A (Ä, Č, Ł, Ő, Ž ...),
// Romanian's Ș and Ț, and the Greek and Cyrillic alphabets. Other
// characters, and bytes that are not UTF-8, compare as written.
#ifndef ZMK_TEXT_LETTER_CASE_H_
#define ZMK_TEXT_LETTER_CASE_H_

#include <string>
#include <string_view>

namespace zmk {

// `text` with each such capital as its small letter.
std::string SmallLetters(std::string_view text);

// Whether `text` holds `part`, without regard to such case.
bool HoldsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace zmk

#endif  // ZMK_TEXT_LETTER_CASE_H_
