/*
 * Puts into words what the cross-check found on a line and lays out the raw lines that belong to
 * it. LineNotes reads the note bits, status and charged classes of the verdict, follows the line's
 * links to other lines and builds its texts with CopyError, SpanNote and ClockNote; ShownNotes and
 * ShownLines then print them. A LineRef is a pair of indices, and kNoPartner as its log means
 * there is no line, which must be tested before indexing. The order in which LineNotes adds its
 * notes is the order in which they are printed.
 */
#include "render/contest/notes.h"

#include <algorithm>

#include "render/contest/text.h"
#include "text/columns.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

// "S51A's numbers sent around it place the contact between 1428 and
// 1434: 20 at 1428 (S51A.edi:60), 22 at 1434 (S51A.edi:62)", for line
// `line` of a pair more than the window apart; "" when its log's numbers
// place it nowhere.
std::string SpanNote(const CrossContest& contest, std::uint32_t log, std::uint32_t line) {
  // The links name the neighbouring lines whose sent numbers bound the contact in time; either may
  // be missing, and with neither there is nothing to say.
  const LineLinks links = contest.result.logs[log].LinksOf(line);
  if (links.sent_before == kNoPartner && links.sent_after == kNoPartner) return {};
  const CrossLog& l = contest.logs[log];
  auto sent = [&](std::uint32_t at) {
    return std::to_string(l.lines[at].sent) + " at " + TimeText(l.lines[at].minute) + " (" +
           LinePlace(contest, log, at) + ")";
  };
  std::string where, lines;
  // Two neighbours give a closed span, one gives an open bound: with only number 20 sent at 1428
  // before the line, the text reads "at 1428 or later".
  if (links.sent_before != kNoPartner && links.sent_after != kNoPartner) {
    where = "between " + TimeText(l.lines[links.sent_before].minute) + " and " +
            TimeText(l.lines[links.sent_after].minute);
    lines = sent(links.sent_before) + ", " + sent(links.sent_after);
  } else if (links.sent_before != kNoPartner) {
    where = "at " + TimeText(l.lines[links.sent_before].minute) + " or later";
    lines = sent(links.sent_before);
  } else {
    where = "at " + TimeText(l.lines[links.sent_after].minute) + " or earlier";
    lines = sent(links.sent_after);
  }
  return ShowName(l.call) + "'s numbers sent around it place the contact " + where + ": " +
         lines;
}

// The marker for a missing serial must not be printed as if it were a number.
std::string Serial(std::int32_t serial) {
  return serial == kNoSerial ? "none" : std::to_string(serial);
}

std::string Plural(std::uint32_t n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

}  // namespace

std::string ShownLines(const CrossContest& contest, RawLineSource& raw,
                       const std::vector<LineRef>& lines, const std::string& indent) {
  std::string out;
  for (const LineRef& ref : lines) {
    // ref.line is an index in the log's lines, but the raw source is asked by the number the line
    // itself carries, and the two need not agree.
    LineNumber number = contest.logs[ref.log].lines[ref.line].line;
    out += indent + LinePlace(contest, ref.log, ref.line) + "\n  " +
           ShowName(raw.Line(ref.log, number)) + "\n";
  }
  return out;
}

std::string Prose(const std::string& text, const std::string& indent) {
  return WrapText(text, kProseWidth, indent, indent + "  ");
}

std::string ShownNotes(const CrossContest& contest, RawLineSource& raw,
                       const std::vector<LineNote>& notes, const std::string& indent) {
  std::string out;
  for (const LineNote& note : notes) {
    out += Prose(note.text, indent);
    // The test keeps kNoPartner from being used as a log index. The shown line's place goes two
    // blanks deeper than the note, to set it under its text.
    if (note.shown.log != kNoPartner)
      out += ShownLines(contest, raw, {note.shown}, indent + "  ");
  }
  return out;
}

// For an unpaired line the result has kNoPartner as its log, so callers test that before they look
// the line up.
LineRef PartnerOf(const LineVerdict& verdict) {
  return {verdict.partner_log, verdict.partner_line};
}

// Compares one line of a pair with what the other station really had, one class bit at a time. The
// call, locator and exchange are taken from the other log as a whole, but the serial changes with
// the contact and so comes from the partner's line. The line must be paired, as the partner is
// indexed without a test.
std::string CopyError(const CrossContest& contest, LineRef copier, int bit) {
  const CrossLog& a = contest.logs[copier.log];
  const CrossLine& line = a.lines[copier.line];
  LineRef other = PartnerOf(contest.result.logs[copier.log].lines[copier.line]);
  const CrossLog& b = contest.logs[other.log];
  std::string who = ShowName(b.call);
  switch (bit) {
    case kClassCall:
      return "call logged " + ShowName(a.Call(line)) + ", probably " + who;
    case kClassLocator:
      return "locator logged " + ShowName(a.Locator(line)) + ", " + who + "'s own is " +
             ShowName(b.locator);
    case kClassSerial:
      return "number logged " + Serial(line.received) + ", " + who + " sent " +
             Serial(b.lines[other.line].sent);
    // kClassExchange lands here, and so would a bit without a case of its own.
    default:
      return "exchange logged " + ShowName(a.Exchange(line)) + ", " + who + "'s own is " +
             ShowName(b.exchange);
  }
}

