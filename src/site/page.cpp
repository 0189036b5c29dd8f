/*
 * Builds a page's HTML by joining strings. OpenPage leaves the main element open, the caller adds
 * tables and other content, and ClosePage closes it, so the two belong around the content in that
 * order. Titles, captions, cells, ids and hrefs go into the markup exactly as given, so they must
 * be escaped beforehand.
 */
#include "site/page.h"

namespace zmk {

namespace {

constexpr const char* kNavigation =
    "<nav aria-label=\"Site\"><ul>"
    "<li><a href=\"index.html\">Results</a></li>"
    "<li><a href=\"calls.html\">Calls</a></li>"
    "<li><a href=\"errors.html\">Error listing</a></li>"
    "</ul></nav>\n";

// An empty `scope` leaves the attribute out, as data cells need. The class "n" is the one that the
// stylesheet aligns to the right.
std::string Cell(const char* tag, const std::string& scope, bool numeric,
                 const std::string& text) {
  std::string cell = std::string("<") + tag;
  if (!scope.empty()) cell += " scope=\"" + scope + "\"";
  if (numeric) cell += " class=\"n\"";
  return cell + ">" + text + "</" + tag + ">";
}

}  // namespace

// The skip link's "#main" must match the id of the main element, or the link leads nowhere.
std::string OpenPage(const SiteFrame& frame, const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" + title + " - " + frame.contest + "</title>\n"
         "<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n"
         "<a class=\"skip\" href=\"#main\">Skip to the content</a>\n<header>\n"
         "<p class=\"contest\"><a href=\"index.html\">" + frame.contest + "</a></p>\n" +
         kNavigation + "</header>\n<main id=\"main\">\n<h1>" + title + "</h1>\n";
}

std::string ClosePage(const SiteFrame& frame) {
  return "</main>\n<footer>\n<p>" + frame.footer + "</p>\n</footer>\n</body>\n</html>\n";
}

std::string RenderTable(const HtmlTable& table) {
  // `numeric` may be shorter than a row: columns past its end count as text, so an empty vector
  // makes every column text.
  auto numeric = [&](std::size_t column) {
    return column < table.numeric.size() && table.numeric[column];
  };
  // The tabindex lets the keyboard focus the region, so that a wide table can be scrolled without
  // a mouse.
  std::string html = "<div class=\"table\" role=\"region\" tabindex=\"0\" aria-labelledby=\"" +
                     table.id + "\">\n<table>\n<caption id=\"" + table.id + "\">" +
                     table.caption + "</caption>\n<thead>\n<tr>";
  for (std::size_t k = 0; k < table.heads.size(); ++k) {
    html += Cell("th", "col", numeric(k), table.heads[k]);
  }
  html += "</tr>\n</thead>\n<tbody>\n";
  for (const std::vector<std::string>& row : table.rows) {
    html += "<tr>";
    for (std::size_t k = 0; k < row.size(); ++k) {
      html += k == 0 ? Cell("th", "row", numeric(k), row[k]) : Cell("td", "", numeric(k), row[k]);
    }
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table>\n</div>\n";
}

std::string Link(const std::string& href, const std::string& text) {
  return "<a href=\"" + href + "\">" + text + "</a>";
}

}  // namespace zmk
