// The committee's list of what needs a person, which opens the text of a
// cross-check: each log or line and why, within 80 columns. Tested through
// the golden files of outputs_test.cpp.
#ifndef ZMK_RENDER_CONTEST_ATTENTION_H_
#define ZMK_RENDER_CONTEST_ATTENTION_H_

#include <string>
#include <vector>

#include "cross/attention.h"
#include "cross/contest.h"

namespace zmk {

// Why `item` needs a person, in words.
std::string AttentionText(const CrossContest& contest, const Attention& item);

// The list, UTF-8, ending with an empty line.
std::string RenderNeedingAPerson(const CrossContest& contest,
                                 const std::vector<Attention>& items);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_ATTENTION_H_
