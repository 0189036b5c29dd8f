/*
 * Turns a parsed REG1TEST log into a LogReport: the header first, then the records, the totals,
 * the best DX and the multiplier lists, and last the comparison with the entrant's claims. The
 * order matters, since scoring reads the own locator that the header step stores, and the totals
 * and lists read the status and marks that the record step sets. Each log record gives one entry
 * in report.contacts at the same position, invalid ones included, and CompareClaims relies on
 * that. CheckClaims runs the same check and keeps just the findings on the claims.
 */
#include "explain/reg1test_check.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "explain/reg1test_claims.h"
#include "iaru/distance.h"
#include "iaru/rules.h"
#include "platform/ascii_case.h"
#include "reg1test/band.h"
#include "scoring/multipliers.h"

namespace zmk {

namespace {

// The first contact with status V of each value, in log order.
struct FirstOfEach {
  // Squares and exchanges are held in capitals, so that values that differ only in case count
  // once.
  std::unordered_set<std::string> squares, exchanges;
  std::unordered_set<int> countries;
  // The mapped value is a 0-based position in LogReport::contacts, unlike ContactReport::index,
  // which starts at 1.
  std::unordered_map<std::string, int> stations;  // the station's first valid contact
};

// Copies what the record says and judges nothing; status keeps its starting value, which
// DescribeRecords replaces for invalid and duplicate records only.
ContactReport AsLogged(const Reg1TestLog& log, const Reg1TestRecord& record, int index) {
  ContactReport c;
  c.line = record.line;
  c.index = index;
  c.call = std::string(log.Field(record, kEdiCall));
  c.locator = std::string(log.Field(record, kEdiReceivedLocator));
  c.exchange = std::string(log.Field(record, kEdiReceivedExchange));
  c.date = record.date;
  c.time = record.time < 0 ? 0 : record.time;
  c.mode = LeadingNumber(log.Field(record, kEdiMode));
  LoggedReport sent = ReportOf(log, record, true);
  LoggedReport received = ReportOf(log, record, false);
  c.rst_sent_logged = std::string(sent.rst);
  c.serial_sent_logged = sent.serial;
  c.rst_received_logged = std::string(received.rst);
  c.serial_received_logged = received.serial;
  if (record.sent_report_length > 0) c.serial_in_report_sent = c.serial_sent_logged;
  if (record.received_report_length > 0) {
    c.serial_in_report_received = c.serial_received_logged;
  }
  c.serial_received = std::max(0, c.serial_received_logged);
  c.points_claimed = LeadingNumber(log.Field(record, kEdiPoints));
  c.distance_claimed = std::max(0, c.points_claimed);
  return c;
}

void AddReason(ContactReport& c, const char* code, std::string text, LineNumber of_line = 0) {
  Reason reason;
  reason.code = code;
  reason.text = std::move(text);
  reason.of_line = of_line;
  c.reasons.push_back(std::move(reason));
}

std::string Quoted(const Cp437Table& shown, std::string_view text) {
  return "\"" + ShowText(shown, text) + "\"";
}

void InvalidReason(const Cp437Table& shown, const Reg1TestLog& log,
                   const Reg1TestRecord& record, ContactReport& c) {
  switch (record.invalid) {
    case Reg1TestInvalid::kDate:
      AddReason(c, "invalid_date",
                "date " + Quoted(shown, log.Field(record, kEdiDate)) +
                    " is not a date: the record takes no part in the checking");
      break;
    case Reg1TestInvalid::kTime:
      AddReason(c, "invalid_time",
                "time " + Quoted(shown, log.Field(record, kEdiTime)) +
                    " is not a time of 0000 to 2359: the record takes no part in the "
                    "checking");
      break;
    case Reg1TestInvalid::kCall:
      AddReason(c, "invalid_call",
                "no callsign: the record takes no part in the checking");
      break;
    case Reg1TestInvalid::kValid:
      break;
  }
}

// The points, the distance and the marks of a contact that counts.
void Score(const Cp437Table& shown, const LogReport& r, const CountryList* countries,
           FirstOfEach& first, ContactReport& c) {
  const std::string& own = r.rules.OWNWWL;
  c.distance_computed = LocatorDistance(own, c.locator);
  c.points = std::max(0, c.distance_computed);
  if (c.distance_computed < 0) {
    // Measuring the own locator against itself tells which side is at fault: a good one gives 1
    // km, a bad one -1, and then the own locator is named whatever was received.
    bool own_ok = LocatorDistance(own, own) >= 0;
    AddReason(c, "no_points",
              own_ok ? "0 points: the received locator " + Quoted(shown, c.locator) +
                           " is not a locator of 6 or 8 characters"
                     : "0 points: the own locator (PWWLo) " + Quoted(shown, own) +
                           " is not a locator of 6 or 8 characters");
  }
  // A 4-character locator such as JO62 passes this test but not the distance's, so the contact can
  // bring a new square and still have 0 points.
  if (IsLocatorInAnyCase(c.locator)) {
    c.new_square = first.squares.insert(Capitals(SquareOf(c.locator))).second;
  }
  std::string exchange = Capitals(c.exchange);
  if (!exchange.empty()) c.new_exchange = first.exchanges.insert(exchange).second;
  if (countries != nullptr) {
    c.country = LookupCountry(*countries, c.call);
    if (c.country != 0) {
      c.country_name = std::string(NameOfCountry(*countries, static_cast<std::uint16_t>(c.country)));
      c.new_country = first.countries.insert(c.country).second;
    }
  }
}

void DescribeRecords(const Cp437Table& shown, const Reg1TestLog& log,
                     const CountryList* countries, LogReport& r) {
  FirstOfEach first;
  r.contacts.reserve(log.records.size());
  for (std::size_t n = 0; n < log.records.size(); ++n) {
    const Reg1TestRecord& record = log.records[n];
    ContactReport c = AsLogged(log, record, static_cast<int>(n + 1));
    if (!record.valid()) {
      c.status = kInvalidStatus;
      InvalidReason(shown, log, record, c);
    } else {
      std::string station = IaruStation(c.call);
      // emplace leaves an existing entry alone, so each later duplicate points to the first valid
      // contact: if records 2, 5 and 9 share a station, 5 and 9 both name the line of 2. Invalid
      // records never get here, so they cannot make a later contact a duplicate.
      auto [earlier, is_first] = first.stations.emplace(station, static_cast<int>(n));
      if (!is_first) {
        c.status = 'D';
        LineNumber of_line = r.contacts[earlier->second].line;
        AddReason(c, "duplicate",
                  "duplicate of line " + std::to_string(of_line) + " (same station " +
                      ShowText(shown, station) + ")",
                  of_line);
      } else {
        // Only first contacts are scored, so a duplicate's square, exchange or country does not
        // use up the new mark of a later contact.
        Score(shown, r, countries, first, c);
      }
    }
    r.contacts.push_back(std::move(c));
  }
}

void CountTotals(const Reg1TestLog& log, LogReport& r) {
  Totals& t = r.totals;
  t.lines = log.lines;
  t.contacts = static_cast<int>(r.contacts.size());
  for (std::size_t n = 0; n < r.contacts.size(); ++n) {
    const ContactReport& c = r.contacts[n];
    // Summed before the status tests, so the claims of duplicate and invalid records count too;
    // the claimed CQSOP is compared with this sum.
    t.claimed_points += std::max(0, c.points_claimed);
    if (c.status == 'D') ++t.duplicates;
    if (c.status != 'V') continue;
    ++t.status_v;
    t.new_squares += c.new_square;
    t.new_exchanges += c.new_exchange;
    t.new_countries += c.new_country;
    // A contact without a distance still counts in status_v and the new marks, but not in the
    // points or in the distance comparison.
    if (c.distance_computed < 0) continue;
    t.iaru_points += c.distance_computed;
    ++t.iaru_contacts;
    ++r.distance_checked;
    // A difference of 1 km is let pass: for 300 computed, a claim of 301 is not listed and 302 is.
    // The entries are 0-based positions in r.contacts.
    if (std::abs(c.distance_computed - c.distance_claimed) > 1) {
      r.distance_differs.push_back(static_cast<int>(n));
    }
  }
}

// Each value's first contact and how many contacts with status V carry it.
template <typename ValueOf>
std::vector<MultiplierValue> ListValues(const LogReport& r, ValueOf value_of) {
  std::vector<MultiplierValue> values;
  std::unordered_map<std::string, std::size_t> place;
  for (const ContactReport& c : r.contacts) {
    if (c.status != 'V') continue;
    std::string value = value_of(c);
    if (value.empty()) continue;
    // place maps a value to its position in values; a new one starts with count 0, and the
    // increment below serves both cases. JO62, JO61, JO62 gives JO62 with 2 and JO61 with 1, in
    // order of first appearance.
    auto [at, is_new] = place.emplace(value, values.size());
    if (is_new) values.push_back({value, {c.line}, 0, {}});
    ++values[at->second].count;
  }
  return values;
}

// The keys are built as Score builds them, so that the lists agree with the new marks.
void ListMultipliers(LogReport& r) {
  r.squares = ListValues(r, [](const ContactReport& c) {
    return IsLocatorInAnyCase(c.locator) ? Capitals(SquareOf(c.locator)) : std::string();
  });
  r.exchanges = ListValues(r, [](const ContactReport& c) { return Capitals(c.exchange); });
  r.countries = ListValues(r, [](const ContactReport& c) {
    return c.country != 0 ? std::to_string(c.country) : std::string();
  });
  // The value is just the country's number in text, so the name is taken from the contact on the
  // line where the country first appeared.
  for (MultiplierValue& country : r.countries) {
    for (const ContactReport& c : r.contacts) {
      if (c.line == country.lines.front()) country.name = c.country_name;
    }
  }
}

void DescribeHeader(const Reg1TestLog& log, const CountryList* countries, LogReport& r) {
  r.format_in = LogFormat::kReg1Test;
  for (const Reg1TestHeaderLine& line : log.header) {
    r.header.emplace_back(log.Text(line.key), log.Text(line.value));
  }
  r.rules.OWNCALL = std::string(log.Value("PCall"));
  r.rules.OWNWWL = std::string(log.Value("PWWLo"));
  r.rules.OWNOPTIONALEXCHANGE = std::string(log.Value("PExch"));
  r.own_locator_written = r.rules.OWNWWL;
  r.comment = std::string(log.Value("TName"));
  r.band_letter = BandLetterOfPBand(log.Value("PBand"));
  for (const char* key : {"MOpe1", "MOpe2"}) {
    for (std::string_view name : Subfields(log.Value(key))) {
      if (!name.empty()) r.operators.emplace_back(name);
    }
  }
  for (TextSpan remark : log.remarks) r.remarks.emplace_back(log.Text(remark));
  r.square_pass = true;
  r.exchange_pass = true;
  if (countries != nullptr) {
    r.country_list = CountryListInfo{countries->name, countries->entities, countries->skipped};
  }
}

}  // namespace

// Appends to the report and adds to its totals without clearing them, so the report must come in
// fresh.
void CheckReg1TestLog(const Cp437Table& shown, const Reg1TestLog& log, const std::string& file,
                      const CountryList* countries, LogReport& report) {
  report.file = file;
  DescribeHeader(log, countries, report);
  DescribeRecords(shown, log, countries, report);
  CountTotals(log, report);
  FindBestDx(report);
  ListMultipliers(report);
  // The reader's findings go in ahead of those on the claims, because CheckClaims cuts them off by
  // their count.
  for (const Reg1TestFinding& finding : log.findings) {
    report.findings.push_back({file, finding.code, finding.text});
  }
  CompareClaims(shown, log, countries != nullptr, report);
}

std::vector<Finding> CheckClaims(const Reg1TestLog& log, const std::string& file,
                                 const CountryList* countries) {
  LogReport report;
  CheckReg1TestLog(Utf8TextTable(), log, file, countries, report);
  // With 3 findings from the reader and 2 on claims, this returns the entries at 3 and 4.
  return {report.findings.begin() + static_cast<std::ptrdiff_t>(log.findings.size()),
          report.findings.end()};
}

}  // namespace zmk
