// What the report says about one data file: the facts gathered while the
// file is loaded and checked as zmk does it, in the order of the report's
// sections. Texts meant for people (reasons, findings) are ready to show:
// UTF-8, control characters escaped. Texts from the file (callsigns,
// locators) are kept as their bytes.
// Tested through the reports that render it (tests/e2e/report_e2e_test.cpp).
#ifndef ZMK_EXPLAIN_LOG_REPORT_H_
#define ZMK_EXPLAIN_LOG_REPORT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/contest_rules.h"
#include "platform/ascii_case.h"
#include "scoring/exchange_db.h"
#include "text/line_number.h"

namespace zmk {

// Why a contact does not count, or what was changed when it was read.
struct Reason {
  std::string code;        // stable, for programs: "duplicate", "date", ...
  std::string text;        // in plain words
  LineNumber of_line = 0;  // the other contact's data-file line, when there is one
  std::vector<LineNumber> lines;   // the lines the exchange tally counted
  std::vector<LineNumber> new_on;  // the lines flagged new for the same value
  std::string missing;     // what makes the contact incomplete
};

struct ContactReport {
  LineNumber line = 0;    // data-file line number
  int index = 0;          // 1..1999, the contact's own serial number
  std::string call;       // as stored
  std::string locator;    // as stored
  std::string exchange;   // as stored
  std::int32_t date = 0;  // yyyymmdd, as stored
  bool date_read = true;  // false: the field was no date, and zmk writes 19930101
  int time = 0;           // hhmm, as stored
  int mode = 0;
  std::uint16_t rst_sent = 0;  // RST numbers (QsoRecord)
  std::uint16_t rst_received = 0;
  int serial_received = 0;
  unsigned qsl = 0;  // the QSL state (kQslLetters)
  int bearing = 0;
  // A serial number written in a report field (SplitReportAndSerial); -1:
  // none. The report fields' own texts, for the split.
  std::int32_t serial_in_report_sent = -1;
  std::int32_t serial_in_report_received = -1;
  char status = 'V';     // after checking
  bool written = false;  // ZMK.LOG has its line
  std::int32_t points = 0;
  bool new_square = false;
  bool new_exchange = false;
  bool new_country = false;
  int country = 0;  // DXCC number; 0: none
  std::string country_name;  // of the country list
  int distance_claimed = 0;
  int distance_computed = -1;  // -1: a locator does not allow it
  std::vector<Reason> reasons;
  // Of a REG1TEST record, the values as logged where a data file has zmk's
  // numbers: the reports' texts, the numbers' leading digits and the
  // claimed points (-1: the field begins with no digit).
  std::string rst_sent_logged, rst_received_logged;
  std::int32_t serial_sent_logged = -1;
  std::int32_t serial_received_logged = -1;
  std::int32_t points_claimed = -1;
};

// The status of a REG1TEST record that is not valid (no real date and
// time, or no callsign): it takes no part in duplicates, marks or points.
inline constexpr char kInvalidStatus = 'X';

// One multiplier value and the contacts that carry it.
struct MultiplierValue {
  std::string value;       // the square, the exchange, the DXCC number
  std::vector<LineNumber> lines;  // the lines of the contacts flagged for it
  int count = 0;           // contacts with status V that carry it
  std::string name;        // a country's name in the country list
};

struct Finding {
  std::string file;
  std::string code;
  std::string text;  // what is wrong and the fix
  std::int64_t count = -1;  // how many, for a finding that counts; -1: none
};

struct Totals {
  LineNumber lines = 0;  // lines of the data file
  int contacts = 0;
  std::int64_t not_read = 0;  // contact lines past the 1999th
  int status_v = 0;
  int written = 0;
  int duplicates = 0;
  int status_e = 0;
  int status_i = 0;
  std::int64_t claimed_points = 0;
  // The IARU distances of the contacts with status V, and how many of them
  // have one.
  std::int64_t iaru_points = 0;
  int iaru_contacts = 0;
  int new_squares = 0;
  int new_exchanges = 0;
  int new_countries = 0;
  // The best DX, by the distance claimed and by the distance computed from
  // the locators (FindBestDx): positions in `contacts`; -1: none.
  int best_dx_claimed = -1;
  int best_dx_computed = -1;
};

struct CountryListInfo {
  std::string file;
  int entities = 0;
  int skipped = 0;
};

// What zmk does with the file under the layout in force.
enum class Outcome {
  kWritesLog,  // writes ZMK.LOG, a line per contact with status V
  kNoQsos,     // prints "No QSOs in file"
  kNoLayout,   // prints "  Could not load ZMK.INI"
};

// The map of --svg: where it goes and what it placed.
struct MapInfo {
  std::string file;
  int placed = 0;   // contacts with a locator to place
  int skipped = 0;  // contacts whose locator cannot be placed
};

// What kind of file a report is of.
enum class LogFormat {
  kDataFile,  // the DOS logger's data file, judged by zmk's rules
  kReg1Test,  // a REG1TEST log, judged by the IARU Region 1 rules
};

struct LogReport {
  std::string file;  // as given
  LogFormat format_in = LogFormat::kDataFile;
  // A REG1TEST log: every header line read, the key as spelt, the value in
  // UTF-8. Its own call, locator and exchange also stand in `rules`.
  std::vector<std::pair<std::string, std::string>> header;
  ContestRules rules;
  ExchangeMode exchange_mode = ExchangeMode::kNone;
  std::string exchange_database;  // its DOS name
  int exchange_values = 0;
  char band_letter = '\0';
  bool has_layout = false;
  std::string band_phone, band_morse;  // the band codes, with a layout
  Outcome outcome = Outcome::kNoQsos;
  Totals totals;
  std::optional<CountryListInfo> country_list;
  std::vector<ContactReport> contacts;
  int distance_checked = 0;           // contacts whose distance was computed
  std::vector<int> distance_differs;  // positions in `contacts`
  std::vector<MultiplierValue> squares, exchanges, countries;
  std::vector<Finding> findings;
  std::optional<MapInfo> map;  // with --svg
  // From the definition and operator sections, for an export.
  std::string comment;                 // the COMMENT value
  std::string own_locator_written;     // the OWNWWL value as written, taken or not
  std::uint8_t time_form = 0;          // the layout's TIMEFORMAT, for the times shown
  std::vector<std::string> operators;  // the OPERATORn values, in file order
  std::vector<std::string> remarks;    // a REG1TEST log's [Remarks] lines
  bool exchange_pass = false;          // the passes that ran
  bool square_pass = false;
};

// The best DX of each kind: the first contact with status V whose distance
// is the largest, when that is more than 0. The distance claimed is a data
// file's QRB or a REG1TEST record's points.
inline void FindBestDx(LogReport& r) {
  int claimed = 0, computed = 0;
  for (std::size_t n = 0; n < r.contacts.size(); ++n) {
    const ContactReport& c = r.contacts[n];
    if (c.status != 'V') continue;
    if (c.distance_claimed > claimed) {
      claimed = c.distance_claimed;
      r.totals.best_dx_claimed = static_cast<int>(n);
    }
    if (c.distance_computed > computed) {
      computed = c.distance_computed;
      r.totals.best_dx_computed = static_cast<int>(n);
    }
  }
}

// The best DX a report names: a data file's by the distance claimed, which
// zmk writes; a REG1TEST log's by the distance computed, as the IARU rules
// judge it. -1: none.
inline int ShownBestDx(const LogReport& r) {
  return r.format_in == LogFormat::kReg1Test ? r.totals.best_dx_computed
                                             : r.totals.best_dx_claimed;
}

// The value of header key `key` (any case) of a REG1TEST log's report;
// null when the log has no such key.
inline const std::string* FindHeaderValue(const LogReport& report, std::string_view key) {
  for (const auto& [name, value] : report.header) {
    if (SameIgnoringCase(name, key)) return &value;
  }
  return nullptr;
}

}  // namespace zmk

#endif  // ZMK_EXPLAIN_LOG_REPORT_H_
