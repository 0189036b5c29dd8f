/*
 * Renders a log report as an EDI contest file in memory: header, remarks, then one record per
 * exported contact. RenderEdi passes one EdiWriter through the three parts in file order, and the
 * writer appends lines to the EdiFile while counting the characters it had to replace. Texts from
 * the log go through the writer's Ascii or Value before they are placed in a line. Exported
 * decides which contacts count as part of the file, and the dates, remarks and records all rely on
 * it.
 */
#include "report/edi_export.h"

#include <algorithm>
#include <string_view>

#include "driver/log_writer.h"

namespace zmk {

namespace {

// Indexed by band letter from 'A', so the order is fixed: 'A' is "50 MHz", 'C' is "144 MHz", 'P'
// is "144 GHz".
constexpr const char* kEdiBands[] = {"50 MHz",  "70 MHz",  "144 MHz", "220 MHz",
                                     "432 MHz", "902 MHz", "1,3 GHz", "2,3 GHz",
                                     "3,4 GHz", "5,7 GHz", "10 GHz",  "24 GHz",
                                     "47 GHz",  "76 GHz",  "120 GHz", "144 GHz"};

// Builds the file line by line, each text made printable ASCII.
class EdiWriter {
 public:
  // Keeps a reference, so the EdiFile must outlive the writer.
  explicit EdiWriter(EdiFile& file) : file_(file) {}

  // `text` with every byte outside printable ASCII written as "?".
  std::string Ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
      if (c < 0x20 || c > 0x7E) {
        c = '?';
        ++file_.replaced;
      }
    }
    return out;
  }
  // A single value of the header: printable ASCII, and no ";", which
  // would split it in two.
  std::string Value(std::string_view text) {
    std::string out = Ascii(text);
    for (char& c : out) {
      if (c == ';') {
        c = '?';
        ++file_.semicolons;
      }
    }
    return out;
  }
  // Lines end in CR LF on every platform, as the bytes are built here and not by a text stream.
  void Line(const std::string& line) { file_.bytes += line + "\r\n"; }
  void Key(const char* key, const std::string& value) {
    Line(std::string(key) + "=" + value);
  }

 private:
  EdiFile& file_;
};

std::string Rst(int value) {
  char text[3];
  FormatRst(static_cast<std::uint16_t>(value), text);
  std::string out;
  // `text` has no terminating zero, so it is read by its array size; blanks from the formatting
  // are left out.
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// A serial number in at least three digits; `empty_when_zero` gives "" for 0.
std::string Serial(int value, bool empty_when_zero) {
  if (value == 0 && empty_when_zero) return "";
  char text[8];
  // The text is taken by the returned length, and a leading blank is removed below.
  std::size_t n = FormatQsoNumber(static_cast<std::uint16_t>(value), text);
  std::string out(text, n);
  return out[0] == ' ' ? out.substr(1) : out;
}

// Pads with zeros but never cuts: 905 in width 4 gives "0905", while a longer number stays whole.
std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(
             static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))),
             '0') +
         text;
}

bool Exported(const ContactReport& contact) {
  return contact.status == 'V' || contact.status == 'D';
}

