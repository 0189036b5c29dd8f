// The pairing of a group's lines, one to one, in three rounds: calls that
// name each other exactly within the window; then a busted call against an
// exact line within the window that the busted line's own data ties; then
// exact calls further apart. Each round sorts its candidates by the number
// of classes they would charge, how far their times are apart, how far
// their serial numbers are apart, and the logs' names and lines, and takes
// them in that order. A line builds candidates with at most
// kCandidatesPerLine lines of the other log, the nearest in time
// (NearestLines), as the order has it, which are all of them unless both
// logs name each other in more lines than that (round 2: unless the other
// log names this one so). Rounds 1 and 3 pair each two logs apart from all
// the others, so they run log by log on the group's threads; round 2 finds
// its candidates so, and takes them all at once.
#include <algorithm>
#include <atomic>
#include <bitset>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

#include "cross/group.h"
#include "cross/nearest.h"
#include "iaru/distance.h"
#include "platform/parallel_for.h"
#include "text/ascii.h"

namespace zmk {

namespace {

constexpr std::int64_t kMissingSerialCost = 9999;
constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

struct Candidate {
  // The two lines, the one of the log placed first (whose name sorts first)
  // first.
  std::uint32_t first_place, first_line, second_place, second_line;
  std::uint8_t first_charged = 0, second_charged = 0;
  // A busted call's line: the classes it differs in besides, not charged.
  std::uint8_t first_uncharged = 0, second_uncharged = 0;
  std::uint16_t first_notes = 0, second_notes = 0;
  // Each number may be as large as an int: their distances add up in 64 bits.
  std::int64_t serial_distance = 0;
  std::int32_t dt = 0;  // the first line's time minus the second's

