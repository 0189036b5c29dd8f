// Fuzz target: a whole conversion from memory.
//
// The input is four files cut apart at the first three occurrences of the
// separator "|||": the layout file "ZMK.INI", the data file "LOG.DAT", the
// optional-exchange database of the type "LIM" (ExchangeDatabasePath("LIM");
// a data file with OPTIONALEXCHANGETYPE=LIM uses it) and a country list
// "CTY.CSV" (a layout with COUNTRYFILE=CTY.CSV uses it). Fewer separators
// leave out the files from the last on.
//
// The driver's steps are run one by one on one MemoryEnv and the invariants
// of their results checked; then RunConversion runs on a second MemoryEnv
// with the same files and must write the same ZMK.LOG. Last, zmk-report
// explains the same files and must give zmk's verdicts: it fails exactly
// when zmk ends with a run-time error, the contacts it calls written are
// the lines of ZMK.LOG in order (a conversion with a layout that writes
// each contact's serial number and its three new-multiplier flags tells
// which), and its new marks are the flags of the checking.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/zmk/run.h"
#include "explain/data_file.h"
#include "explain/layout_findings.h"
#include "explain/reg1test_check.h"
#include "fuzz_common.h"
#include "iaru/distance.h"
#include "model/contest_rules.h"
#include "model/country_list.h"
#include "model/data_file.h"
#include "model/layout.h"
#include "model/qso_table.h"
#include "platform/console.h"
#include "platform/limits.h"
#include "platform/run_error.h"
#include "reg1test/log.h"
#include "render/edi/edi_export.h"
#include "render/json/json_report.h"
#include "render/map/svg_map.h"
#include "render/text/text_report.h"
#include "scoring/check.h"
#include "scoring/checked_log.h"
#include "scoring/duplicates.h"
#include "scoring/exchange_db.h"
#include "scoring/new_flags.h"
#include "testing/memory_env.h"
#include "testing/reg1test_reader.h"
#include "text/file_utils.h"
#include "zmklog/log_writer.h"

namespace {

constexpr std::string_view kSeparator = "|||";
constexpr const char* kLayoutName = "ZMK.INI";
constexpr const char* kDataName = "LOG.DAT";
constexpr const char* kLogName = "ZMK.LOG";

// The input's files by name.
std::vector<std::pair<std::string, std::string>> SplitInput(std::string_view input) {
  std::vector<std::pair<std::string, std::string>> files;
  const std::string names[] = {kLayoutName, kDataName, zmk::ExchangeDatabasePath("LIM"),
                               "CTY.CSV"};
  for (int part = 0; part < 4; ++part) {
    std::size_t end = part < 3 ? input.find(kSeparator) : std::string_view::npos;
    files.emplace_back(names[part], std::string(input.substr(0, end)));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + kSeparator.size());
  }
  return files;
}

// Only contacts with status V carry a new-multiplier flag.
void CheckFlags(const zmk::QsoTable& table, int count) {
  for (int i = 0; i < zmk::kTableEntries; ++i) {
    if ((table.details[i].Flags & zmk::kNewFlags) == 0) continue;
    ZMK_FUZZ_CHECK(i >= 1 && i <= count && zmk::GetStatus(table, i) == 'V');
  }
}

// Checks the written log against the table.
void CheckWrittenLog(const std::string& log, const zmk::LayoutConfig& layout,
                     const zmk::QsoTable& table, int count) {
  int valid = 0;
  for (int i = 1; i <= count; ++i) {
    char status = zmk::GetStatus(table, i);
    if (status == 'V') ++valid;
    if (status != 'V') ZMK_FUZZ_CHECK(table.details[i].QsoPoints == 0);
  }
  // No text of the program's inputs holds a CR, so every CR LF ends a line.
  int lines = 0;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find("\r\n", start);
    ZMK_FUZZ_CHECK(end != std::string::npos);
    std::size_t length = end - start;
    ZMK_FUZZ_CHECK(length <= layout.TOTALLINELENGTH);
    ZMK_FUZZ_CHECK(length <= zmk::kMaxText);
    ++lines;
    start = end + 2;
  }
  ZMK_FUZZ_CHECK(lines == valid);
}

