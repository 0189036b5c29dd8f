#include "site/html.h"

#include "text/shown_text.h"

namespace zmk {

namespace {

// `shown` (UTF-8, its controls escaped) with the characters that HTML reads
// as markup written as references: "<", ">" and "&" always, the quotes in
// an attribute.
std::string Referenced(const std::string& shown, bool attribute) {
  std::string out;
  out.reserve(shown.size() + shown.size() / 8);
  for (char c : shown) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      case '\'': out += attribute ? "&#39;" : "'"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string HtmlText(std::string_view text) { return Referenced(ShowName(text), false); }

std::string HtmlAttribute(std::string_view text) { return Referenced(ShowName(text), true); }

}  // namespace zmk
