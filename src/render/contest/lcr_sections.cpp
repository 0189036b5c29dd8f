/*
 * Renders the part of a log-check report that sorts a log's lines under headings by what is wrong
 * with them or worth a look. A table pairs each heading with a pick function, which reads the
 * verdict of the cross-check and, if the line belongs there, adds texts to explain it. SectionText
 * runs one pick over the log's lines in order and prints each picked line together with the
 * related line of another log. The picks are independent of one another, so a line can stand in
 * several sections.
 */
#include "render/contest/lcr_sections.h"

#include <cstdlib>
#include <vector>

#include "render/contest/notes.h"
#include "render/contest/text.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

// What the picks share. It holds references, so the contest and the raw line source must outlive
// it.
struct Context {
  const CrossContest& contest;
  RawLineSource& raw;
  std::uint32_t log;

  const CrossLog& Log(std::uint32_t index) const { return contest.logs[index]; }
  // The reference must name a real line: rule out kNoPartner before asking for a partner's
  // verdict.
  const LineVerdict& Verdict(LineRef ref) const {
    return contest.result.logs[ref.log].lines[ref.line];
  }
  // Turns an index into the log's lines into the line number in its file, which is what the
  // entrant can look up.
  std::string FileLine(std::uint32_t line) const {
    return "line " + std::to_string(Log(log).lines[line].line);
  }
};

using Details = std::vector<LineNote>;

// Whether line `line` of the report's log stands in a section; if so, the
// texts that say what is wrong with it.
using Pick = bool (*)(const Context& c, std::uint32_t line, Details& details);

struct Section {
  const char* title;
  // The function also identifies the section: SectionText and LogCheckSections compare this
  // pointer to treat some sections differently.
  Pick pick;
  bool theirs_first;  // the other log's line first: what it copied
};

// The line's own class errors among `bits`, and its notes.
bool Copied(const Context& c, std::uint32_t line, std::uint8_t bits, Details& details) {
  LineRef ref{c.log, line};
  std::uint8_t charged = c.Verdict(ref).charged_here & bits;
  if (charged == 0) return false;
  // The errors are told in this fixed order. The time class is not among them, as it has a section
  // of its own.
  for (int bit : {kClassCall, kClassLocator, kClassSerial, kClassExchange}) {
    if ((charged & bit) != 0) details.push_back({CopyError(c.contest, ref, bit)});
  }
  for (LineNote& note : LineNotes(c.contest, ref, false)) details.push_back(note);
  return true;
}

bool NotInLog(const Context& c, std::uint32_t line, Details& details) {
  LineRef ref{c.log, line};
  if (c.Verdict(ref).status != CrossStatus::kNil) return false;
  std::uint32_t group = c.contest.result.logs[c.log].group;
  // The result is used as an index at once, so this relies on a kNil line naming a station whose
  // log is in the group.
  std::uint32_t other = LogOfStation(c.contest, group, c.Log(c.log).lines[line].station);
  details.push_back({"not in the log of " + ShowName(c.Log(other).call) + " (" +
                     ShowName(c.Log(other).name) + ")"});
  // The other station may have logged this contact under a call one edit off. "Line above" in the
  // text holds because SectionText puts that line before this one.
  if ((c.Verdict(ref).notes & kNoteWitness) != 0) {
    const LineRef busted = WitnessOf(c.contest, ref);
    details.push_back(
        {"perhaps the contact of " + ShowName(c.Log(busted.log).call) +
         "'s line above, whose call " +
         ShowName(c.Log(busted.log).Call(c.Log(busted.log).lines[busted.line])) +
         " is one edit from this station's: a probably busted call"});
  }
  for (LineNote& note : LineNotes(c.contest, ref, false)) details.push_back(note);
  return true;
}

bool Duplicates(const Context& c, std::uint32_t line, Details& details) {
  const LineVerdict& v = c.Verdict({c.log, line});
  // Tested before the status, so a line that repeats a scored one names that line, even if it is a
  // duplicate as well.
  if ((v.notes & kNoteRepeat) != 0) {
    details.push_back({"scored already on " +
                       c.FileLine(c.contest.result.logs[c.log].LinksOf(line).repeats)});
    return true;
  }
  if (v.status != CrossStatus::kDuplicate) return false;
  // There may be no paired line with the station, and then there is no line number to give.
  std::uint32_t first = PairedLineOfStation(c.contest, c.log, line);
  details.push_back({first == kNoPartner ? "marked a duplicate"
                                         : "a duplicate of " + c.FileLine(first)});
  return true;
}

