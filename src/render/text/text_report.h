// The report of one data file as text for people, section by section:
// the header, the totals, the contacts that do not count or were changed,
// the distance check, the multipliers and the findings.
#ifndef ZMK_RENDER_TEXT_TEXT_REPORT_H_
#define ZMK_RENDER_TEXT_TEXT_REPORT_H_

#include <string>

#include "explain/log_report.h"
#include "text/shown_text.h"

namespace zmk {

// The block of `report`, UTF-8, ending with an empty line.
std::string RenderTextReport(const Cp437Table& cp437, const LogReport& report);

// What the optional-exchange settings mean, in words.
std::string ExchangeModeText(const Cp437Table& cp437, const LogReport& report);

// The own locator for the header: the one zmk took, or the one written
// and why zmk did not take it, or "none".
std::string OwnLocatorText(const Cp437Table& cp437, const LogReport& report);

// Why the distance check cannot run, or empty when it can.
std::string DistanceCheckNotRun(const Cp437Table& cp437, const LogReport& report);

// What zmk does with the file, in words.
std::string OutcomeText(const LogReport& report);

}  // namespace zmk

#endif  // ZMK_RENDER_TEXT_TEXT_REPORT_H_
