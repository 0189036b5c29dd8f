// The map of a log as a self-contained SVG: the worked squares shaded by
// their contacts with status V (squares worked only by contacts that do
// not count outlined), the grid of squares and fields, a line from the
// own locator to each contact and the best DX drawn stronger, a legend,
// and a title and description for screen readers. The same report gives
// the same bytes. Texts from the files are escaped for XML, control
// characters dropped; the SVG holds no script and no reference to any
// other file.
// Tested by tests/e2e/report_map_e2e_test.cpp.
#ifndef ZMK_RENDER_MAP_SVG_MAP_H_
#define ZMK_RENDER_MAP_SVG_MAP_H_

#include <string>
#include <string_view>

#include "explain/log_report.h"
#include "text/shown_text.h"

namespace zmk {

// Counts, for `report`, the contacts whose locators can be placed on the
// map and those that cannot.
MapInfo PlaceContacts(const LogReport& report);

// Draws the map of `report` into `svg`. False, with `why`, when there is
// nothing to draw: no own locator, no contacts, no locator to place.
bool DrawSquareMap(const Cp437Table& cp437, const LogReport& report, std::string& svg,
                   std::string& why);

// `text` from a file as XML character data: UTF-8, control characters
// dropped, the five special characters escaped.
std::string XmlText(const Cp437Table& cp437, std::string_view text);

}  // namespace zmk

#endif  // ZMK_RENDER_MAP_SVG_MAP_H_