// What a conversion with the probe layout writes for one contact.
struct ProbeLine {
  int index;
  bool new_exchange, new_square, new_country;
};

// The probe layout, with the country list of `layout`; false when its
// COUNTRYFILE line would be too long to be read back whole.
bool ProbeLayout(const zmk::LayoutConfig& layout, std::string& probe) {
  probe =
      "QSONOSENTPOS=1\r\nNEWOPTEXCHANGEPOS=5\r\nNEWWWLPOS=6\r\nNEWDXCCPOS=7\r\n"
      "TOTALLINELENGTH=7\r\n";
  if (layout.COUNTRYFILE.empty()) return true;
  std::string line = "COUNTRYFILE=" + layout.COUNTRYFILE;
  if (line.size() > zmk::kMaxText) return false;
  probe += line + "\r\n";
  return true;
}

std::vector<ProbeLine> ReadProbeLog(const std::string& log) {
  std::vector<ProbeLine> lines;
  for (std::size_t start = 0; start < log.size(); start += 9) {
    ZMK_FUZZ_CHECK(log.size() - start >= 9 && log.compare(start + 7, 2, "\r\n") == 0);
    lines.push_back({std::stoi(log.substr(start, 4)), log[start + 4] == 'N',
                     log[start + 5] == 'N', log[start + 6] == 'N'});
  }
  return lines;
}

// Explains the files with zmk-report's code: false when it fails.
bool Explain(const std::vector<std::pair<std::string, std::string>>& files,
             zmk::LogReport& report) {
  static zmk::Cp437Table cp437;
  static bool made = zmk::MakeCp437Table(cp437);
  ZMK_FUZZ_CHECK(made);
  zmk::MemoryEnv env;
  for (const auto& file : files) env.files[file.first] = file.second;
  zmk::LayoutConfig layout;
  zmk::LayoutCheck check(cp437, kLayoutName);
  zmk::ByteFacts bytes;
  ZMK_FUZZ_CHECK(zmk::LoadLayoutFrom(env, kLayoutName, layout, &check, &bytes));
  zmk::ReportSetup setup{cp437, &layout, kLayoutName, nullptr, std::nullopt, {}, nullptr, {}};
  check.Finish(layout, bytes, setup.layout_findings);
  static zmk::CountryList countries;
  if (!layout.COUNTRYFILE.empty()) {
    try {
      zmk::LoadCountryFile(env, layout.COUNTRYFILE, countries);
      setup.countries = &countries;
    } catch (const zmk::RunError& error) {
      setup.country_error = error;
    }
  }
  if (setup.country_error) return false;
  try {
    zmk::ExplainDataFile(env, setup, kDataName, *env.OpenForReading(kDataName, "fuzz"), report);
  } catch (const zmk::RunError&) {
    return false;
  }
  // Both forms of the report, and the map when there is one, can be
  // written for whatever was read.
  ZMK_FUZZ_CHECK(!zmk::RenderTextReport(cp437, report).empty());
  ZMK_FUZZ_CHECK(zmk::RenderJsonReport(cp437, report).back() == '\n');
  std::string svg, why;
  if (zmk::DrawSquareMap(cp437, report, svg, why)) {
    ZMK_FUZZ_CHECK(svg.size() > 7 && svg.compare(svg.size() - 7, 7, "</svg>\n") == 0);
  } else {
    ZMK_FUZZ_CHECK(!why.empty());
  }
  return true;
}

// The text as the export writes it: bytes outside printable ASCII as "?".
std::string Ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return out;
}

