#include "render/contest/lcr.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "render/contest/lcr_sections.h"
#include "render/contest/text.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

std::string Standing(const CrossContest& contest, std::uint32_t log) {
  const LogResult& r = contest.result.logs[log];
  std::string section =
      r.section.empty() ? "no section" : "section " + ShowName(r.section);
  if (!r.ranked) return section + "; not ranked: " + WhyNotRanked(contest, log);
  return section + "; rank " + std::to_string(r.rank);
}

std::string Summary(const CrossContest& contest, std::uint32_t log) {
  const CrossLog& l = contest.logs[log];
  const LogResult& r = contest.result.logs[log];
  std::string claimed_contacts =
      l.claimed_contacts < 0 ? "not given" : std::to_string(l.claimed_contacts);
  std::string total = l.total_score;
  total.erase(0, total.find_first_not_of(' '));
  total.erase(total.find_last_not_of(' ') + 1);
  std::string claimed_score = std::to_string(l.claimed_score);
  if (!total.empty() && total != claimed_score)
    claimed_score += " (CToSc " + ShowName(total) + ")";
  std::string reduction = ReductionText(l.claimed_score, r.final_score);
  std::string checked = PercentText(r.checked, static_cast<std::int64_t>(l.lines.size()));
  std::string out = "Summary\n";
  out += "  contacts: claimed " + claimed_contacts + ", counting " +
         std::to_string(r.final_contacts) + "\n";
  out += "  score: claimed " + claimed_score + ", final " +
         std::to_string(r.final_score) +
         (reduction.empty() ? "" : ", reduced by " + reduction + " %") + "\n";
  out += "  checked against another log: " + std::to_string(r.checked) + " of " +
         std::to_string(l.lines.size()) + " lines" +
         (checked.empty() ? "" : " (" + checked + " %)") + "\n\n";
  return out;
}

std::string Findings(const CrossContest& contest, std::uint32_t log) {
  std::vector<std::string> texts;
  for (const Finding& f : contest.reading[log]) texts.push_back(ShowName(f.text));
  for (const CrossFinding& f : contest.result.logs[log].findings) {
    texts.push_back(ShowName(f.text));
  }
  std::string out = "Findings (" + std::to_string(texts.size()) + ")\n";
  if (texts.empty()) out += "  none\n";
  for (const std::string& text : texts) out += "  " + text + "\n";
  return out + "\n";
}

}  // namespace

std::string RenderLogCheckReport(const CrossContest& contest, RawLineSource& raw,
                                 std::uint32_t log) {
  const CrossLog& l = contest.logs[log];
  const LogResult& r = contest.result.logs[log];
  std::string out =
      "Log-check report: " + ShowName(l.call) + " (" + ShowName(l.name) + ")\n";
  out += GroupTitle(contest.result.groups[r.group]) + "; locator " +
         (l.locator.empty() ? std::string("none") : ShowName(l.locator)) + "; " +
         Standing(contest, log) + "\n\n";
  out += Summary(contest, log);
  out += Findings(contest, log);
  if (r.set_aside) return out + "Set aside: its lines are neither matched nor scored.\n";
  return out + LogCheckSections(contest, raw, log);
}

std::vector<std::string> LogCheckReportNames(const CrossContest& contest) {
  std::vector<std::uint32_t> order(contest.logs.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return contest.logs[a].file < contest.logs[b].file;
  });
  // The first log of each base name takes the plain name; the others the
  // first numbered name no log takes.
  std::vector<std::string> names(contest.logs.size());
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
    for (int n = 2; names[log].empty(); ++n) {
      std::string name =
          contest.logs[log].base_name + "." + std::to_string(n) + ".lcr.txt";
      if (taken.insert(name).second) names[log] = name;
    }
  }
  return names;
}

}  // namespace zmk
