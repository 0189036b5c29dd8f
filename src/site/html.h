// Text on the pages of the results site. Everything a log holds (a call, a
// contest's name, a section, remarks, an exchange, a file's name) is hostile
// until it passes here: once, by one function for the text of an element
// and one for the value of an attribute, which every page uses. A text
// comes out as UTF-8 with its control characters and the bytes that are not
// UTF-8 shown as escapes ("\x1b"), and with what HTML would read as markup
// written as character references, so that it is text on the page and
// nothing else.
#ifndef ZMK_SITE_HTML_H_
#define ZMK_SITE_HTML_H_

#include <string>
#include <string_view>

namespace zmk {

// `text` as the text of an element.
std::string HtmlText(std::string_view text);

// `text` as the value of an attribute written in double quotes.
std::string HtmlAttribute(std::string_view text);

}  // namespace zmk

#endif  // ZMK_SITE_HTML_H_
