// The frame of every page of the results site: an HTML5 document in UTF-8
// with its language, a title of its own, the one stylesheet, a link that
// skips to the content, the site's navigation and a footer; and the tables
// the pages are made of, each with a caption and header cells that say
// their scope, in a region of its own that scrolls sideways where the
// table is wider than the screen. Links are relative: the folder works from
// disk and from any web space. Texts from logs are escaped by site/html.h
// before they reach these functions.
// Tested by the browser checks of the sites (tests/browser).
#ifndef ZMK_SITE_PAGE_H_
#define ZMK_SITE_PAGE_H_

#include <string>
#include <vector>

namespace zmk {

// What every page of one site shares.
struct SiteFrame {
  std::string contest;  // the contest's name, as HTML
  std::string footer;   // what the footer says, as HTML
};

// The page from its start to the opening of its content: `title` (as
// HTML) is the document's title and its heading.
std::string OpenPage(const SiteFrame& frame, const std::string& title);
// The rest of the page.
std::string ClosePage(const SiteFrame& frame);

// A table of a page: its caption and column heads (as HTML), and its rows,
// whose first cell heads the row. Numeric columns are aligned right.
struct HtmlTable {
  std::string id;  // unique on the page: the region names itself by the caption
  std::string caption;
  std::vector<std::string> heads;
  std::vector<bool> numeric;  // by column; absent: text
  std::vector<std::vector<std::string>> rows;
};
std::string RenderTable(const HtmlTable& table);

// A link (`href` relative, as the site names its files) around `text`.
std::string Link(const std::string& href, const std::string& text);

}  // namespace zmk

#endif  // ZMK_SITE_PAGE_H_