LineRef WitnessOf(const CrossContest& contest, LineRef ref) {
  const LineLinks links = contest.result.logs[ref.log].LinksOf(ref.line);
  return {links.witness_log, links.witness_line};
}

std::string ClockNote(const CrossContest& contest, std::uint32_t log) {
  const LogResult& r = contest.result.logs[log];
  if (r.clock_offset == 0) return {};
  // std::to_string writes a minus but no plus, so the plus is added for positive values: 12
  // becomes "+12" and -3 stays "-3".
  auto sign = [](std::int32_t n) { return (n > 0 ? "+" : "") + std::to_string(n); };
  std::string note = ShowName(contest.logs[log].name) + ": the clock seems off by " +
                     sign(r.clock_offset) + " minutes";
  if (r.clock_hours != 0) note += ", probably kept in local time (UTC" + sign(r.clock_hours) + ")";
  return note;
}

std::uint32_t LogOfStation(const CrossContest& contest, std::uint32_t group,
                           StationKey station) {
  // Compares station keys, not calls as written, and takes the first match in the group's order.
  for (std::uint32_t log : contest.result.groups[group].logs) {
    if (contest.logs[log].station == station) return log;
  }
  return kNoPartner;
}

std::uint32_t PairedLineOfStation(const CrossContest& contest, std::uint32_t log,
                                  std::uint32_t line) {
  const CrossLog& l = contest.logs[log];
  const LogResult& r = contest.result.logs[log];
  for (std::uint32_t i = 0; i < l.lines.size(); ++i) {
    // The search covers the whole log, so the line found may stand after `line` as well as before
    // it. The line itself is skipped, or a paired line would find itself.
    if (i != line && l.lines[i].valid() && l.lines[i].station == l.lines[line].station &&
        r.lines[i].partner_log != kNoPartner) {
      return i;
    }
  }
  return kNoPartner;
}

std::vector<LineNote> LineNotes(const CrossContest& contest, LineRef ref,
                                bool committee) {
  const CrossLog& log = contest.logs[ref.log];
  const LineVerdict& v = contest.result.logs[ref.log].lines[ref.line];
  const LineLinks links = contest.result.logs[ref.log].LinksOf(ref.line);
  std::vector<LineNote> notes;
  if (committee && (v.notes & kNoteJudgeByHand) != 0) {
    notes.push_back({"judge by hand: " +
                     Plural(links.named_by, "other log names ", "other logs name ") +
                     ShowName(log.Call(log.lines[ref.line])) + " too"});
  }
  if ((v.notes & kNoteUncharged) != 0) {
    std::string differ;
    // The call is not among these classes because the note lists what differs besides it. With the
    // locator and serial bits set, the text holds two CopyError phrases joined by "; ", in the
    // order of this list.
    for (int bit : {kClassLocator, kClassSerial, kClassExchange}) {
      if ((links.uncharged & bit) == 0) continue;
      differ += (differ.empty() ? "" : "; ") + CopyError(contest, ref, bit);
    }
    notes.push_back({"not charged beside the call: " + differ});
  }
  if ((v.notes & kNoteSwapped) != 0) {
    // The swapped columns belong to the log charged the serial: this one if the bit is set here,
    // otherwise the partner.
    std::uint32_t swapped = (v.charged_here & kClassSerial) != 0 ? ref.log : v.partner_log;
    notes.push_back({"the serial columns of " + ShowName(contest.logs[swapped].name) +
                     " look swapped"});
  }
  // A time charged to either side counts, so both lines of the pair bring the same notes and a
  // caller can drop the repeats.
  bool timed = ((v.charged_here | v.charged_there) & kClassTime) != 0;
  if (timed) {
    // The numbers of each log can place the contact by themselves, so both lines are asked.
    for (LineRef line : {ref, PartnerOf(v)}) {
      std::string span = SpanNote(contest, line.log, line.line);
      if (!span.empty()) notes.push_back({span});
    }
  }
  if (timed || v.status == CrossStatus::kNil) {
    for (std::uint32_t other : {ref.log, v.partner_log}) {
      // A line without a partner has kNoPartner here, which ClockNote would use as an index; then
      // just its own log's clock is looked at.
      std::string clock = other == kNoPartner ? "" : ClockNote(contest, other);
      if (!clock.empty()) notes.push_back({clock});
    }
  }
  if ((v.notes & kNoteOtherBand) != 0) {
    // The band is that of the group the linked log is in. The line itself travels in `shown`, so
    // that ShownNotes prints it below the colon.
    std::uint32_t group = contest.result.logs[links.hint_log].group;
    notes.push_back({"in its log on " + ShowName(contest.result.groups[group].band) + ":",
                     {links.hint_log, links.hint_line}});
  }
  return notes;
}

}  // namespace zmk
