// The probable busts: a line that no round paired, whose call names a
// station that sent no log and is one edit from the station of a log that
// did, is a busted call only when that log holds a line with this log's
// station, within the window, that no round paired either: its witness.
// Each busted line has one witness and each witness one busted line, the
// nearest in time first (then by the logs' names and lines); both lines
// carry kNoteWitness and name each other. A suspect line without a witness
// is a contact with a station that sent no log.
// Tested in check_test.cpp.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "cross/group.h"
#include "cross/nearest.h"
#include "platform/parallel_for.h"

namespace zmk {

namespace {

struct Witness {
  std::uint32_t busted_place, busted_line, place, line;
  std::int64_t apart;  // minutes

  auto Order() const { return std::tie(apart, busted_place, busted_line, place, line); }
};

// The lines of the log at `q` that name the log at `p`, not paired, at
// most the window from line `i` of p: all of them, or where q names p in
// many lines, the nearest few.
class WitnessFinder {
 public:
  WitnessFinder(GroupContext& g, std::uint32_t p) : g_(g), p_(p) {}

  void Find(std::uint32_t i, std::uint32_t q, std::vector<Witness>& found) {
    const std::int64_t window = g_.options().window;
    const CrossLine& a = g_.Log(p_).lines[i];
    auto [first, last] = g_.LinesNaming(q, p_);
    if (static_cast<std::size_t>(last - first) > kCandidatesPerLine) {
      auto [at, added] = crowded_.try_emplace(q);
      if (added) {
        lines_.clear();
        for (const std::uint32_t* j = first; j != last; ++j) {
          if (!g_.Paired(q, *j)) lines_.push_back(*j);
        }
        at->second = NearestOf(g_.Log(q), lines_);
      }
      lines_.clear();
      at->second.Nearest(a.minute, a.received, 0, window, kCandidatesPerLine, lines_);
      first = lines_.data();
      last = first + lines_.size();
    }
    for (const std::uint32_t* j = first; j != last; ++j) {
      const std::int64_t apart = std::llabs(a.minute - g_.Log(q).lines[*j].minute);
      if (!g_.Paired(q, *j) && apart <= window) found.push_back({p_, i, q, *j, apart});
    }
  }

 private:
  GroupContext& g_;
  std::uint32_t p_;
  std::map<std::uint32_t, NearestLines> crowded_;  // by place
  std::vector<std::uint32_t> lines_;
};

// The witnesses each suspect line of the log at `p` may have.
void WitnessesOf(GroupContext& g, std::uint32_t p, std::vector<Witness>& found) {
  const CrossLog& log = g.Log(p);
  WitnessFinder finder(g, p);
  for (const auto& [i, q] : g.Suspects(p)) {
    if (g.Paired(p, i) || g.PlaceOf(log.lines[i].station) >= 0) continue;
    finder.Find(i, q, found);
  }
}

}  // namespace

void FindWitnesses(GroupContext& g) {
  std::vector<std::vector<Witness>> found(g.size());
  ParallelFor(g.starter(), g.size(), g.threads(),
              [&](std::size_t p) { WitnessesOf(g, static_cast<std::uint32_t>(p), found[p]); });
  std::vector<Witness> all;
  for (std::vector<Witness>& some : found) {
    all.insert(all.end(), some.begin(), some.end());
    some = std::vector<Witness>();
  }
  std::sort(all.begin(), all.end(),
            [](const Witness& a, const Witness& b) { return a.Order() < b.Order(); });
  for (const Witness& w : all) {
    LineVerdict& busted = g.Verdict(w.busted_place, w.busted_line);
    LineVerdict& witness = g.Verdict(w.place, w.line);
    if ((busted.notes & kNoteWitness) != 0 || (witness.notes & kNoteWitness) != 0) continue;
    busted.notes |= kNoteWitness;
    witness.notes |= kNoteWitness;
    LineLinks& from = g.Result(w.busted_place).links[w.busted_line];
    from.witness_log = g.IndexOf(w.place);
    from.witness_line = w.line;
    LineLinks& to = g.Result(w.place).links[w.line];
    to.witness_log = g.IndexOf(w.busted_place);
    to.witness_line = w.busted_line;
  }
}

}  // namespace zmk
