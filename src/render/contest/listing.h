// The error listing of one group of a cross-checked contest, for the
// committee: each error once, with the raw lines of both logs, what is
// charged to which log and the notes that ask for a look.
// Tested through the golden files of outputs_test.cpp.
#ifndef ZMK_RENDER_CONTEST_LISTING_H_
#define ZMK_RENDER_CONTEST_LISTING_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cross/contest.h"

namespace zmk {

// The listing of group `group`, UTF-8: a title, then the entries numbered
// from 1, an empty line after each. The entries follow the group's logs in
// the order of their names and each log's lines in order; a pair with a
// class charged stands once, at the line of the log whose name sorts first;
// the lines not paired of status nil, busted, duplicate and invalid stand
// alone, but for a probable bust's witness, which stands with it.
std::string RenderErrorListing(const CrossContest& contest, RawLineSource& raw,
                               std::uint32_t group);

// The same listing handed to `write` in pieces (the title, then each entry),
// so that a listing of a large contest is never held whole.
void WriteErrorListing(const CrossContest& contest, RawLineSource& raw, std::uint32_t group,
                       const std::function<void(std::string_view)>& write);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_LISTING_H_
