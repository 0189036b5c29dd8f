// Who erred in time. For a pair more than the window apart (round 3), the
// lines of each log that sent the numbers just below and just above its
// line's place the contact in a span of time: from the earliest line of the
// number below to the latest of the number above, when the one runs before
// the other; a side without such a line is open. A time that lies outside
// the other log's span by more than the window is contradicted; when only
// one of the two times is, the time is charged to that log alone, else to
// both. Each log's job lists the spans of its own lines into its links,
// then charges the pairs it shares with the logs placed after it.
// Tested in check_test.cpp.
#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "cross/group.h"
#include "platform/parallel_for.h"

namespace zmk {

namespace {

// A log's valid lines that sent a number: (number, minute, line), sorted.
using BySent = std::vector<std::tuple<std::int32_t, std::int64_t, std::uint32_t>>;

constexpr std::int64_t kFirstMinute = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLastMinute = std::numeric_limits<std::int64_t>::max();

BySent ListBySent(const CrossLog& log) {
  BySent lines;
  for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
    const CrossLine& line = log.lines[i];
    if (line.valid() && line.sent != kNoSerial) lines.emplace_back(line.sent, line.minute, i);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The span of line `line`: its links' sent_before and sent_after.
void ListSpan(const CrossLog& log, const BySent& by_sent, std::uint32_t line, LineLinks& links) {
  const std::int32_t sent = log.lines[line].sent;
  if (sent == kNoSerial) return;
  auto below = std::lower_bound(by_sent.begin(), by_sent.end(), std::make_tuple(sent, kFirstMinute, 0u));
  auto above = std::upper_bound(by_sent.begin(), by_sent.end(),
                                std::make_tuple(sent, kLastMinute, kNoPartner));
  std::uint32_t before = kNoPartner, after = kNoPartner;
  if (below != by_sent.begin()) {
    // The earliest line of the number just below.
    const std::int32_t number = std::get<0>(*std::prev(below));
    before = std::get<2>(*std::lower_bound(by_sent.begin(), below,
                                           std::make_tuple(number, kFirstMinute, 0u)));
  }
  if (above != by_sent.end()) {
    // The latest line of the number just above.
    const std::int32_t number = std::get<0>(*above);
    after = std::get<2>(*std::prev(std::upper_bound(
        above, by_sent.end(), std::make_tuple(number, kLastMinute, kNoPartner))));
  }
  if (before != kNoPartner && after != kNoPartner &&
      log.lines[before].minute > log.lines[after].minute) {
    return;  // out of order: no span
  }
  links.sent_before = before;
  links.sent_after = after;
}

// The spans of the lines of round 3 of the log at `p`, which go into
// `timed`.
void ListSpans(GroupContext& g, std::uint32_t p, std::vector<std::uint32_t>& timed) {
  const CrossLog& log = g.Log(p);
  BySent by_sent;
  for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
    if (g.Verdict(p, i).round != 3) continue;
    timed.push_back(i);
    if (by_sent.empty()) by_sent = ListBySent(log);
    LineLinks links;
    ListSpan(log, by_sent, i, links);
    if (links.sent_before != kNoPartner || links.sent_after != kNoPartner) {
      LineLinks& kept = g.Result(p).links[i];
      kept.sent_before = links.sent_before;
      kept.sent_after = links.sent_after;
    }
  }
}

// Whether `minute` lies outside the span of line `line` of `log` by more
// than `window` minutes.
bool Contradicts(const CrossLog& log, const LineLinks& span, std::int64_t minute,
                 std::int64_t window) {
  return (span.sent_before != kNoPartner &&
          minute < log.lines[span.sent_before].minute - window) ||
         (span.sent_after != kNoPartner && minute > log.lines[span.sent_after].minute + window);
}

// The pairs of the lines `timed` of the log at `p` with the logs placed
// after it.
void ChargePairsOf(GroupContext& g, std::uint32_t p, const std::vector<std::uint32_t>& timed) {
  const std::vector<CrossLog>& logs = g.AllLogs();
  const CrossLog& A = g.Log(p);
  const std::int64_t window = g.options().window;
  for (std::uint32_t i : timed) {
    LineVerdict& v = g.Verdict(p, i);
    const CrossLog& B = logs[v.partner_log];
    const auto q = static_cast<std::uint32_t>(g.PlaceOf(B.station));
    if (q < p) continue;  // that log's job charges it
    LineVerdict& w = g.Verdict(q, v.partner_line);
    const bool here = Contradicts(B, g.Result(q).LinksOf(v.partner_line), A.lines[i].minute, window);
    const bool there = Contradicts(A, g.Result(p).LinksOf(i), B.lines[v.partner_line].minute, window);
    if (here == there) continue;
    constexpr auto kNotTime = static_cast<std::uint8_t>(~kClassTime);
    if (here) {
      v.charged_there &= kNotTime;
      w.charged_here &= kNotTime;
    } else {
      v.charged_here &= kNotTime;
      w.charged_there &= kNotTime;
    }
  }
}

}  // namespace

void ChargeTimeErrors(GroupContext& g) {
  std::vector<std::vector<std::uint32_t>> timed(g.size());  // by place: the lines of round 3
  ParallelFor(g.starter(), g.size(), g.threads(),
              [&](std::size_t p) { ListSpans(g, static_cast<std::uint32_t>(p), timed[p]); });
  ParallelFor(g.starter(), g.size(), g.threads(), [&](std::size_t p) {
    ChargePairsOf(g, static_cast<std::uint32_t>(p), timed[p]);
  });
}

}  // namespace zmk
