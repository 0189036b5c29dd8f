/*
 * Puts each item that needs a person into words. RenderNeedingAPerson joins the place from Where
 * with the reason from AttentionText and passes both to Prose as one text. An item holds indexes
 * into the contest, not texts, so it must be used with the contest it was made from.
 */
#include "render/contest/attention.h"

#include "render/contest/notes.h"
#include "render/contest/text.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

std::string Where(const CrossContest& contest, const Attention& item) {
  // kNoPartner stands here for "no line": the item is about the whole log, so its name is the
  // place.
  return item.line == kNoPartner ? ShowName(contest.logs[item.log].name)
                                 : LinePlace(contest, item.log, item.line);
}

}  // namespace

std::string AttentionText(const CrossContest& contest, const Attention& item) {
  const CrossLog& log = contest.logs[item.log];
  // Results run parallel to the logs, so one index serves both.
  const LogResult& r = contest.result.logs[item.log];
  switch (item.kind) {
    case AttentionKind::kNotRanked:
      return "not ranked: " + WhyNotRanked(contest, item.log);
    case AttentionKind::kCutShort:
      return "cut short: its [QSORecords;" + std::to_string(log.declared_records) +
             "] declares " + std::to_string(log.declared_records) + " records, but " +
             std::to_string(log.record_lines) +
             " lines of records follow; other logs' lines after its last record are "
             "judged "
             "as with a station that sent no log";
    // item.finding is an index into this log's findings and is read for this kind alone.
    case AttentionKind::kFinding:
      return ShowName(r.findings[item.finding].text);
    case AttentionKind::kJudgeByHand: {
      // This kind and the two after it use item.line as an index without a check, so it must not
      // be kNoPartner. With named_by 1 the text reads "1 other log names", with 2 "2 other logs
      // name".
      const LineLinks links = r.LinksOf(item.line);
      return "judge by hand: a busted call, but " + std::to_string(links.named_by) +
             (links.named_by == 1 ? " other log names " : " other logs name ") +
             ShowName(log.Call(log.lines[item.line])) + " too";
    }
    case AttentionKind::kWitness: {
      // The item's own line is the witness; WitnessOf gives the line with the busted call, usually
      // in another log, and the text names both that log's station and the place.
      LineRef busted = WitnessOf(contest, {item.log, item.line});
      return "not in the log of " + ShowName(contest.logs[busted.log].call) +
             ", which holds a probably busted call at about the time: " +
             LinePlace(contest, busted.log, busted.line) + "; a decision can pair them";
    }
    case AttentionKind::kAfterCutShort:
      return "with " + ShowName(log.Call(log.lines[item.line])) +
             ", whose log is cut short before this line: judged as with a station that "
             "sent "
             "no log";
  }
  // Reached when the kind matches no case; the reason is then empty.
  return {};
}

std::string RenderNeedingAPerson(const CrossContest& contest,
                                 const std::vector<Attention>& items) {
  std::string out = "Logs to look at (" + std::to_string(items.size()) + ")\n";
  // The heading is written for an empty list too, so the reader sees that there was nothing to
  // list.
  if (items.empty()) out += "  none\n";
  for (const Attention& item : items) {
    out += Prose(Where(contest, item) + ": " + AttentionText(contest, item), "  ");
  }
  return out + "\n";
}

}  // namespace zmk