bool BustedCalls(const Context& c, std::uint32_t line, Details& details) {
  return Copied(c, line, kClassCall, details);
}

bool Locators(const Context& c, std::uint32_t line, Details& details) {
  return Copied(c, line, kClassLocator, details);
}

// One section for both classes: a line wrong in serial and exchange is listed once, with two
// texts.
bool SerialsAndExchanges(const Context& c, std::uint32_t line, Details& details) {
  return Copied(c, line, kClassSerial | kClassExchange, details);
}

bool TimeBeyondWindow(const Context& c, std::uint32_t line, Details& details) {
  LineRef ref{c.log, line};
  const LineVerdict& v = c.Verdict(ref);
  if ((v.charged_here & kClassTime) == 0) return false;
  const CrossLine& here = c.Log(c.log).lines[line];
  // A time charge comes from a pair, so the partner's indexes are read without a test.
  const CrossLine& there = c.Log(v.partner_log).lines[v.partner_line];
  // The distance is given without its sign, as both times are shown: 1600 against 1700 has dt -60
  // and reads "60 minutes apart". Whether the partner's line is charged too decides between "both
  // logs" and "this log alone".
  details.push_back({"logged at " + TimeText(here.minute) + ", " +
                     ShowName(c.Log(v.partner_log).call) + " at " +
                     TimeText(there.minute) + ": " + std::to_string(std::abs(v.dt)) +
                     " minutes apart; charged to " +
                     ((v.charged_there & kClassTime) != 0
                          ? std::string("both logs")
                          : "this log alone: its time lies outside " +
                                ShowName(c.Log(v.partner_log).call) + "'s span")});
  for (LineNote& note : LineNotes(c.contest, ref, false)) details.push_back(note);
  return true;
}

bool OutsidePeriod(const Context& c, std::uint32_t line, Details& details) {
  // A note, not a status: such a line keeps its status and can also stand under, say, the stations
  // that sent no log.
  if ((c.Verdict({c.log, line}).notes & kNotePeriod) == 0) return false;
  details.push_back({"outside the contest period: no points"});
  return true;
}

bool ProbablyBusted(const Context& c, std::uint32_t line, Details& details) {
  if (c.Verdict({c.log, line}).status != CrossStatus::kBusted) return false;
  const CrossLog& log = c.Log(c.log);
  // The counterpart of the witness text in NotInLog, seen from the busted line. Here SectionText
  // puts the witness after the line, hence "its line below".
  const CrossLog& witness = c.Log(WitnessOf(c.contest, {c.log, line}).log);
  details.push_back({"call logged " + ShowName(log.Call(log.lines[line])) +
                     ", probably " + ShowName(witness.call) +
                     ", who sent a log: its line below names " + ShowName(log.call) +
                     " at about the time and pairs with nothing"});
  return true;
}

bool ClockPairs(const Context& c, std::uint32_t line, Details& details) {
  const LineVerdict& v = c.Verdict({c.log, line});
  if ((v.notes & kNoteClock) == 0) return false;
  const CrossLine& there = c.Log(v.partner_log).lines[v.partner_line];
  // Here the sign matters, since it shows which clock is ahead: a dt of 5 reads "+5 minutes",
  // while a negative one brings its own sign.
  details.push_back({"logged at " + TimeText(c.Log(c.log).lines[line].minute) + ", " +
                     ShowName(c.Log(v.partner_log).call) + " at " +
                     TimeText(there.minute) + ": " + (v.dt > 0 ? "+" : "") +
                     std::to_string(v.dt) + " minutes"});
  return true;
}

bool Invalid(const Context& c, std::uint32_t line, Details& details) {
  if (c.Verdict({c.log, line}).status != CrossStatus::kInvalid) return false;
  details.push_back({InvalidText(c.Log(c.log).lines[line])});
  return true;
}

