/*
 * Renders the plain-text log-check report of one log and chooses a file name for the report of
 * each log. The report is put together in a fixed order: title and standing, rules, summary, score
 * balance, findings, then the line table and the sections; a set-aside log ends after its
 * findings. The line balances are worked out once and feed both the score balance and the table,
 * so the two rest on the same figures. A log is known by its index, which contest.logs,
 * contest.result.logs and contest.reading share.
 */
#include "render/contest/lcr.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "cross/balance.h"
#include "cross/standings.h"
#include "render/contest/lcr_sections.h"
#include "render/contest/notes.h"
#include "render/contest/text.h"
#include "text/columns.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

// Gives "section SINGLE; rank 2", or the reason in place of the rank: the rank is read for a
// ranked log alone.
std::string StandingText(const CrossContest& contest, std::uint32_t log) {
  const LogResult& r = contest.result.logs[log];
  std::string section =
      r.section.empty() ? "no section" : "section " + ShowName(r.section);
  if (!r.ranked) return section + "; not ranked: " + WhyNotRanked(contest, log);
  return section + "; rank " + std::to_string(r.rank);
}

std::string Summary(const CrossContest& contest, std::uint32_t log) {
  const CrossLog& l = contest.logs[log];
  const LogResult& r = contest.result.logs[log];
  // A negative count means that the log gave none; a claim of 0 is printed as 0.
  std::string claimed_contacts =
      l.claimed_contacts < 0 ? "not given" : std::to_string(l.claimed_contacts);
  std::string total = DifferingTotalScore(l);
  std::string claimed_score = std::to_string(l.claimed_score);
  // The cut comes after ShowName, so the limit of 20 applies to the text as it is shown.
  if (!total.empty()) claimed_score += " (CToSc " + CutText(ShowName(total), 20) + ")";
  std::string reduction = ReductionText(l.claimed_score, r.final_score);
  std::string checked = PercentText(r.checked, static_cast<std::int64_t>(l.lines.size()));
  std::string change;
  // The text carries the direction in its sign: "12" becomes ", reduced by 12 %" and "-5" becomes
  // ", raised by 5 %". An empty text leaves the change out.
  if (!reduction.empty()) {
    change = reduction[0] == '-' ? ", raised by " + reduction.substr(1) + " %"
                                 : ", reduced by " + reduction + " %";
  }
  std::string out = "Summary\n";
  out += "  contacts: claimed " + claimed_contacts + ", counting " +
         std::to_string(r.final_contacts) + "\n";
  out += "  score: claimed " + claimed_score + ", final " +
         std::to_string(r.final_score) + change + "\n";
  out += "  checked against another log: " + std::to_string(r.checked) + " of " +
         std::to_string(l.lines.size()) + " lines" +
         (checked.empty() ? "" : " (" + checked + " %)") + "\n\n";
  return out;
}

// "reduced by 12" or "raised by 12".
std::string Change(std::int64_t change) {
  return change < 0 ? "reduced by " + std::to_string(-change)
                    : "raised by " + std::to_string(change);
}

// Begins with a space, so it can follow a reason directly: " (1 line)", " (3 lines)".
std::string Lines(std::int64_t n) {
  return " (" + std::to_string(n) + (n == 1 ? " line)" : " lines)");
}

// The claimed score carried to the final one, reason by reason.
std::string Balance(const ScoreBalance& s) {
  std::string out = "From the claimed score to the final score\n";
  out += "  claimed score: " + std::to_string(s.claimed_score) + "\n";
  // The log's own sum may differ from its lines. With 1000 claimed and lines that add up to 950,
  // this step reads "reduced by 50", and the later steps start from 950.
  if (s.lines_claimed != s.claimed_score) {
    out += Prose(Change(s.lines_claimed - s.claimed_score) + ": the lines claim " +
                     std::to_string(s.lines_claimed) + " points in all, CQSOP " +
                     std::to_string(s.claimed_score),
                 "  ");
  }
  // The index is the number of the class bit: n = 2 reads charged_change[2] and names the class of
  // bit 4. A class that moved no points is left out, whatever its line count.
  for (int n = 0; n < kClassCount; ++n) {
    auto k = static_cast<std::size_t>(n);
    if (s.charged_change[k] == 0) continue;
    out += Prose(Change(s.charged_change[k]) + ": " + ChargedText(1 << n) +
                     Lines(s.charged_lines[k]),
                 "  ");
  }
  for (int n = 0; n < kPointsWhyCount; ++n) {
    auto why = static_cast<PointsWhy>(n);
    auto k = static_cast<std::size_t>(n);
    // The charged lines were told class by class above; listing their sum here would count them
    // twice.
    if (why == PointsWhy::kCharged || s.change[k] == 0) continue;
    out +=
        Prose(Change(s.change[k]) + ": " + PointsWhyText(why) + Lines(s.lines[k]), "  ");
  }
  return out + "  final score: " + std::to_string(s.final_score) + "\n\n";
}

