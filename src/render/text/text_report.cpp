/*
 * Renders one finished LogReport as text; nothing is judged or counted anew here beyond small
 * sums. RenderTextReport makes one Block and hands it to the section functions in turn, each of
 * which appends its lines, so the order of those calls is the order of the report. Raw texts from
 * the log pass through Block::Show, which converts them with the Cp437Table, while file names pass
 * through ShowName. The public functions below the sections put single facts of the report into
 * words, and the header and the distance section use them too.
 */
#include "render/text/text_report.h"

#include <cstdio>

#include "explain/contact_reasons.h"
#include "iaru/distance.h"
#include "model/band.h"
#include "text/decimal.h"
#include "zmklog/date_time.h"

namespace zmk {

namespace {

// Builds the text of a block line by line.
class Block {
 public:
  // Only a reference to the table is kept, so the table must outlive the block.
  explicit Block(const Cp437Table& cp437) : cp437_(cp437) {}

  void Line(const std::string& text) {
    out_ += text;
    out_ += '\n';
  }
  // A line of the totals: the name, then the value in a column.
  void Total(const char* name, const std::string& value) {
    // Only the name goes through the fixed buffer; the value is appended as a string and can have
    // any length. A name shorter than 22 characters is filled with blanks: "data-file lines" has
    // 15 and gets 7.
    char line[64];
    std::snprintf(line, sizeof line, "  %-22s", name);
    out_ += line + value + "\n";
  }
  std::string Show(std::string_view text) const { return ShowText(cp437_, text); }
  std::string& text() { return out_; }
  const Cp437Table& cp437() const { return cp437_; }