void Header(EdiWriter& w, const LogReport& r) {
  std::int32_t first = 0, last = 0;
  bool any = false;
  for (const ContactReport& c : r.contacts) {
    if (!Exported(c)) continue;
    // `any` tells the first exported contact from a real date of 0. Minimum and maximum are used,
    // so the contacts need not be in date order.
    first = any ? std::min(first, c.date) : c.date;
    last = any ? std::max(last, c.date) : c.date;
    any = true;
  }
  const Totals& t = r.totals;
  // A count whose pass did not run is left empty rather than written as 0: ";;" against "0;;".
  auto count = [](bool ran, int n) {
    return ran ? std::to_string(n) + ";;" : std::string(";;");
  };
  std::string operators;
  for (std::size_t n = 0; n < r.operators.size(); ++n) {
    // Each name is cleaned on its own, so the only semicolons left are the separators between
    // operators.
    operators += (n > 0 ? ";" : "") + w.Value(r.operators[n]);
  }
  std::string best = ";;";
  // A negative best_dx means there is no best contact; otherwise it is an index into all contacts,
  // not just the exported ones.
  if (t.best_dx >= 0) {
    const ContactReport& c = r.contacts[t.best_dx];
    best = w.Ascii(c.call) + ";" + w.Ascii(c.locator.substr(0, 6)) + ";" +
           std::to_string(c.distance_claimed);
  }
  w.Line("[REG1TEST;1]");
  w.Key("TName", w.Value(r.comment));
  // Without an exported contact both dates stay empty, but the separator is still written.
  w.Key("TDate", any ? Digits(first, 8) + ";" + Digits(last, 8) : ";");
  w.Key("PCall", w.Value(r.rules.OWNCALL));
  w.Key("PWWLo", w.Ascii(r.rules.OWNWWL.substr(0, 6)));
  w.Key("PExch", w.Value(r.rules.OWNOPTIONALEXCHANGE));
  // Keys without a value are still written, with nothing after the "=".
  for (const char* key : {"PAdr1", "PAdr2", "PSect"}) w.Key(key, "");
  w.Key("PBand", EdiBandName(r.band_letter));
  for (const char* key : {"PClub", "RName", "RCall", "RAdr1", "RAdr2", "RPoCo", "RCity",
                          "RCoun", "RPhon", "RHBBS"}) {
    w.Key(key, "");
  }
  w.Key("MOpe1", operators);
  for (const char* key : {"MOpe2", "STXEq", "SPowe", "SRXEq", "SAnte", "SAntH"})
    w.Key(key, "");
  w.Key("CQSOs", std::to_string(t.status_v) + ";1");
  w.Key("CQSOP", std::to_string(t.claimed_points));
  w.Key("CWWLs", count(r.square_pass, t.new_squares));
  w.Key("CWWLB", "");
  w.Key("CExcs", count(r.exchange_pass, t.new_exchanges));
  w.Key("CExcB", "");
  w.Key("CDXCs", count(r.country_list.has_value(), t.new_countries));
  w.Key("CDXCB", "");
  w.Key("CToSc", "");
  w.Key("CODXC", best);
}

void Remarks(EdiWriter& w, const LogReport& r, const std::string& source,
             const std::string& version) {
  w.Line("[Remarks]");
  w.Line("Converted from " + w.Ascii(source) + " by zmk-report " + version);
  for (const ContactReport& c : r.contacts) {
    std::string at = "Line " + std::to_string(c.line) + ": ";
    // The two tests are independent: a contact with no callsign that is also left out gets both
    // remarks.
    if (c.call.empty()) w.Line(at + "contact without a callsign");
    if (!Exported(c)) w.Line(at + w.Ascii(c.call) + " left out, status " + c.status);
  }
  if (r.totals.not_read > 0) {
    w.Line(std::to_string(r.totals.not_read) +
           " contact lines after the 1999th were not read");
  }
}

void Records(EdiWriter& w, const LogReport& r) {
  // The section line announces the number of records, so this must use the same test as the loop
  // below.
  int n = static_cast<int>(std::count_if(r.contacts.begin(), r.contacts.end(), Exported));
  w.Line("[QSORecords;" + std::to_string(n) + "]");
  for (const ContactReport& c : r.contacts) {
    if (!Exported(c)) continue;
    // The remainder drops the century and Digits restores lost zeros: 20050305 gives 50305,
    // written "050305". A received serial of 0 becomes an empty field, while the sent one is
    // always written. Empty fields keep their semicolons so that later fields stay in position.
    std::string record =
        Digits(c.date % 1000000, 6) + ";" + Digits(c.time, 4) + ";" + w.Ascii(c.call) +
        ";" + std::to_string(c.mode) + ";" + Rst(c.rst_sent) + ";" +
        Serial(c.index, false) + ";" + Rst(c.rst_received) + ";" +
        Serial(c.serial_received, true) + ";" + w.Ascii(c.exchange) + ";" +
        w.Ascii(c.locator.substr(0, 6)) + ";" + std::to_string(c.points) + ";" +
        (c.new_exchange ? "N" : "") + ";" + (c.new_square ? "N" : "") + ";" +
        (c.new_country ? "N" : "") + ";" + (c.status == 'D' ? "D" : "");
    w.Line(record);
  }
}

}  // namespace

std::string EdiBandName(char letter) {
  // Letters outside the table give an empty name; the test must come before the lookup.
  if (letter < 'A' || letter > 'P') return {};
  return kEdiBands[letter - 'A'];
}

EdiFile RenderEdi(const LogReport& report, const std::string& source,
                  const std::string& version) {
  EdiFile file;
  EdiWriter writer(file);
  Header(writer, report);
  Remarks(writer, report, source, version);
  Records(writer, report);
  return file;
}

}  // namespace zmk