  int Charges() const {
    return static_cast<int>(std::bitset<8>(first_charged).count() +
                            std::bitset<8>(second_charged).count());
  }
};

bool Before(const Candidate& a, const Candidate& b) {
  return std::make_tuple(a.Charges(), std::abs(a.dt), a.serial_distance, a.first_place,
                         a.first_line, a.second_place, a.second_line) <
         std::make_tuple(b.Charges(), std::abs(b.dt), b.serial_distance, b.first_place,
                         b.first_line, b.second_place, b.second_line);
}

std::string Trimmed(std::string_view text) {
  return Capitals(ascii::TrimSpaces(text));
}

bool IsSixCharacterLocator(std::string_view text) {
  return text.size() == 6 && IsLocatorInAnyCase(text);
}

// What line `a` of log `A` copied of the station of log `B`, whose line
// of the same contact is `b`: the classes charged to A, the notes on `a`.
void Compare(const CrossLog& A, const CrossLine& a, const CrossLog& B, const CrossLine& b,
             std::uint8_t& charged, std::uint16_t& notes) {
  if (b.sent == kNoSerial) {
    notes |= kNoteSerialUnverifiable;
  } else if (a.received != b.sent) {
    charged |= kClassSerial;
  }
  if (!IsSixCharacterLocator(B.locator)) {
    notes |= kNoteLocatorUnverifiable;
  } else if (Capitals(A.Locator(a).substr(0, 6)) != Capitals(B.locator)) {
    charged |= kClassLocator;
  }
  std::string exchange = Trimmed(A.Exchange(a));
  std::string own = Trimmed(B.exchange);
  if (!exchange.empty() && !own.empty() && own != "#" && exchange != own) {
    charged |= kClassExchange;
  }
  if (A.RstReceived(a) != B.RstSent(b) || A.RstSent(a) != B.RstReceived(b)) {
    notes |= kNoteRst;
  }
  if (a.mode != b.mode) notes |= kNoteMode;
  if (Capitals(A.Call(a)) != Capitals(B.call)) notes |= kNoteSuffix;
}

// A line that busted the call is charged that alone: what else differs
// follows from the one error, and is noted.
void ChargeTheCallAlone(std::uint8_t& charged, std::uint8_t& uncharged, std::uint16_t& notes) {
  if ((charged & kClassCall) == 0 || charged == kClassCall) return;
  uncharged = static_cast<std::uint8_t>(charged & ~kClassCall);
  charged = kClassCall;
  notes |= kNoteUncharged;
}

std::int64_t SerialTerm(std::int32_t received, std::int32_t sent) {
  if (received == kNoSerial || sent == kNoSerial) return kMissingSerialCost;
  return std::llabs(std::int64_t{received} - sent);
}

// The candidate of line `i` of the log at `p` and line `j` of the log at
// `q`, with the classes `extra_p` and `extra_q` charged besides the fields'.
Candidate MakeCandidate(GroupContext& g, std::uint32_t p, std::uint32_t i, std::uint32_t q,
                        std::uint32_t j, std::uint8_t extra_p, std::uint8_t extra_q) {
  if (q < p) {
    std::swap(p, q);
    std::swap(i, j);
    std::swap(extra_p, extra_q);
  }
  const CrossLog& A = g.Log(p);
  const CrossLog& B = g.Log(q);
  const CrossLine& a = A.lines[i];
  const CrossLine& b = B.lines[j];
  Candidate c{p, i, q, j};
  c.first_charged = extra_p;
  c.second_charged = extra_q;
  Compare(A, a, B, b, c.first_charged, c.first_notes);
  Compare(B, b, A, a, c.second_charged, c.second_notes);
  ChargeTheCallAlone(c.first_charged, c.first_uncharged, c.first_notes);
  ChargeTheCallAlone(c.second_charged, c.second_uncharged, c.second_notes);
  c.serial_distance = SerialTerm(a.received, b.sent) + SerialTerm(b.received, a.sent);
  // Lines thousands of years apart are further apart than a verdict holds:
  // the most it holds, either way round.
  constexpr std::int64_t kFarthest = std::numeric_limits<std::int32_t>::max();
  c.dt = static_cast<std::int32_t>(std::clamp(a.minute - b.minute, -kFarthest, kFarthest));
  return c;
}

// Takes the candidates in their order, each whose lines are both free.
// Only round 2's candidates note classes not charged, in the logs' links:
// it takes its candidates on one thread.
void Take(GroupContext& g, std::vector<Candidate>& candidates, std::uint8_t round) {
  std::sort(candidates.begin(), candidates.end(), Before);
  for (const Candidate& c : candidates) {
    if (g.Paired(c.first_place, c.first_line) || g.Paired(c.second_place, c.second_line)) {
      continue;
    }
    LineVerdict& first = g.Verdict(c.first_place, c.first_line);
    LineVerdict& second = g.Verdict(c.second_place, c.second_line);
    first.partner_log = g.IndexOf(c.second_place);
    first.partner_line = c.second_line;
    second.partner_log = g.IndexOf(c.first_place);
    second.partner_line = c.first_line;
    first.round = second.round = round;
    first.charged_here = second.charged_there = c.first_charged;
    first.charged_there = second.charged_here = c.second_charged;
    first.notes |= c.first_notes;
    second.notes |= c.second_notes;
    first.dt = c.dt;
    second.dt = -c.dt;
    if (c.first_uncharged != 0) {
      g.Result(c.first_place).links[c.first_line].uncharged = c.first_uncharged;
    }
    if (c.second_uncharged != 0) {
      g.Result(c.second_place).links[c.second_line].uncharged = c.second_uncharged;
    }
  }
}

// Of the lines [first, last) of the log at `place`, those not paired yet,
// into `free`.
void FreeLines(GroupContext& g, std::uint32_t place, const std::uint32_t* first,
               const std::uint32_t* last, std::vector<std::uint32_t>& free) {
  free.clear();
  for (const std::uint32_t* line = first; line != last; ++line) {
    if (!g.Paired(place, *line)) free.push_back(*line);
  }
}

// The candidates of round 1 (`within_window`) or 3 of lines `mine` of the
// log at `p` and `theirs` of the log at `q`, which name each other: each
// line with the nearest of the other's (all of them when either holds
// few), at most the window apart in round 1, further in round 3, which
// charges the time to both.
void ExactCandidates(GroupContext& g, std::uint32_t p, const std::vector<std::uint32_t>& mine,
                     std::uint32_t q, const std::vector<std::uint32_t>& theirs,
                     bool within_window, std::vector<Candidate>& candidates) {
  const std::int64_t window = g.options().window;
  const std::uint8_t time = within_window ? 0 : kClassTime;
  const CrossLog& A = g.Log(p);
  const CrossLog& B = g.Log(q);
  if (mine.size() <= kCandidatesPerLine || theirs.size() <= kCandidatesPerLine) {
    for (std::uint32_t i : mine) {
      for (std::uint32_t j : theirs) {
        std::int64_t dt = A.lines[i].minute - B.lines[j].minute;
        if ((std::llabs(dt) <= window) != within_window) continue;
        candidates.push_back(MakeCandidate(g, p, i, q, j, time, time));
      }
    }
    return;
  }
  const std::int64_t least = within_window ? 0 : window + 1;
  const std::int64_t farthest = within_window ? window : kNoLimit;
  const NearestLines near_mine = NearestOf(A, mine);
  const NearestLines near_theirs = NearestOf(B, theirs);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;  // (mine, theirs)
  std::vector<std::uint32_t> found;
  for (std::uint32_t i : mine) {
    found.clear();
    const CrossLine& a = A.lines[i];
    near_theirs.Nearest(a.minute, a.received, least, farthest, kCandidatesPerLine, found);
    for (std::uint32_t j : found) pairs.emplace_back(i, j);
  }
  for (std::uint32_t j : theirs) {
    found.clear();
    const CrossLine& b = B.lines[j];
    near_mine.Nearest(b.minute, b.received, least, farthest, kCandidatesPerLine, found);
    for (std::uint32_t i : found) pairs.emplace_back(i, j);
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  candidates.reserve(pairs.size());
  for (const auto& [i, j] : pairs) candidates.push_back(MakeCandidate(g, p, i, q, j, time, time));
}

// Rounds 1 and 3 for the log at `p`: for each log placed after it, the
// free lines of the two that name each other exactly. Only those lines are
// read and paired: a job of its own. Gives the candidates built.
std::int64_t PairExactCallsOf(GroupContext& g, std::uint32_t p, bool within_window) {
  const std::vector<std::uint32_t>& places = g.NamingPlaces(p);
  const std::uint32_t* lines = g.NamingLines(p).data();
  std::vector<Candidate> candidates;
  std::vector<std::uint32_t> mine, theirs;
  std::int64_t built = 0;
  for (std::size_t at = 0; at < places.size();) {
    const std::uint32_t q = places[at];
    std::size_t end = at;
    while (end < places.size() && places[end] == q) ++end;
    if (q > p) {
      candidates.clear();
      auto [first, last] = g.LinesNaming(q, p);
      FreeLines(g, p, lines + at, lines + end, mine);
      FreeLines(g, q, first, last, theirs);
      ExactCandidates(g, p, mine, q, theirs, within_window, candidates);
      built += static_cast<std::int64_t>(candidates.size());
      Take(g, candidates, within_window ? 1 : 3);
    }
    at = end;
  }
  return built;
}

std::int64_t PairExactCalls(GroupContext& g, bool within_window) {
  std::atomic<std::int64_t> built{0};
  ParallelFor(g.starter(), g.size(), g.threads(), [&](std::size_t p) {
    built += PairExactCallsOf(g, static_cast<std::uint32_t>(p), within_window);
  });
  return built;
}

// Whether line `a` of A, whose call may have busted the station of B,
// ties line `b` of B by what it received itself: the serial number `b`
// sent, or B's own locator. What B received of A ties nothing: the call
// A logged may be another station's, whom A worked at that time.
bool OwnDataTies(const CrossLog& A, const CrossLine& a, const CrossLog& B, const CrossLine& b) {
  if (a.received != kNoSerial && a.received == b.sent) return true;
  return IsSixCharacterLocator(B.locator) &&
         Capitals(A.Locator(a).substr(0, 6)) == Capitals(B.locator);
}

// Round 2's candidates of the suspect lines of the log at `p` (free, their
// call one edit from another log's station, not a station of its own),
// against the free lines of that log that name this one exactly, within
// the window, tied by the suspect line's own data: the call is charged to
// the first. A log that names the other in many lines offers the nearest
// of them only.
void BustedCandidatesOf(GroupContext& g, std::uint32_t p, std::vector<Candidate>& candidates) {
  const std::int64_t window = g.options().window;
  // By the other log's place: its free lines that name this log, where
  // they are many.
  std::map<std::uint32_t, NearestLines> crowded;
  std::vector<std::uint32_t> lines;
  const CrossLog& A = g.Log(p);
  const auto& suspects = g.Suspects(p);
  for (std::size_t at = 0; at < suspects.size();) {
    const std::uint32_t i = suspects[at].first;
    std::size_t end = at;
    while (end < suspects.size() && suspects[end].first == i) ++end;
    const CrossLine& a = A.lines[i];
    for (; at < end; ++at) {
      const std::uint32_t q = suspects[at].second;
      const CrossLog& B = g.Log(q);
      auto [first, last] = g.LinesNaming(q, p);
      if (static_cast<std::size_t>(last - first) > kCandidatesPerLine) {
        auto [found, added] = crowded.try_emplace(q);
        if (added) {
          FreeLines(g, q, first, last, lines);
          found->second = NearestOf(B, lines);
        }
        lines.clear();
        found->second.Nearest(a.minute, a.received, 0, window, kCandidatesPerLine, lines);
        first = lines.data();
        last = first + lines.size();
      }
      for (const std::uint32_t* j = first; j != last; ++j) {
        const CrossLine& b = B.lines[*j];
        if (g.Paired(q, *j) || std::llabs(a.minute - b.minute) > window) continue;
        if (!OwnDataTies(A, a, B, b)) continue;
        candidates.push_back(MakeCandidate(g, p, i, q, *j, kClassCall, 0));
      }
    }
  }
}

// Round 2, its candidates found log by log on the group's threads (no line
// is paired until all are found) and taken together.
std::int64_t PairBustedCalls(GroupContext& g) {
  g.ListSuspects();
  std::vector<std::vector<Candidate>> found(g.size());
  ParallelFor(g.starter(), g.size(), g.threads(), [&](std::size_t p) {
    BustedCandidatesOf(g, static_cast<std::uint32_t>(p), found[p]);
  });
  std::vector<Candidate> candidates;
  for (std::vector<Candidate>& some : found) {
    candidates.insert(candidates.end(), some.begin(), some.end());
    some = std::vector<Candidate>();
  }
  Take(g, candidates, 2);
  return static_cast<std::int64_t>(candidates.size());
}

}  // namespace

PairingCounts PairLines(GroupContext& group) {
  PairingCounts counts;
  counts.candidates[0] = PairExactCalls(group, true);
  counts.candidates[1] = PairBustedCalls(group);
  counts.candidates[2] = PairExactCalls(group, false);
  return counts;
}

}  // namespace zmk
