/*
 * Makes page names in two steps: each log's name is reduced to a small set of characters, then
 * clashes are settled by a counter against the names already given out. Names are given out in
 * sorted order but returned in the caller's order.
 */
#include "site/names.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace zmk {

std::string FileNamePart(std::string_view text) {
  std::string part;
  part.reserve(text.size());
  for (char c : text) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                c == '-';
    if (c >= 'A' && c <= 'Z') {
      part += static_cast<char>(c - 'A' + 'a');
    } else {
      part += keep ? c : '-';
    }
  }
  return part.empty() ? "x" : part;
}

std::vector<std::string> LogPageNames(const std::vector<std::string>& log_names) {
  std::vector<std::size_t> order(log_names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorting indexes instead of names keeps each log's place for the result, and makes the
  // numbering of different names independent of their input order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return log_names[a] < log_names[b]; });
  std::vector<std::string> pages(log_names.size());
  std::set<std::string> taken;
  for (std::size_t log : order) {
    std::string stem = "log-" + FileNamePart(log_names[log]);
    std::string page = stem + ".html";
    // Numbered names are tested too: "a", "a" and "a-2" give "log-a.html", "log-a-2.html" and
    // "log-a-2-2.html".
    for (int n = 2; !taken.insert(page).second; ++n) {
      page = stem + "-" + std::to_string(n) + ".html";
    }
    pages[log] = page;
  }
  return pages;
}

}  // namespace zmk
