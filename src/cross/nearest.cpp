// The lines sorted by minute, then serial number: the lines nearest in time
// are found by walking out from the line's minute, a minute on each side
// at a time; of the minute where the count is reached, the nearest by
// serial number by walking out from the number received.
#include "cross/nearest.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace zmk {

namespace {

constexpr std::int64_t kNowhere = std::numeric_limits<std::int64_t>::max();

}  // namespace

void NearestLines::Sort() {
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.minute, a.sent, a.line) < std::tie(b.minute, b.sent, b.line);
  });
}

void NearestLines::NearestBySerial(std::size_t begin, std::size_t end, std::int32_t received,
                                   std::size_t most, std::vector<Entry>& out) const {
  auto first = entries_.begin();
  // Below `left` the numbers lower than the one received, from `right` on
  // the others; a run of one number below is taken in line order.
  std::size_t right = static_cast<std::size_t>(
      std::lower_bound(first + static_cast<std::ptrdiff_t>(begin),
                       first + static_cast<std::ptrdiff_t>(end), received,
                       [](const Entry& e, std::int32_t sent) { return e.sent < sent; }) -
      first);
  std::size_t left = right, run = right, run_end = right;
  for (std::size_t taken = 0; taken < most; ++taken) {
    if (run == run_end && left > begin) {
      run_end = left;
      const std::int32_t sent = entries_[left - 1].sent;
      run = static_cast<std::size_t>(
          std::lower_bound(first + static_cast<std::ptrdiff_t>(begin),
                           first + static_cast<std::ptrdiff_t>(left), sent,
                           [](const Entry& e, std::int32_t s) { return e.sent < s; }) -
          first);
      left = run;
    }
    const bool below = run < run_end;
    if (!below && right == end) return;
    const bool take_below =
        below && (right == end || std::int64_t{received} - entries_[run].sent <=
                                      std::int64_t{entries_[right].sent} - received);
    out.push_back(entries_[take_below ? run++ : right++]);
  }
}

void NearestLines::Nearest(std::int64_t minute, std::int32_t received, std::int64_t least,
                           std::int64_t farthest, std::size_t most,
                           std::vector<std::uint32_t>& out) const {
  auto by_minute = [](const Entry& e, std::int64_t m) { return e.minute < m; };
  auto after_minute = [](std::int64_t m, const Entry& e) { return m < e.minute; };
  auto first = entries_.begin();
  auto at = [&](auto place) { return static_cast<std::size_t>(place - first); };
  // Before `left` the lines at least `least` earlier (or earlier at all
  // when `least` is 0), from `right` on those at least `least` later.
  std::size_t left = at(least == 0
                            ? std::lower_bound(first, entries_.end(), minute, by_minute)
                            : std::upper_bound(first, entries_.end(), minute - least,
                                               after_minute));
  std::size_t right = at(std::lower_bound(first, entries_.end(), minute + least, by_minute));
  std::vector<Entry> tied;
  for (std::size_t taken = 0; taken < most;) {
    const std::int64_t before = left > 0 ? minute - entries_[left - 1].minute : kNowhere;
    const std::int64_t after = right < entries_.size() ? entries_[right].minute - minute : kNowhere;
    const std::int64_t gap = std::min(before, after);
    if (gap == kNowhere || gap > farthest) return;
    std::size_t left_begin = left, right_end = right;
    if (before == gap) {
      left_begin = at(std::lower_bound(first, first + static_cast<std::ptrdiff_t>(left),
                                       entries_[left - 1].minute, by_minute));
    }
    if (after == gap) {
      right_end = at(std::upper_bound(first + static_cast<std::ptrdiff_t>(right),
                                      entries_.end(), entries_[right].minute, after_minute));
    }
    const std::size_t count = (left - left_begin) + (right_end - right);
    if (taken + count <= most) {
      for (std::size_t k = left_begin; k < left; ++k) out.push_back(entries_[k].line);
      for (std::size_t k = right; k < right_end; ++k) out.push_back(entries_[k].line);
      taken += count;
    } else {
      // The minutes on both sides: the nearest by serial number of the two.
      const std::size_t wanted = most - taken;
      tied.clear();
      NearestBySerial(left_begin, left, received, wanted, tied);
      NearestBySerial(right, right_end, received, wanted, tied);
      auto key = [&](const Entry& e) {
        return std::make_tuple(std::llabs(std::int64_t{e.sent} - received), e.sent, e.line);
      };
      std::partial_sort(tied.begin(), tied.begin() + static_cast<std::ptrdiff_t>(wanted),
                        tied.end(), [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
      for (std::size_t k = 0; k < wanted; ++k) out.push_back(tied[k].line);
      return;
    }
    left = left_begin;
    right = right_end;
  }
}

NearestLines NearestOf(const CrossLog& log, const std::vector<std::uint32_t>& lines) {
  NearestLines nearest;
  for (std::uint32_t line : lines) {
    nearest.Add(log.lines[line].minute, log.lines[line].sent, line);
  }
  nearest.Sort();
  return nearest;
}

}  // namespace zmk
