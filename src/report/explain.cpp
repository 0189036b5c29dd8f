/*
 * Loads a data file, checks its contacts and turns the results into a LogReport. ExplainDataFile
 * first turns away a missing file or a country list that failed to load; Explain then works on a
 * CheckedLog that lives for that one call. The order inside Explain matters: the outcome decides
 * which contacts count as written, and the totals and multiplier lists are computed from the
 * contact entries, not from the tables. A RunError or a lack of memory on the way comes back as
 * false with a text in `failure`.
 */
#include "report/explain.h"

#include <memory>
#include <new>
#include <unordered_map>

#include "driver/log_writer.h"
#include "driver/run.h"
#include "driver/run_state.h"
#include "model/contest_rules.h"
#include "model/data_file.h"
#include "model/qso_table.h"
#include "report/contact_reasons.h"
#include "report/distance.h"
#include "report/file_findings.h"
#include "scoring/duplicates.h"
#include "scoring/exchange_db.h"
#include "scoring/multipliers.h"
#include "scoring/value_table.h"
#include "util/file_utils.h"

namespace zmk {

namespace {

// Indexed by band letter minus 'A', so the order is fixed: 'C' is index 2, "144 MHz". BandName
// checks the range before it reads here.
constexpr const char* kBandNames[kBandCount] = {
    "50 MHz",  "70 MHz",  "144 MHz", "220 MHz", "432 MHz", "902 MHz",
    "1.3 GHz", "2.3 GHz", "3.4 GHz", "5.7 GHz", "10 GHz",  "24 GHz",
    "47 GHz",  "76 GHz",  "120 GHz", "144 GHz"};

// The tables of one file, released when it is done.
struct CheckedLog {
  LoadedLog loaded;
  ExchangeDatabase exchange;
  RunState state;
  MultiplierLists lists;
  // Handed to CheckLog by address and read later by FindReasons; stays empty when the file has no
  // contacts, since the check is then skipped.
  std::vector<DuplicateMark> marks;
};

// The tests run from the general to the particular. An empty type ends the matter before it is
// classified; kinds 1 to 7 are built in, and any other kind but 0 counts as not found. Kind 0
// leaves the database, whose entry 0 must have text to be usable; ExchangeKind then tells a
// database from a list by file.
ExchangeMode FindExchangeMode(Env& env, const ContestRules& rules,
                              const ExchangeDatabase& db) {
  if (rules.OPTIONALEXCHANGETYPE.empty()) return ExchangeMode::kNone;
  std::uint16_t kind = ClassifyExchangeType(env, rules.OPTIONALEXCHANGETYPE);
  if (kind >= 1 && kind <= 7) return ExchangeMode::kBuiltIn;
  if (kind != 0) return ExchangeMode::kNotFound;
  if (db.ExchangeTable[0].text.empty()) return ExchangeMode::kUnusable;
  return db.ExchangeKind == 0 ? ExchangeMode::kDatabase : ExchangeMode::kListByFile;
}

void DescribeSettings(Env& env, const ReportSetup& setup, const CheckedLog& log,
                      LogReport& report) {
  report.rules = log.loaded.rules;
  report.exchange_mode = FindExchangeMode(env, log.loaded.rules, log.exchange);
  if (!log.loaded.rules.OPTIONALEXCHANGETYPE.empty()) {
    report.exchange_database = ExchangeDatabasePath(log.loaded.rules.OPTIONALEXCHANGETYPE);
  }
  // The number of entries is reported for a real database alone; in the other modes the field
  // keeps its initial value.
  if (report.exchange_mode == ExchangeMode::kDatabase) {
    report.exchange_values = log.exchange.ExchangeEntryCount;
  }
  report.band_letter = log.state.BandLetter;
  report.comment = log.loaded.file.comment;
  report.operators = log.loaded.file.operators;
  report.exchange_pass = !log.loaded.rules.OPTIONALEXCHANGETYPE.empty();
  report.square_pass = log.loaded.rules.WWLUSED > 0;
  report.has_layout = setup.layout != nullptr;
  char band = log.state.BandLetter;
  // The letter comes from the data file and may be no band at all, so its range is checked before
  // it indexes BandCodes.
  if (setup.layout != nullptr && band >= 'A' && band < 'A' + kBandCount) {
    report.band_phone = setup.layout->BandCodes[band - 'A'].phone;
    report.band_morse = setup.layout->BandCodes[band - 'A'].morse;
  }
  if (setup.countries != nullptr) {
    report.country_list = CountryListInfo{
        setup.countries->name, setup.countries->entities, setup.countries->skipped};
  }
}

// The tables count contacts from 1, while report.contacts counts from 0: contact i lands at [i -
// 1] and keeps i in `index`. Positions stored elsewhere in the report, such as best_dx, are the
// 0-based ones.
void DescribeContacts(const CheckedLog& log, bool writes, LogReport& report) {
  const QsoTable& table = log.loaded.table;
  for (int i = 1; i <= log.loaded.count; ++i) {
    const QsoRecord& record = table.records[i];
    const QsoDetail& detail = table.details[i];
    ContactReport contact;
    contact.line = log.loaded.LineOf(i);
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
    contact.status = GetStatus(table, i);
    // `writes` is true just for the outcome kWritesLog, so without a layout no contact is marked
    // as written, whatever its status.
    contact.written = writes && contact.status == 'V';
    contact.points = detail.QsoPoints;
    contact.new_square = log.state.NewWwlFlags[i] == 1;
    contact.new_exchange = log.state.NewOptExchangeFlags[i] == 1;
    contact.new_country = log.state.NewDxccFlags[i] == 1;
    contact.country = record.Country;
    contact.distance_claimed = detail.Qrb;
    // A negative result means that no distance could be computed; CountTotals leaves such a
    // contact out of the distance check.
    contact.distance_computed = LocatorDistance(log.loaded.rules.OWNWWL, contact.locator);
    report.contacts.push_back(std::move(contact));
  }
}

// Adds up the entries that DescribeContacts made, so it must run after it. The flags are added as
// 0 or 1. Points, the best distance and the distance check take in contacts with status V alone,
// while the counts of new squares, exchanges and countries go by the flags whatever the status.
void CountTotals(const CheckedLog& log, LogReport& report) {
  Totals& totals = report.totals;
  totals.lines = log.loaded.file.lines;
  totals.contacts = log.loaded.count;
  totals.not_read = log.loaded.file.contact_lines_not_read;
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
    // best_dx is a position, negative until a contact qualifies. The comparison is strict, so the
    // first of equal distances stays and a distance of 0 is not taken: claims of 0, 120, 300 and
    // 300 give position 2.
    int best = totals.best_dx < 0 ? 0 : report.contacts[totals.best_dx].distance_claimed;
    if (contact.distance_claimed > best) {
      totals.best_dx = static_cast<int>(n);
    }
    if (contact.distance_computed >= 0) {
      ++report.distance_checked;
      int difference = contact.distance_computed - contact.distance_claimed;
      // A difference of 1 either way is accepted: with 300 claimed, a computed 301 passes and 302
      // is listed.
      if (difference > 1 || difference < -1) {
        report.distance_differs.push_back(static_cast<int>(n));
      }
    }
  }
}

// The values that a flag marks, each with the flagged lines and the
// number of contacts with status V that carry it; `key_of` gives a
// contact's value as the checking compares it, and its text.
template <typename KeyOf>
std::vector<MultiplierValue> ListMultipliers(const LogReport& report,
                                             bool ContactReport::*flag, KeyOf key_of) {
  std::vector<MultiplierValue> values;
  // Holds indexes and not pointers, because `values` may move its elements as it grows. A pointer
  // from place_of is good only until the next push_back.
  std::unordered_map<std::uint64_t, std::size_t> keys;  // place in `values`
  auto place_of = [&](std::uint64_t key) -> MultiplierValue* {
    auto known = keys.find(key);
    return known == keys.end() ? nullptr : &values[known->second];
  };
  // The first pass makes the list, in the order in which each value is first flagged. A value
  // enters together with a line, so `lines` is never empty, which the JSON output relies on.
  for (const ContactReport& contact : report.contacts) {
    if (!(contact.*flag)) continue;
    std::string text;
    std::uint64_t key = key_of(contact, text);
    MultiplierValue* value = place_of(key);
    if (value == nullptr) {
      keys.emplace(key, values.size());
      values.push_back({text, {}, 0});
      value = &values.back();
    }
    value->lines.push_back(contact.line);
  }
  if (values.empty()) return values;
  // The second pass counts by key over the whole log, flagged or not; a contact whose value was
  // never flagged finds no place and is passed over. The count can stay 0 if no contact with that
  // value has status V.
  for (const ContactReport& contact : report.contacts) {
    if (contact.status != 'V') continue;
    std::string text;
    if (MultiplierValue* value = place_of(key_of(contact, text))) ++value->count;
  }
  return values;
}

void ListAllMultipliers(LogReport& report) {
  report.squares = ListMultipliers(report, &ContactReport::new_square,
                                   [](const ContactReport& c, std::string& text) {
                                     // A square is the first four characters of the locator, so
                                     // "JN76AB" and "JN76CD" share the entry "JN76". An empty
                                     // locator gets key 0 without a call to SortValue.
                                     text = c.locator.substr(0, 4);
                                     return c.locator.empty() ? 0 : SortValue(text);
                                   });
  report.exchanges = ListMultipliers(report, &ContactReport::new_exchange,
                                     [](const ContactReport& c, std::string& text) {
                                       text = c.exchange;
                                       return c.exchange.empty() ? 0 : SortValue(text);
                                     });
  report.countries = ListMultipliers(report, &ContactReport::new_country,
                                     [](const ContactReport& c, std::string& text) {
                                       // The country number is its own key, and its decimal text
                                       // is turned back into a number by the JSON output.
                                       text = std::to_string(c.country);
                                       return static_cast<std::uint64_t>(c.country);
                                     });
}

// Loading must come first, as it supplies the rules, the band letter and the count used below. The
// band letter is stored before the early return, so that a file without contacts still reports its
// band.
void LoadAndCheck(Env& env, const ReportSetup& setup, const std::string& name,
                  CheckedLog& log) {
  LoadDataFile(env, name, setup.countries, log.loaded, Reading::kExplained);
  SetUpExchange(env, log.loaded.rules, log.exchange);
  log.state.BandLetter = log.loaded.band_letter;
  if (log.loaded.count == 0) return;
  CheckSources check{env, log.loaded.table, log.loaded.rules, log.exchange, &log.marks};
  CheckLog(check, log.loaded.count, log.state, log.lists);
}

void Explain(Env& env, const ReportSetup& setup, const std::string& name,
             LogReport& report) {
  auto log = std::make_unique<CheckedLog>();
  LoadAndCheck(env, setup, name, *log);
  report.file = name;
  DescribeSettings(env, setup, *log, report);
  // A missing layout outranks an empty log: with neither layout nor contacts the outcome is
  // kNoLayout.
  if (setup.layout == nullptr) {
    report.outcome = Outcome::kNoLayout;
  } else {
    report.outcome = log->loaded.count > 0 ? Outcome::kWritesLog : Outcome::kNoQsos;
  }
  // zmk would end at WriteLog when ZMK.LOG cannot be written.
  if (report.outcome == Outcome::kWritesLog) {
    if (int code = LogRefusal(env)) FailRun(code, kWriteLogLocation);
  }
  DescribeContacts(*log, report.outcome == Outcome::kWritesLog, report);
  if (log->loaded.count > 0) {
    // No marks are collected this time; those from LoadAndCheck are passed on their own below.
    CheckSources check{env, log->loaded.table, log->loaded.rules, log->exchange, nullptr};
    std::string database = ExchangeDatabasePath(log->loaded.rules.OPTIONALEXCHANGETYPE);
    ReasonSources sources{setup.cp437,
                          check,
                          log->lists,
                          log->marks,
                          log->loaded,
                          setup.countries,
                          database.substr(database.rfind('\\') + 1)};
    FindReasons(sources, log->loaded.count, report.contacts);
  }
  CountTotals(*log, report);
  ListAllMultipliers(report);
  FindDataFileFindings(setup.cp437, name, log->loaded, report.findings);
  if (setup.layout == nullptr) {
    report.findings.push_back(
        {"ZMK.INI", "no_layout",
         "there is no layout file: zmk prints \"  Could not load ZMK.INI\" and writes "
         "nothing. Fix: put ZMK.INI in the current directory"});
  }
  for (const Finding& finding : setup.layout_findings) report.findings.push_back(finding);
}

}  // namespace

std::string BandName(char letter) {
  if (letter < 'A' || letter >= 'A' + kBandCount) return {};
  return kBandNames[letter - 'A'];
}

// Returns true with `report` filled, or false with the cause in `failure`. After a false result
// `report` may be partly filled, because Explain writes into it as it goes.
bool ExplainDataFile(Env& env, const ReportSetup& setup, const std::string& name,
                     LogReport& report, std::string& failure) {
  if (!FileExists(env, name)) {
    failure = "not found (zmk prints \"  File not found\")";
    return false;
  }
  // The country list matters only with a layout, which is also where its file name comes from.
  if (setup.layout != nullptr && setup.country_error) {
    failure = "zmk would end with \"" + RunErrorLine(*setup.country_error) +
              "\": the country list " + ShowName(setup.layout->COUNTRYFILE) +
              (setup.country_error->code == kErrFileNotFound ? " is not there"
                                                             : " cannot be read");
    return false;
  }
  try {
    Explain(env, setup, name, report);
  } catch (const RunError& error) {
    failure = "zmk would end with \"" + RunErrorLine(error) + "\"";
    return false;
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
    return false;
  }
  return true;
}

}  // namespace zmk
