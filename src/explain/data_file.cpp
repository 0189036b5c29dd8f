/*
 * Builds the report on one data file. ExplainDataFile loads and checks the log, closes the source
 * and passes the result to Explain, which fills the report step by step: settings, outcome,
 * contacts, reasons, totals, multiplier lists, findings. The steps depend on that order, since the
 * outcome decides whether a contact counts as written, and the reasons and totals read the
 * finished contact entries. Contacts count from 1 in the tables and from 0 in report.contacts.
 */
#include "explain/data_file.h"

#include <algorithm>
#include <memory>

#include "explain/contact_reasons.h"
#include "explain/file_findings.h"
#include "explain/locator_case.h"
#include "iaru/distance.h"
#include "model/contact_line.h"
#include "model/contest_rules.h"
#include "model/data_file.h"
#include "model/qso_table.h"
#include "scoring/check.h"
#include "scoring/checked_log.h"
#include "scoring/duplicates.h"
#include "scoring/exchange_db.h"
#include "scoring/multipliers.h"
#include "scoring/new_flags.h"
#include "scoring/value_table.h"
#include "zmklog/log_writer.h"

namespace zmk {

namespace {

// The tables of one file, released when it is done.
using ExplainedLog = CheckedDataFile;

// Copies what holds for the whole file. Parts that depend on the layout or the country list are
// filled in when the setup has one; the time form is 0 without a layout.
void DescribeSettings(const ReportSetup& setup, const ExplainedLog& log,
                      LogReport& report) {
  report.rules = log.log.rules;
  report.exchange_mode = log.exchange.mode;
  if (!log.log.rules.OPTIONALEXCHANGETYPE.empty()) {
    report.exchange_database = ExchangeDatabasePath(log.log.rules.OPTIONALEXCHANGETYPE);
  }
  if (report.exchange_mode == ExchangeMode::kDatabase) {
    report.exchange_values = log.exchange.ExchangeEntryCount;
  }
  report.band_letter = log.log.band_letter;
  report.comment = log.log.file.comment;
  report.own_locator_written = log.log.file.own_locator;
  report.time_form = setup.layout != nullptr ? setup.layout->TIMEFORMAT : 0;
  report.operators = log.log.file.operators;
  report.exchange_pass = log.checked.exchange_pass;
  report.square_pass = log.checked.square_pass;
  report.has_layout = setup.layout != nullptr;
  char band = log.log.band_letter;
  // The pointer's distance from kBands is the index into BandCodes, so the two arrays must list
  // the bands in the same order. An unknown band letter leaves both codes unset.
  if (const Band* known = BandOfLetter(band); setup.layout != nullptr && known != nullptr) {
    report.band_phone = setup.layout->BandCodes[known - kBands].phone;
    report.band_morse = setup.layout->BandCodes[known - kBands].morse;
  }
  if (setup.countries != nullptr) {
    report.country_list = CountryListInfo{
        setup.countries->name, setup.countries->entities, setup.countries->skipped};
  }
}

// Adds one entry per contact without skipping any, which is what lets later steps find contact i
// at contacts[i - 1]. The flag `writes` says whether a log would be written at all.
void DescribeContacts(const ReportSetup& setup, const ExplainedLog& log, bool writes,
                      LogReport& report) {
  const QsoTable& table = log.log.table;
  std::size_t note = 0;  // the first note of the contact described
  for (int i = 1; i <= log.log.count; ++i) {
    const QsoRecord& record = table.records[i];
    const QsoDetail& detail = table.details[i];
    ContactReport contact;
    contact.line = log.log.LineOf(i);
    contact.index = i;
    contact.call = record.Call;
    contact.locator = detail.WwlReceived;
    contact.exchange = detail.OptExchangeReceived;
    contact.date = record.QsoDate;
    contact.time = record.QsoTime;
    contact.mode = GetMode(table, i);
    contact.rst_sent = record.RstSent;
    contact.rst_received = record.RstReceived;
    contact.serial_received = detail.QsoNoReceived;
    contact.qsl = GetQslState(detail);
    contact.bearing = detail.Qtf;
    // The notes are in contact order, so one cursor serves the whole loop. It also passes over
    // notes that belong to no contact described here, which the test inside skips.
    for (; note < log.log.notes.size() && log.log.notes[note].contact <= i; ++note) {
      const ContactNote& n = log.log.notes[note];
      if (n.contact != i) continue;
      // In both cases the stored date did not come from the line, so it must not be shown as one
      // that was read.
      if (n.what == ReadingNote::kDate || n.what == ReadingNote::kEmptyLine) {
        contact.date_read = false;
      }
      if (n.what != ReadingNote::kSerialInReport) continue;
      (n.field == kRstSentField ? contact.serial_in_report_sent
                                : contact.serial_in_report_received) = n.value;
    }
    contact.status = GetStatus(table, i);
    // Both are needed: a valid contact is still not written when the run produces no log.
    contact.written = writes && IsValid(detail);
    contact.points = detail.QsoPoints;
    contact.new_square = IsNewSquare(detail);
    contact.new_exchange = IsNewExchange(detail);
    contact.new_country = IsNewCountry(detail);
    contact.country = record.Country;
    if (setup.countries != nullptr && record.Country != 0) {
      contact.country_name = NameOfCountry(*setup.countries, record.Country);
    }
    contact.distance_claimed = detail.Qrb;
    contact.distance_computed = LocatorDistance(log.log.rules.OWNWWL, contact.locator);
    report.contacts.push_back(std::move(contact));
  }
}

// Counts from the finished contact entries. Duplicates, written contacts and new multipliers are
// counted whatever the status; points and distances are summed for status V alone.
void CountTotals(const ExplainedLog& log, LogReport& report) {
  Totals& totals = report.totals;
  totals.lines = log.log.file.lines;
  totals.contacts = log.log.count;
  totals.not_read = log.log.file.contact_lines_not_read;
  for (std::size_t n = 0; n < report.contacts.size(); ++n) {
    const ContactReport& contact = report.contacts[n];
    totals.duplicates += contact.status == 'D';  // marked, or so in the data file
    totals.status_e += contact.status == 'E';
    totals.status_i += contact.status == 'I';
    totals.written += contact.written;
    totals.new_squares += contact.new_square;
    totals.new_exchanges += contact.new_exchange;
    totals.new_countries += contact.new_country;
    if (contact.status != 'V') continue;
    ++totals.status_v;
    totals.claimed_points += contact.points;
    // A negative computed distance means that there is none, so it must be kept out of the sum.
    if (contact.distance_computed >= 0) {
      totals.iaru_points += contact.distance_computed;
      ++totals.iaru_contacts;
    }
    if (contact.distance_computed >= 0) {
      ++report.distance_checked;
      int difference = contact.distance_computed - contact.distance_claimed;
      // A difference of 1 either way is tolerated. With 500 claimed, a computed 501 passes and 502
      // is listed. What is stored is the position in report.contacts, not the line number.
      if (difference > 1 || difference < -1) {
        report.distance_differs.push_back(static_cast<int>(n));
      }
    }
  }
}

// The values of a pass in the order they were first flagged, each with the
// line of its first contact and the number of contacts with status V that
// carry it, as the pass counted them; `text_of(i)` gives contact i's value.
template <typename TextOf>
std::vector<MultiplierValue> ListValues(const LoadedLog& loaded,
                                        const std::vector<ListedValue>& listed,
                                        TextOf text_of) {
  // Sorts a copy, because the pass's own list is const and its order need not be that of the log.
  std::vector<ListedValue> in_log_order = listed;
  std::sort(in_log_order.begin(), in_log_order.end(),
            [](const ListedValue& a, const ListedValue& b) { return a.first < b.first; });
  std::vector<MultiplierValue> values;
  values.reserve(in_log_order.size());
  for (const ListedValue& value : in_log_order) {
    // The text is fetched through the first contact that carries the value, and the line list
    // holds that one line.
    values.push_back({text_of(value.first), {loaded.LineOf(value.first)}, value.count, {}});
  }
  return values;
}

// The exchange values of database mode: each value flagged on one or more
// contacts (up to the tally), in the order of its first flag.
std::vector<MultiplierValue> ListDatabaseValues(const ExplainedLog& log) {
  const QsoTable& table = log.log.table;
  std::vector<MultiplierValue> values;
  // Maps a database entry to its place in `values`, with -1 for not yet listed. If the first
  // flagged contact has entry 7 and the next entry 3, they get places 0 and 1; a later flag for
  // entry 7 adds its line to place 0.
  std::vector<int> place(kMaxExchangeValues + 1, -1);  // in `values`, by entry
  for (int i = 1; i <= log.log.count; ++i) {
    const QsoDetail& detail = table.details[i];
    if (!IsNewExchange(detail)) continue;
    int k = LookupExchange(log.exchange, detail.OptExchangeReceived,
                           log.log.rules.INSERTOPTIONALEXCHANGE);
    // Keeps results below 1, which stand for no entry, from being used as an index.
    if (k < 1) continue;
    if (place[k] < 0) {
      place[k] = static_cast<int>(values.size());
      // The name is the text of the first flagged contact, and the count is the pass's own for the
      // entry, so it can differ from the number of lines gathered here.
      values.push_back({std::string(detail.OptExchangeReceived.view()), {},
                        log.checked.lists.ExchangeValid[k], {}});
    }
    values[place[k]].lines.push_back(log.log.LineOf(i));
  }
  return values;
}

void ListAllMultipliers(const ReportSetup& setup, const ExplainedLog& log, LogReport& report) {
  const QsoTable& table = log.log.table;
  const MultiplierLists& lists = log.checked.lists;
  report.squares = ListValues(log.log, lists.NewSquareList, [&](int i) {
    return std::string(SquareOf(table.details[i].WwlReceived));
  });
  // In database mode one value can be flagged on several contacts, so its lines are gathered
  // contact by contact; otherwise the list of the pass gives the first contact of each value.
  if (log.exchange.ExchangeKind == 0) {
    report.exchanges = ListDatabaseValues(log);
  } else {
    report.exchanges = ListValues(log.log, lists.NewExchangeList, [&](int i) {
      return std::string(table.details[i].OptExchangeReceived.view());
    });
  }
  report.countries = ListValues(log.log, lists.NewCountryList, [&](int i) {
    return std::to_string(table.records[i].Country);
  });
  if (setup.countries == nullptr) return;
  for (MultiplierValue& country : report.countries) {  // value: the DXCC number
    // The conversion back cannot fail, as the value was made from a country number just above.
    country.name = NameOfCountry(*setup.countries, static_cast<std::uint16_t>(std::stoi(country.value)));
  }
}

// The caller keeps ownership of the log, and the report receives everything that must outlast it.
void Explain(Env& env, const ReportSetup& setup, const std::string& name,
             ExplainedLog& explained, LogReport& report) {
  ExplainedLog* log = &explained;
  report.file = name;
  DescribeSettings(setup, *log, report);
  if (setup.layout == nullptr) {
    report.outcome = Outcome::kNoLayout;
  } else {
    report.outcome = log->log.count > 0 ? Outcome::kWritesLog : Outcome::kNoQsos;
  }
  // zmk would end at WriteLog when ZMK.LOG cannot be written.
  if (report.outcome == Outcome::kWritesLog) {
    // Asked just when a log would be written, and before any contact is described; a code other
    // than 0 goes to FailRun.
    if (int code = LogRefusal(env)) FailRun(code, kWriteLogLocation);
  }
  DescribeContacts(setup, *log, report.outcome == Outcome::kWritesLog, report);
  if (log->log.count > 0) {
    CheckSources check{env, log->log.table, log->log.rules, log->exchange};
    std::string database = ExchangeDatabasePath(log->log.rules.OPTIONALEXCHANGETYPE);
    // Holds references to `check` and to the log, so both must live until FindReasons returns.
    ReasonSources sources{setup.cp437,
                          check,
                          log->checked,
                          log->log,
                          setup.countries,
                          database.substr(database.rfind('\\') + 1)};
    FindReasons(sources, log->log.count, report.contacts);
  }
  CountTotals(*log, report);
  // Runs after the contacts are complete, with their computed distances in place.
  FindBestDx(report);
  ListAllMultipliers(setup, *log, report);
  FindDataFileFindings(setup.cp437, name, log->log, report.findings);
  FindLocatorCaseFindings(setup.cp437, name, report.contacts, report.findings);
  if (setup.layout == nullptr) {
    report.findings.push_back(
        {"ZMK.INI", "no_layout",
         "there is no layout file: zmk prints \"  Could not load ZMK.INI\" and writes "
         "nothing. Fix: put ZMK.INI in the current directory"});
  }
  // Findings on the layout file come last, after those on the data file itself.
  for (const Finding& finding : setup.layout_findings) report.findings.push_back(finding);
}

}  // namespace

// Either input may be absent from the setup, and is then not named.
void NameSetupInputs(Env& env, const ReportSetup& setup) {
  if (setup.layout != nullptr) env.NameInput(setup.layout_file);
  if (setup.countries != nullptr) env.NameInput(setup.countries->name);
}

void ExplainDataFile(Env& env, const ReportSetup& setup, const std::string& name,
                     ByteSource& file, LogReport& report) {
  std::unique_ptr<ExplainedLog> log =
      LoadAndCheck(env, {nullptr, &file}, {setup.countries, Reading::kExplained, false});
  // Everything needed is in the log by now, so the source is closed before the explaining starts.
  file.Close();
  Explain(env, setup, name, *log, report);
}

}  // namespace zmk