// The REG1TEST export reads back, and its records are the contacts with
// status V or D of the checked table that have a callsign and a date, with
// the checking's marks.
void CheckExport(const zmk::LogReport& report, const zmk::QsoTable& table, int count) {
  zmk::EdiFile edi = zmk::RenderEdi(report, kDataName, "fuzz");
  zmk::Reg1Test file;
  std::string error;
  ZMK_FUZZ_CHECK(zmk::ReadReg1Test(edi.bytes, file, error));
  std::size_t n = 0;
  int valid = 0;
  for (int i = 1; i <= count; ++i) {
    char status = zmk::GetStatus(table, i);
    const zmk::ContactReport& contact = report.contacts[i - 1];
    if (status != 'V' && status != 'D') continue;
    if (zmk::LeftOutOfExport(contact) != nullptr) continue;
    valid += status == 'V';
    ZMK_FUZZ_CHECK(n < file.records.size());
    const std::vector<std::string>& record = file.records[n++];
    const zmk::QsoRecord& r = table.records[i];
    const zmk::QsoDetail& d = table.details[i];
    ZMK_FUZZ_CHECK(std::stoi(record[0]) == r.QsoDate % 1000000 &&
                   std::stoi(record[1]) == r.QsoTime);
    ZMK_FUZZ_CHECK(record[2] == Ascii(r.Call) &&
                   record[3] == std::to_string(zmk::GetMode(table, i)));
    // A serial number written in a report field goes into its own field.
    int sent = contact.serial_in_report_sent >= 0 ? contact.serial_in_report_sent : i;
    ZMK_FUZZ_CHECK(std::stoi(record[5]) == sent);
    int received = contact.serial_in_report_received >= 0 ? contact.serial_in_report_received
                                                          : d.QsoNoReceived;
    ZMK_FUZZ_CHECK(received == 0 && contact.serial_in_report_received < 0
                       ? record[7].empty()
                       : std::stoi(record[7]) == received);
    ZMK_FUZZ_CHECK(record[8] == Ascii(d.OptExchangeReceived));
    // An 8-character locator by its first six; any other text as it is.
    std::string_view locator = d.WwlReceived.view();
    if (locator.size() == 8 && zmk::IsLocatorInAnyCase(locator)) locator = locator.substr(0, 6);
    ZMK_FUZZ_CHECK(record[9] == Ascii(locator));
    ZMK_FUZZ_CHECK(record[10] == std::to_string(d.QsoPoints));
    ZMK_FUZZ_CHECK((record[11] == "N") == zmk::IsNewExchange(table.details[i]));
    ZMK_FUZZ_CHECK((record[12] == "N") == zmk::IsNewSquare(table.details[i]));
    ZMK_FUZZ_CHECK((record[13] == "N") == zmk::IsNewCountry(table.details[i]));
    ZMK_FUZZ_CHECK((record[14] == "D") == (status == 'D'));
  }
  ZMK_FUZZ_CHECK(n == file.records.size());
  ZMK_FUZZ_CHECK(file.Value("CQSOs") == std::to_string(valid) + ";1");
}

// Whether the station rules of zmk and of IARU Region 1 contests agree on
// the calls of `report`: no "/" (zmk keeps a prefix, IARU the longest part),
// capitals and digits only, base calls of at most 7 characters, no contact
// of status E or I (which can win a pair for zmk), none the data file
// itself marks D and none the export leaves out, no country list (whose
// completeness rule can let a later contact win).
bool StationRulesAgree(const zmk::LogReport& report, bool with_countries) {
  if (with_countries) return false;
  for (const zmk::ContactReport& c : report.contacts) {
    if (c.status == 'E' || c.status == 'I' || c.call.size() > 7) return false;
    for (const zmk::Reason& reason : c.reasons) {
      if (reason.code == "status_d") return false;
    }
    // The export leaves out a contact without a call or a real date: the
    // contact it kept may be a duplicate of it for zmk.
    if (zmk::LeftOutOfExport(c) != nullptr) return false;
    for (char ch : c.call) {
      if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
    }
  }
  return true;
}

