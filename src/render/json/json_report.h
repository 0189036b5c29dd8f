// The report of one data file as one JSON object on one line (JSON Lines),
// for programs: the same content as the text, by fixed keys.
// Tested by tests/e2e/report_outputs_e2e_test.cpp and report_e2e_test.cpp.
#ifndef ZMK_RENDER_JSON_JSON_REPORT_H_
#define ZMK_RENDER_JSON_JSON_REPORT_H_

#include <string>

#include "explain/log_report.h"
#include "text/shown_text.h"

namespace zmk {

// The object of `report` and a line end. Texts are UTF-8.
std::string RenderJsonReport(const Cp437Table& cp437, const LogReport& report);

}  // namespace zmk

#endif  // ZMK_RENDER_JSON_JSON_REPORT_H_
