/*
 * Walks the logs of one group in the group's own order and turns the lines that Listed accepts
 * into numbered entries. Entry gathers the line, its partner or witness and the notes of both, and
 * leaves the layout to the helpers shared through notes.h. WriteErrorListing hands an entry to the
 * callback as soon as it is built; RenderErrorListing is the same walk with a callback that
 * appends to a string. Listed and Entry depend on each other: the line Listed turns away from a
 * pair is shown only because Entry adds it to the accepted one.
 */
#include "render/contest/listing.h"

#include <algorithm>
#include <vector>

#include "render/contest/notes.h"
#include "render/contest/text.h"
#include "text/columns.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

constexpr char kIndent[] = "  ";

std::string LogName(const CrossContest& contest, std::uint32_t log) {
  return ShowName(contest.logs[log].call) + " (" + ShowName(contest.logs[log].name) + ")";
}

// "serial charged to S51A (S51A.edi); exchange charged to S53C (S53C.edi)",
// or "time charged to S52B (S52B.edi) and S53C (S53C.edi)".
std::string Charges(const CrossContest& contest, LineRef ref) {
  // Needs a paired line, since partner_log is used as an index without a test.
  const LineVerdict& v = contest.result.logs[ref.log].lines[ref.line];
  std::string here = LogName(contest, ref.log);
  std::string there = LogName(contest, v.partner_log);
  // Equal classes on both sides are named once for both logs. Otherwise each log gets its own
  // part, and the side with no bits is left out, so a time charged to the partner alone names only
  // the partner.
  if (v.charged_here == v.charged_there) {
    return ClassNames(v.charged_here) + " charged to " + here + " and " + there;
  }
  std::string text;
  for (auto [bits, name] : {std::pair{v.charged_here, here}, std::pair{v.charged_there, there}}) {
    if (bits == 0) continue;
    if (!text.empty()) text += "; ";
    text += ClassNames(bits) + " charged to " + name;
  }
  return text;
}

// Why a line not paired does not count: "not in the log of S56E
// (S56E.edi)", "a duplicate of S51A.edi:13", ...
std::string WhyUnpaired(const CrossContest& contest, LineRef ref) {
  const CrossLog& log = contest.logs[ref.log];
  const LogResult& r = contest.result.logs[ref.log];
  switch (r.lines[ref.line].status) {
    case CrossStatus::kNil: {
      std::uint32_t other = LogOfStation(contest, r.group, log.lines[ref.line].station);
      return "not in the log of " + LogName(contest, other);
    }
    case CrossStatus::kDuplicate: {
      // The paired line of the same station is what this one repeats; without such a line there is
      // no place to point to.
      std::uint32_t first = PairedLineOfStation(contest, ref.log, ref.line);
      if (first == kNoPartner) return "marked a duplicate";
      return "a duplicate of " + LinePlace(contest, ref.log, first);
    }
    case CrossStatus::kBusted: {
      const CrossLog& witness = contest.logs[WitnessOf(contest, ref).log];
      return "probably a busted call of " + ShowName(witness.call) +
             ", whose line below names " + ShowName(log.call) +
             " at about the time and pairs with nothing";
    }
    // Listed lets an unpaired line through with four statuses, so what arrives here is an invalid
    // line.
    default:
      return InvalidText(log.lines[ref.line]);
  }
}

// Decides whether a line opens an entry. The walk meets both lines of a charged pair, and the one
// whose log comes earlier in `order` answers yes, so the pair is listed once. With `order` {4, 1}
// a pair of logs 4 and 1 stands at log 4, although 1 is the smaller index.
bool Listed(const CrossContest& contest, const std::vector<std::uint32_t>& order, LineRef ref) {
  const LineVerdict& v = contest.result.logs[ref.log].lines[ref.line];
  if (v.partner_log != kNoPartner) {
    if ((v.charged_here | v.charged_there) == 0) return false;
    auto place = [&](std::uint32_t log) { return std::find(order.begin(), order.end(), log); };
    return place(ref.log) < place(v.partner_log);
  }
  // A probable bust's witness stands with it.
  if ((v.notes & kNoteWitness) != 0 && v.status != CrossStatus::kBusted) return false;
  return v.status == CrossStatus::kNil || v.status == CrossStatus::kBusted ||
         v.status == CrossStatus::kDuplicate || v.status == CrossStatus::kInvalid;
}

// Entry `number` of the listing.
std::string Entry(const CrossContest& contest, RawLineSource& raw, LineRef ref,
                  int number) {
  const LineVerdict& v = contest.result.logs[ref.log].lines[ref.line];
  std::vector<LineRef> lines = {ref};
  std::vector<LineNote> notes = LineNotes(contest, ref, true);
  std::string title;
  // The other line of the entry: the partner, or a probable bust's witness.
  LineRef other{kNoPartner, 0};
  // A pair is titled by its charges; an unpaired line gets its title further down, after the
  // witness of a bust has been found.
  if (v.partner_log != kNoPartner) {
    title = Charges(contest, ref);
    other = PartnerOf(v);
  } else if (v.status == CrossStatus::kBusted) {
    other = WitnessOf(contest, ref);
  }
  if (other.log != kNoPartner) {
    lines.push_back(other);
    for (LineNote& note : LineNotes(contest, other, true)) {
      // Both lines of a pair charged a time yield the span and clock notes of both logs, so the
      // second set would repeat the first.
      if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    }
  }
  if (v.partner_log == kNoPartner) {
    title = std::string(CrossStatusName(v.status)) + " in " + LogName(contest, ref.log) + ": " +
            WhyUnpaired(contest, ref);
  }
  return WrapText(std::to_string(number) + ". " + title, kProseWidth, "", "   ") +
         ShownLines(contest, raw, lines, kIndent) +
         ShownNotes(contest, raw, notes, kIndent);
}

}  // namespace

void WriteErrorListing(const CrossContest& contest, RawLineSource& raw, std::uint32_t group,
                       const std::function<void(std::string_view)>& write) {
  const std::vector<std::uint32_t>& order = contest.result.groups[group].logs;
  write("Error listing: " + GroupTitle(contest.result.groups[group]) + "\n\n");
  int entries = 0;
  for (std::uint32_t log : order) {
    for (std::uint32_t line = 0; line < contest.logs[log].lines.size(); ++line) {
      if (!Listed(contest, order, {log, line})) continue;
      // The count rises before the entry is built, so numbers start at 1 and skipped lines leave
      // no gaps.
      write(Entry(contest, raw, {log, line}, ++entries) + "\n");
    }
  }
  if (entries == 0) write("No errors\n\n");
}

std::string RenderErrorListing(const CrossContest& contest, RawLineSource& raw,
                               std::uint32_t group) {
  std::string out;
  WriteErrorListing(contest, raw, group, [&](std::string_view text) { out += text; });
  return out;
}

}  // namespace zmk