// Whether the square rules agree: the square pass ran and every locator is
// empty or a locator in capitals (zmk counts any other text as a square of
// its own, byte by byte).
bool SquareRulesAgree(const zmk::LogReport& report) {
  if (!report.square_pass) return false;
  for (const zmk::ContactReport& c : report.contacts) {
    if (c.locator.empty()) continue;
    if (!zmk::IsLocatorInAnyCase(c.locator) || zmk::Capitals(c.locator) != c.locator) {
      return false;
    }
  }
  return true;
}

// The export read back as a REG1TEST log gives each written contact (in
// the same order) the same IARU points and, where the two programs' rules
// agree, the same new-square mark and status.
void CheckRoundTrip(const zmk::LogReport& report, const std::string& edi, bool with_countries) {
  zmk::Reg1TestLog log;
  std::string error;
  ZMK_FUZZ_CHECK(zmk::ReadReg1TestLog(edi, "", log, error));
  static const zmk::Cp437Table utf8 = zmk::Utf8TextTable();
  zmk::LogReport back;
  zmk::CheckReg1TestLog(utf8, log, "EXPORT.EDI", nullptr, back);
  bool stations = StationRulesAgree(report, with_countries);
  bool squares = stations && SquareRulesAgree(report);
  std::size_t n = 0;
  for (const zmk::ContactReport& c : report.contacts) {
    if ((c.status != 'V' && c.status != 'D') || zmk::LeftOutOfExport(c) != nullptr) continue;
    ZMK_FUZZ_CHECK(n < back.contacts.size());
    const zmk::ContactReport& r = back.contacts[n++];
    if (c.serial_in_report_sent < 0) ZMK_FUZZ_CHECK(r.serial_sent_logged == c.index);
    if (stations) ZMK_FUZZ_CHECK(r.status == c.status);
    if (r.status == 'V' && c.status == 'V') {
      ZMK_FUZZ_CHECK(r.points == std::max(0, c.distance_computed));
    }
    if (squares) ZMK_FUZZ_CHECK(r.new_square == c.new_square);
  }
  ZMK_FUZZ_CHECK(n == back.contacts.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto files = SplitInput(std::string_view(reinterpret_cast<const char*>(data), size));

  // The driver's steps, one by one.
  zmk::MemoryEnv memory_env;
  for (const auto& file : files) memory_env.files[file.first] = file.second;
  zmk::Env& env = memory_env;

  zmk::LayoutConfig layout;
  ZMK_FUZZ_CHECK(zmk::LoadLayout(env, layout));
  bool has_data_file = zmk::FileExists(env, kDataName);
  // A country list named but missing ends the run (RunConversion below).
  const zmk::CountryList* countries = nullptr;
  static zmk::CountryList country_list;
  if (!layout.COUNTRYFILE.empty()) {
    if (zmk::FileExists(env, layout.COUNTRYFILE)) {
      zmk::LoadCountryFile(env, layout.COUNTRYFILE, country_list);
      countries = &country_list;
    } else {
      has_data_file = false;
    }
  }
  int count = 0;
  // One table for all inputs: reserving it again sets every entry back to
  // its default, as on a fresh table, without a new allocation per input.
  static zmk::LoadedLog loaded;
  const zmk::QsoTable& table = loaded.table;
  if (has_data_file) {
    zmk::ReserveQsoTable(env, loaded.table);
    loaded.rules = zmk::ContestRules();
    loaded.band_letter = '\0';
    loaded.count = 0;
    const zmk::ContestRules& rules = loaded.rules;
    zmk::ExchangeDatabase exchange;
    count = zmk::LoadDataFile(env, kDataName, countries, loaded);
    zmk::SetUpExchange(env, rules, exchange);
    ZMK_FUZZ_CHECK(count >= 0 && count <= zmk::kMaxContacts);
    if (count > 0) {
      zmk::CheckedLog checked;
      zmk::CheckLog({env, loaded.table, rules, exchange}, count, countries != nullptr,
                    checked);
      zmk::WriteLog(env, {table, rules, layout, loaded.band_letter}, count);
      auto log = memory_env.files.find(kLogName);
      ZMK_FUZZ_CHECK(log != memory_env.files.end());
      CheckWrittenLog(log->second, layout, table, count);
    } else {
      ZMK_FUZZ_CHECK(memory_env.files.count(kLogName) == 0);
    }
    CheckFlags(table, count);
    ZMK_FUZZ_CHECK(zmk_fuzz::UnusedEntriesUntouched(table, count));
  }

  // The same conversion as the program runs it.
  zmk::MemoryEnv run_env;
  for (const auto& file : files) run_env.files[file.first] = file.second;
  zmk::Console console;
  bool zmk_failed = false;
  try {
    ZMK_FUZZ_CHECK(zmk::RunConversion(run_env, console, {kDataName}) == 0);
  } catch (const zmk::RunError&) {
    zmk_failed = true;
  }
  auto run_log = run_env.files.find(kLogName);
  if (!zmk_failed) {
    auto direct_log = memory_env.files.find(kLogName);
    if (count > 0) {
      ZMK_FUZZ_CHECK(run_log != run_env.files.end());
      ZMK_FUZZ_CHECK(run_log->second == direct_log->second);
    } else {
      ZMK_FUZZ_CHECK(run_log == run_env.files.end());
    }
  }

  // zmk-report's verdicts.
  zmk::LogReport report;
  bool explained = Explain(files, report);
  ZMK_FUZZ_CHECK(explained == (zmk::FileExists(run_env, kDataName) && !zmk_failed));
  if (!explained) return 0;
  ZMK_FUZZ_CHECK(static_cast<int>(report.contacts.size()) == count);
  CheckExport(report, table, count);
  CheckRoundTrip(report, zmk::RenderEdi(report, kDataName, "fuzz").bytes, countries != nullptr);
  std::vector<const zmk::ContactReport*> written;
  for (const zmk::ContactReport& contact : report.contacts) {
    const zmk::QsoDetail& detail = table.details[contact.index];
    ZMK_FUZZ_CHECK(contact.new_exchange == zmk::IsNewExchange(detail));
    ZMK_FUZZ_CHECK(contact.new_square == zmk::IsNewSquare(detail));
    ZMK_FUZZ_CHECK(contact.new_country == zmk::IsNewCountry(detail));
    if (contact.written) written.push_back(&contact);
  }
  if (count == 0) {
    ZMK_FUZZ_CHECK(written.empty());
    return 0;
  }
  std::size_t log_lines = 0;
  for (std::size_t at = 0; (at = run_log->second.find("\r\n", at)) != std::string::npos;
       at += 2) {
    ++log_lines;
  }
  ZMK_FUZZ_CHECK(written.size() == log_lines);
  std::string probe;
  if (!ProbeLayout(layout, probe)) return 0;
  zmk::MemoryEnv probe_env;
  for (const auto& file : files) probe_env.files[file.first] = file.second;
  probe_env.files[kLayoutName] = probe;
  zmk::Console probe_console;
  ZMK_FUZZ_CHECK(zmk::RunConversion(probe_env, probe_console, {kDataName}) == 0);
  std::vector<ProbeLine> lines = ReadProbeLog(probe_env.files[kLogName]);
  ZMK_FUZZ_CHECK(lines.size() == written.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    ZMK_FUZZ_CHECK(lines[n].index == written[n]->index);
    ZMK_FUZZ_CHECK(lines[n].new_exchange == written[n]->new_exchange);
    ZMK_FUZZ_CHECK(lines[n].new_square == written[n]->new_square);
    ZMK_FUZZ_CHECK(lines[n].new_country == written[n]->new_country);
  }
  return 0;
}
