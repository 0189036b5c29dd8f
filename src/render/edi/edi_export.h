// The checked log as a REG1TEST file, the exchange format of IARU Region
// 1 contests above 30 MHz: the header with the own station and the
// claimed counts, remarks on what was left out, and one record for each
// contact with status V or D carrying the checking's marks (but for a
// contact without a callsign or whose date was no date). CR LF line
// ends, 7-bit ASCII: any other byte of a text, and a ";" inside a single
// value of the header, is written as "?".
// Tested by tests/e2e/report_edi_e2e_test.cpp.
#ifndef ZMK_RENDER_EDI_EDI_EXPORT_H_
#define ZMK_RENDER_EDI_EDI_EXPORT_H_

#include <string>

#include "explain/log_report.h"

namespace zmk {

struct EdiFile {
  std::string bytes;
  int replaced = 0;    // bytes outside printable ASCII written as "?"
  int semicolons = 0;  // ";" inside header values written as "?"
  int left_out = 0;    // contacts of status V or D without a record
  bool no_own_locator = false;  // the own locator was written but not taken
};

// The export of `report`, read from the data file `source` (its name as
// given) by zmk-report `version`.
EdiFile RenderEdi(const LogReport& report, const std::string& source,
                  const std::string& version);

// Why a contact of status V or D gets no record, in the words of the
// remark that names it; null when it gets one. A record needs a callsign
// and a real date and time.
const char* LeftOutOfExport(const ContactReport& contact);

}  // namespace zmk

#endif  // ZMK_RENDER_EDI_EDI_EXPORT_H_
