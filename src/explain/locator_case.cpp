/*
 * Groups the squares of the received locators by their form in capitals and reports each group
 * with more than one spelling. Contacts without a locator are skipped.
 */
#include "explain/locator_case.h"

#include <algorithm>
#include <map>
#include <utility>

#include "iaru/distance.h"
#include "platform/ascii_case.h"
#include "scoring/multipliers.h"

namespace zmk {

void FindLocatorCaseFindings(const Cp437Table& cp437, const std::string& file,
                             const std::vector<ContactReport>& contacts,
                             std::vector<Finding>& findings) {
  // By square in capitals: each spelling with the line it first stands on.
  std::map<std::string, std::map<std::string, LineNumber>> spellings;
  for (const ContactReport& contact : contacts) {
    if (contact.locator.empty()) continue;
    std::string square(SquareOf(contact.locator));
    spellings[Capitals(square)].emplace(square, contact.line);
  }
  for (const auto& [square, written] : spellings) {
    if (written.size() < 2) continue;
    std::vector<std::pair<LineNumber, std::string>> by_line;
    for (const auto& [spelling, line] : written) by_line.emplace_back(line, spelling);
    // The map is ordered by spelling; sorting the pairs puts the earliest line first in the text.
    std::sort(by_line.begin(), by_line.end());
    std::string text = "the square " + ShowText(cp437, square) + " is written as ";
    for (std::size_t n = 0; n < by_line.size(); ++n) {
      if (n > 0) text += n + 1 == by_line.size() ? " and " : ", ";
      text += "\"" + ShowText(cp437, by_line[n].second) + "\" (line " +
              std::to_string(by_line[n].first) + ")";
    }
    text += ": zmk counts each spelling as a square of its own. Fix: write the "
            "locators in capitals";
    findings.push_back({file, "locator_case", std::move(text)});
  }
}

}  // namespace zmk