std::string Findings(const CrossContest& contest, std::uint32_t log) {
  // Three sources in a fixed order: the reader's findings, those on the claims, those of the
  // cross-check. They are gathered first because the heading gives their number.
  std::vector<std::string> texts;
  for (const Finding& f : contest.reading[log]) texts.push_back(ShowName(f.text));
  // The claims may hold fewer entries than there are logs, hence the bound; `reading` needs an
  // entry for this log.
  if (log < contest.claims.size()) {
    for (const Finding& f : contest.claims[log]) texts.push_back(ShowName(f.text));
  }
  for (const CrossFinding& f : contest.result.logs[log].findings) {
    texts.push_back(ShowName(f.text));
  }
  std::string out = "Findings (" + std::to_string(texts.size()) + ")\n";
  if (texts.empty()) out += "  none\n";
  for (const std::string& text : texts) out += Prose(text, "  ");
  return out + "\n";
}

// Every line: what it claims, what it scores and why they differ.
std::string LineTable(const CrossContest& contest, std::uint32_t log,
                      const std::vector<LineBalance>& lines) {
  const CrossLog& l = contest.logs[log];
  std::vector<std::vector<std::string>> rows = {
      {"line", "time", "call", "claimed", "final", "why"}};
  // lines[i] is the balance of l.lines[i], so both must keep the order of the log.
  for (std::uint32_t i = 0; i < lines.size(); ++i) {
    const CrossLine& line = l.lines[i];
    const LineBalance& b = lines[i];
    // An invalid line shows "-", since its minute cannot be relied on. A line that scores as
    // claimed leaves the last cell empty.
    rows.push_back({std::to_string(line.line), line.valid() ? TimeText(line.minute) : "-",
                    ShowName(l.Call(line)), std::to_string(b.claimed),
                    std::to_string(b.final_points),
                    b.why == PointsWhy::kAsClaimed ? "" : LineWhyText(b)});
  }
  // One entry for each heading above, in the same order; a new column needs a change in both
  // places and in the rows.
  std::vector<TextColumn> columns = {{true, 0}, {false, 0}, {false, 12},
                                     {true, 0}, {true, 0},  {false, 36}};
  return "Lines (" + std::to_string(lines.size()) + ")\n" +
         RenderColumns(columns, rows, "  ") + "\n";
}

}  // namespace

std::string RenderLogCheckReport(const CrossContest& contest, RawLineSource& raw,
                                 std::uint32_t log) {
  const CrossLog& l = contest.logs[log];
  const LogResult& r = contest.result.logs[log];
  std::string named = ContestNameOf(contest, r.group);
  std::string out =
      Prose("Log-check report: " + ShowName(l.call) + " (" + ShowName(l.name) + ")", "");
  out += Prose((named.empty() ? "" : ShowName(named) + ", ") +
                   GroupTitle(contest.result.groups[r.group]) + "; locator " +
                   (l.locator.empty() ? std::string("none") : ShowName(l.locator)) +
                   "; " + StandingText(contest, log),
               "  ");
  out += Prose("Rules: " + RulesText(contest.options) + ".", "  ") + "\n";
  out += Summary(contest, log);
  std::vector<LineBalance> lines = BalanceLines(contest, log);
  out += Balance(BalanceScore(contest, log, lines));
  out += Findings(contest, log);
  // The return comes before the table and the sections, so `raw` is not used for a set-aside log.
  if (r.set_aside) return out + "Set aside: its lines are neither matched nor scored.\n";
  return out + LineTable(contest, log, lines) + LogCheckSections(contest, raw, log);
}

std::vector<std::string> LogCheckReportNames(const CrossContest& contest) {
  std::vector<std::uint32_t> order(contest.logs.size());
  std::iota(order.begin(), order.end(), 0u);
  // Sorted by the full name, so which of two like-named logs gets the plain name does not hang on
  // the order they were given in.
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return contest.logs[a].file < contest.logs[b].file;
  });
  // The first log of each base name takes the plain name; the others the
  // first numbered name no log takes.
  std::vector<std::string> names(contest.logs.size());
  // Two passes, so that a numbered name cannot take another log's plain one. With x/A.edi, y/A.edi
  // and A.edi.2, the last owns "A.edi.2.lcr.txt", and y/A.edi goes on to "A.edi.3.lcr.txt".
  std::set<std::string> taken;
  std::vector<std::uint32_t> later;
  for (std::uint32_t log : order) {
    std::string name = contest.logs[log].base_name + ".lcr.txt";
    if (taken.insert(name).second) {
      names[log] = name;
    } else {
      later.push_back(log);
    }
  }
  for (std::uint32_t log : later) {
    // An empty entry marks a log still without a name; the loop ends when an insert succeeds.
    for (int n = 2; names[log].empty(); ++n) {
      std::string name =
          contest.logs[log].base_name + "." + std::to_string(n) + ".lcr.txt";
      if (taken.insert(name).second) names[log] = name;
    }
  }
  return names;
}

}  // namespace zmk