bool NoLog(const Context& c, std::uint32_t line, Details& details) {
  const LineVerdict& v = c.Verdict({c.log, line});
  if (v.status != CrossStatus::kNoLog) return false;
  const CrossLog& log = c.Log(c.log);
  std::string call = ShowName(log.Call(log.lines[line]));
  // The more particular reason goes first: a log cut short, then a log on another band, then no
  // log at all. Uniqueness is mentioned in the last case alone.
  if ((v.notes & kNoteCutShort) != 0) {
    details.push_back({call +
                       "'s log is cut short before this line: judged as with a station "
                       "that sent no log"});
  } else if ((v.notes & kNoteLogOnOtherBand) != 0) {
    details.push_back({call + " sent no log on this band, only on another"});
  } else {
    details.push_back(
        {call + " sent no log" + (v.unique ? "; unique: no other log names it" : "")});
  }
  // A counting line with no points needs a reason. Repeats and lines outside the period are left
  // out here, because their zero is explained in their own sections.
  if (v.points == 0 && v.counts && (v.notes & (kNoteRepeat | kNotePeriod)) == 0) {
    details.push_back({"0 km: the locator received, " +
                       ShowName(log.Locator(log.lines[line])) + ", is no locator"});
  }
  return true;
}

// The pair's faults charged to the other log in a field of this station.
bool CopiedOfYou(const Context& c, std::uint32_t line, Details& details) {
  const LineVerdict& v = c.Verdict({c.log, line});
  // The time class is left out: it is no field copied from this station.
  std::uint8_t fields = kClassCall | kClassLocator | kClassSerial | kClassExchange;
  // The partner is tested first, as PartnerOf below needs one.
  if (v.partner_log == kNoPartner || (v.charged_there & fields) == 0) return false;
  for (int bit : {kClassCall, kClassLocator, kClassSerial, kClassExchange}) {
    // The reference is to the partner's line, so the error is described as the other log made it.
    if ((v.charged_there & bit) != 0)
      details.push_back({CopyError(c.contest, PartnerOf(v), bit)});
  }
  return true;
}

// The order here is the order in the report. The last section alone shows the other log's line
// first, as the mistake is in that line.
constexpr Section kSections[] = {
    {"Not in log", NotInLog, false},
    {"Duplicates", Duplicates, false},
    {"Busted calls", BustedCalls, false},
    {"Locators copied wrongly", Locators, false},
    {"Serials and exchanges copied wrongly", SerialsAndExchanges, false},
    {"Time beyond the window", TimeBeyondWindow, false},
    {"Outside the contest period", OutsidePeriod, false},
    {"Probably busted", ProbablyBusted, false},
    {"Invalid lines", Invalid, false},
    {"Stations that sent no log, for information", NoLog, false},
    {"Pairs the clock finding rests on, for information", ClockPairs, false},
    {"What others copied wrongly of this station, for information", CopiedOfYou, true},
};

std::string SectionText(const Context& c, const Section& section) {
  std::string entries;
  int count = 0;
  for (std::uint32_t line = 0; line < c.Log(c.log).lines.size(); ++line) {
    // Made anew for each line, so the texts of one entry do not run into the next.
    Details details;
    if (!section.pick(c, line, details)) continue;
    ++count;
    LineRef ref{c.log, line};
    std::vector<LineRef> lines = {ref};
    const LineVerdict& v = c.Verdict(ref);
    if (v.partner_log != kNoPartner) {
      // The partner's line goes after this one, or before it where the section is about what the
      // other log copied.
      lines.insert(section.theirs_first ? lines.begin() : lines.end(), PartnerOf(v));
    } else if ((v.notes & kNoteWitness) != 0 &&
               (section.pick == NotInLog || section.pick == ProbablyBusted)) {
      // A probable bust below its witness, the witness below it.
      LineRef other = WitnessOf(c.contest, ref);
      // Keeps the words of the picks true: a busted line has its witness below it, a line not in
      // the log has the busted line above it.
      lines.insert(v.status == CrossStatus::kBusted ? lines.end() : lines.begin(), other);
    }
    entries += ShownLines(c.contest, c.raw, lines, "  ") +
               ShownNotes(c.contest, c.raw, details, "    ");
  }
  // The heading carries the count, so the entries are gathered before it is written. An empty
  // section still appears, with "none".
  return std::string(section.title) + " (" + std::to_string(count) + ")\n" +
         (count == 0 ? "  none\n" : entries) + "\n";
}

}  // namespace

// Sections without lines stay in the report, so the entrant sees that the point was checked; the
// clock section is the one that can be missing altogether.
std::string LogCheckSections(const CrossContest& contest, RawLineSource& raw, std::uint32_t log) {
  Context context{contest, raw, log};
  std::string out;
  for (const Section& section : kSections) {
    // The clock's pairs stand in the report of a log whose clock seems off.
    if (section.pick == ClockPairs && contest.result.logs[log].clock_offset == 0) continue;
    out += SectionText(context, section);
  }
  return out;
}

}  // namespace zmk