 private:
  const Cp437Table& cp437_;
  std::string out_;
};

std::string OrNone(const std::string& shown) {
  return shown.empty() ? "none" : shown;
}

// The contact as zmk writes it: its own serial number and its time.
std::string ContactName(const LogReport& r, const ContactReport& c) {
  // The time is a number read as hhmm: 905 gives 9 and 5, written as the digits "0905". The digits
  // have no terminating zero. FormatTime fills the buffer before the string is built from it,
  // since a constructor's arguments are evaluated before it runs.
  char time[kMaxTimeText];
  char digits[4];
  WriteTwoDigits(static_cast<unsigned>(c.time / 100 % 100), digits);
  WriteTwoDigits(static_cast<unsigned>(c.time % 100), digits + 2);
  return "#" + std::to_string(c.index) + " " +
         std::string(time, FormatTime(r.time_form, digits, time));
}

// The value of header key `key` of a REG1TEST log, shown; "none" when the
// log has none.
std::string HeaderValue(Block& b, const LogReport& r, const char* key) {
  // A key that is missing and a key with an empty value both read "none".
  const std::string* value = FindHeaderValue(r, key);
  return value != nullptr ? OrNone(b.Show(*value)) : "none";
}

void Reg1TestHeader(Block& b, const LogReport& r) {
  b.Line("REG1TEST log: TName " + HeaderValue(b, r, "TName") + ", TDate " +
         HeaderValue(b, r, "TDate"));
  b.Line("Station: PCall " + HeaderValue(b, r, "PCall") + ", PWWLo " +
         HeaderValue(b, r, "PWWLo") + ", PExch " + HeaderValue(b, r, "PExch") + ", PSect " +
         HeaderValue(b, r, "PSect"));
  std::string band = "Band: PBand " + HeaderValue(b, r, "PBand");
  if (r.band_letter != '\0') {
    band += ": " + std::string(1, r.band_letter) + ", " + BandName(r.band_letter);
  } else {
    band += ": no band zmk knows";
  }
  b.Line(band);
  b.Line("Judged by the IARU Region 1 rules (zmk reads only data files)");
}

void MapLine(Block& b, const LogReport& r) {
  if (!r.map) return;
  b.Line("Map: " + ShowName(r.map->file) + ", " + std::to_string(r.map->placed) +
         (r.map->placed == 1 ? " contact" : " contacts") + " placed, " +
         std::to_string(r.map->skipped) + " skipped (no locator of 4, 6 or 8 characters)");
}

void Header(Block& b, const Cp437Table& cp437, const LogReport& r) {
  const ContestRules& rules = r.rules;
  b.Line("== " + ShowName(r.file) + " ==");
  // A REG1TEST log has its own header lines and leaves here, so the settings, the optional
  // exchange and the outcome for ZMK.LOG are not printed for it. The map line has to be added on
  // both paths.
  if (r.format_in == LogFormat::kReg1Test) {
    Reg1TestHeader(b, r);
    MapLine(b, r);
    return;
  }
  b.Line("Station: call " + OrNone(b.Show(rules.OWNCALL)) + ", locator " +
         OwnLocatorText(cp437, r) + ", exchange " +
         OrNone(b.Show(rules.OWNOPTIONALEXCHANGE)));
  // A WWLTYPE of '\0' is worded as "none", since std::string(1, '\0') would put a NUL character
  // into the report.
  std::string settings =
      "Settings: RSTUSED " + std::to_string(rules.RSTUSED) + ", QSOUSED " +
      std::to_string(rules.QSOUSED) + ", WWLUSED " + std::to_string(rules.WWLUSED) +
      ", WWLTYPE " + (rules.WWLTYPE == '\0' ? "none" : std::string(1, rules.WWLTYPE)) +
      ", ";
  // A limit of 0 is worded as a missing line, as the reason "points_no_limit" of a contact does.
  if (rules.MAXQSOPOINTS == 0) {
    settings += "no MAXQSOPOINTS line: every contact has 0 points";
  } else {
    settings += "MAXQSOPOINTS " + std::to_string(rules.MAXQSOPOINTS);
  }
  b.Line(settings);
  b.Line("Optional exchange: " + ExchangeModeText(cp437, r) +
         "; INSERTOPTIONALEXCHANGE " + (rules.INSERTOPTIONALEXCHANGE ? "yes" : "no"));
  std::string band = "Band: ";
  if (r.band_letter == '\0') {
    // Three cases: no letter, a letter BandName does not know, and a known band. The unknown
    // letter may be any character of the file, so it goes through Show; a known one is added as it
    // is.
    band += "none (no \"Band=\" line names a letter)";
  } else if (BandName(r.band_letter).empty()) {
    band += "\"" + b.Show(std::string(1, r.band_letter)) + "\" names no band";
  } else {
    band += std::string(1, r.band_letter) + ", " + BandName(r.band_letter);
    if (r.has_layout) {
      band += "; phone code \"" + b.Show(r.band_phone) + "\", morse code \"" +
              b.Show(r.band_morse) + "\"";
    }
  }
  b.Line(band);
  b.Line(OutcomeText(r));
  MapLine(b, r);
}

void TotalsSection(Block& b, const LogReport& r) {
  const Totals& t = r.totals;
  b.Line("");
  b.Line("Totals");
  bool edi = r.format_in == LogFormat::kReg1Test;
  b.Total(edi ? "lines" : "data-file lines", std::to_string(t.lines));
  b.Total(edi ? "records read" : "contacts read", std::to_string(t.contacts));
  if (!edi) b.Total("not read past 1999", std::to_string(t.not_read));
  std::string valid = std::to_string(t.status_v);
  // The count of written lines appears only with a layout, because without one nothing is written
  // to ZMK.LOG.
  if (r.has_layout && !edi) valid += ", written to ZMK.LOG " + std::to_string(t.written);
  b.Total("status V", valid);
  b.Total("duplicates", std::to_string(t.duplicates));
  if (edi) {
    // What is neither valid nor a duplicate counts as invalid: 10 records with 7 of status V and 2
    // duplicates leave 1.
    b.Total("invalid", std::to_string(t.contacts - t.status_v - t.duplicates));
  } else {
    b.Total("status E", std::to_string(t.status_e));
    b.Total("status I", std::to_string(t.status_i));
  }
  b.Total("claimed points", std::to_string(t.claimed_points) +
                                (edi ? " (the sum of the records' points)" : ""));
  b.Total("IARU points", std::to_string(t.iaru_points) + " (" +
                             std::to_string(t.iaru_contacts) + " of the contacts with "
                             "status V have a distance)");
  b.Total("new squares", std::to_string(t.new_squares));
  b.Total("new exchange values", std::to_string(t.new_exchanges));
  b.Total("new countries", std::to_string(t.new_countries));
  // A negative index means there is no contact to show, and the line is left out. The kilometres
  // come from our own computation for a REG1TEST log and from the claimed distance for a data
  // file.
  if (int best = ShownBestDx(r); best >= 0) {
    const ContactReport& c = r.contacts[best];
    int km = edi ? c.distance_computed : c.distance_claimed;
    b.Total("best DX", b.Show(c.call) + " " + OrNone(b.Show(c.locator)) + " " +
                           std::to_string(km) + " km, line " + std::to_string(c.line));
  }
  if (r.country_list) {
    const CountryListInfo& list = *r.country_list;
    b.Total("country list", ShowName(list.file) + ": " + std::to_string(list.entities) +
                                " entities, " + std::to_string(list.skipped) +
                                " lines skipped");
  }
}

void ContactsSection(Block& b, const LogReport& r) {
  b.Line("");
  b.Line("Contacts that do not count or were changed");
  bool any = false;
  std::string line;
  for (const ContactReport& c : r.contacts) {
    // The reasons alone decide whether a contact is listed, whatever its status; FindReasons in
    // contact_reasons.cpp fills them in.
    if (c.reasons.empty()) continue;
    any = true;
    // assign starts the line afresh while the string can keep its memory from one contact to the
    // next.
    line.assign("  line ").append(std::to_string(c.line)).append("  ");
    line.append(ContactName(r, c)).append("  ");
    line.append(c.call.empty() ? "\"\"" : b.Show(c.call)).append("  ");
    for (std::size_t n = 0; n < c.reasons.size(); ++n) {
      if (n > 0) line.append("; ");
      line.append(c.reasons[n].text);
    }
    b.Line(line);
  }
  if (!any) b.Line("  none");
}

void DistanceSection(Block& b, const LogReport& r) {
  b.Line("");
  b.Line("Distance check (IARU Region 1 rule)");
  // An empty text means that the check did run; otherwise the text is the reason, and the counts
  // below are not shown.
  if (std::string why = DistanceCheckNotRun(b.cp437(), r); !why.empty()) {
    b.Line("  not checked: " + why);
    return;
  }
  b.Line("  " + std::to_string(r.distance_checked) + " contacts with status V checked, " +
         std::to_string(r.distance_differs.size()) + " differ by more than 1 km");
  std::string line;
  for (int n : r.distance_differs) {
    // The entries are positions in r.contacts, counted from 0, and not the contact numbers that
    // ContactName prints after "#".
    const ContactReport& c = r.contacts[n];
    line.assign("  line ").append(std::to_string(c.line)).append("  ");
    line.append(ContactName(r, c)).append("  ");
    line.append(b.Show(c.call)).append("  ").append(b.Show(c.locator));
    line.append("  claimed ").append(std::to_string(c.distance_claimed));
    line.append(" km, computed ").append(std::to_string(c.distance_computed)).append(" km");
    b.Line(line);
  }
}

void MultiplierList(Block& b, const char* name,
                    const std::vector<MultiplierValue>& values) {
  // The heading is printed for an empty list as well, with "(0)" after the name.
  b.Line("  " + std::string(name) + " (" + std::to_string(values.size()) + ")");
  std::string line;
  for (const MultiplierValue& v : values) {
    line.assign("    ").append(b.Show(v.value));
    if (!v.name.empty()) line.append(" ").append(b.Show(v.name));
    line.append("  ").append(LineList(v.lines));
    line.append(", ").append(std::to_string(v.count));
    line.append(v.count == 1 ? " contact" : " contacts");
    b.Line(line);
  }
}

void FindingsSection(Block& b, const LogReport& r) {
  b.Line("");
  b.Line("Findings");
  for (const Finding& f : r.findings) b.Line("  " + ShowName(f.file) + ": " + f.text);
  if (r.findings.empty()) b.Line("  none");
}

}  // namespace

std::string OwnLocatorText(const Cp437Table& cp437, const LogReport& r) {
  // A locator zmk took goes before the one written in the file; the latter is shown only when none
  // was taken, together with the reason.
  if (!r.rules.OWNWWL.empty()) return ShowText(cp437, r.rules.OWNWWL);
  if (r.own_locator_written.empty()) return "none";
  return ShowText(cp437, r.own_locator_written) +
         " (not taken: zmk takes an own locator of 6 or 8 characters, so the own-locator "
         "column of ZMK.LOG is empty)";
}

std::string DistanceCheckNotRun(const Cp437Table& cp437, const LogReport& r) {
  const std::string& taken = r.rules.OWNWWL;
  if (r.format_in == LogFormat::kReg1Test) {
    // The distance of the locator to itself serves as a test of its form: a result below 0 means
    // that it could not be read as a locator. The empty text returned here tells the caller that
    // the check can run.
    if (LocatorDistance(taken, taken) >= 0) return {};
    return taken.empty() ? "the log gives no PWWLo"
                         : "PWWLo " + ShowText(cp437, taken) +
                               " is not a locator of 6 or 8 characters";
  }
  if (!taken.empty()) {
    if (IsLocatorInAnyCase(taken)) return {};
    return "the own locator " + ShowText(cp437, taken) + " is not a Maidenhead locator";
  }
  // Here zmk took no locator. Either the file has none, or it has one of a length zmk does not
  // take: "JO62" gives "has 4 characters". The length is that of the stored text, not of the shown
  // one.
  if (r.own_locator_written.empty()) return "the log gives no own locator";
  return "the own locator " + ShowText(cp437, r.own_locator_written) + " has " +
         std::to_string(r.own_locator_written.size()) +
         " characters; the IARU rule needs 6";
}

std::string ExchangeModeText(const Cp437Table& cp437, const LogReport& r) {
  std::string type = ShowText(cp437, r.rules.OPTIONALEXCHANGETYPE);
  std::string database = "database " + ShowName(r.exchange_database);
  // There is no default label, so a compiler that warns about unhandled enumerators points here
  // when ExchangeMode grows. The return after the switch covers a value outside the enumeration
  // and gives the type alone.
  switch (r.exchange_mode) {
    case ExchangeMode::kNone:
      return "none (no OPTIONALEXCHANGETYPE)";
    case ExchangeMode::kBuiltIn:
      return type + ", built in: list mode, each distinct value counts once";
    case ExchangeMode::kNotFound:
      return type + ": " + database +
             " not found: list mode, each distinct value counts once";
    case ExchangeMode::kDatabase:
      return type + ": " + database + " found with " + std::to_string(r.exchange_values) +
             " values";
    case ExchangeMode::kUnusable:
      return type + ": " + database +
             " unusable (its size, or an empty first record): no value is looked up";
    case ExchangeMode::kListByFile:
      return type + ": " + database +
             " found, its first record turns list mode on: each distinct value counts "
             "once";
  }
  return type;
}

std::string OutcomeText(const LogReport& r) {
  switch (r.outcome) {
    case Outcome::kWritesLog:
      return "zmk writes " + std::to_string(r.totals.written) +
             (r.totals.written == 1 ? " line" : " lines") + " to ZMK.LOG";
    case Outcome::kNoQsos:
      return "zmk prints \"No QSOs in file\" and writes nothing (see the findings)";
    // Leaves the switch for the sentence at the end, which also serves a value outside the
    // enumeration.
    case Outcome::kNoLayout:
      break;
  }
  return "without a layout file zmk prints \"  Could not load ZMK.INI\" and writes "
         "nothing";
}

std::string RenderTextReport(const Cp437Table& cp437, const LogReport& report) {
  Block b(cp437);
  Header(b, cp437, report);
  TotalsSection(b, report);
  ContactsSection(b, report);
  DistanceSection(b, report);
  b.Line("");
  b.Line("Multipliers");
  MultiplierList(b, "squares", report.squares);
  MultiplierList(b, "exchange values", report.exchanges);
  MultiplierList(b, "countries", report.countries);
  FindingsSection(b, report);
  b.Line("");
  // text() gives a reference to the block's member, so without std::move the whole report would be
  // copied. The block is left without usable text, which is fine only because this is its last
  // use.
  return std::move(b.text());
}

}  // namespace zmk
