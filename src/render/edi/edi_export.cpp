#include "render/edi/edi_export.h"

#include <algorithm>
#include <string_view>

#include "iaru/distance.h"
#include "model/band.h"
#include "reg1test/log.h"
#include "zmklog/log_writer.h"

namespace zmk {

namespace {

// Builds the file line by line, each text made printable ASCII.
class EdiWriter {
 public:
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
  void Line(const std::string& line) { file_.bytes += line + "\r\n"; }
  EdiFile& file() { return file_; }
  void Key(const char* key, const std::string& value) {
    Line(std::string(key) + "=" + value);
  }

 private:
  EdiFile& file_;
};

// A serial number in at least three digits; `empty_when_zero` gives "" for 0.
std::string Serial(std::int32_t value, bool empty_when_zero) {
  if (value == 0 && empty_when_zero) return "";
  std::string digits = std::to_string(value);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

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

// A received locator as a record holds it: an 8-character locator by its
// first six characters, any other text as it is, so that a text that is no
// locator does not become one.
std::string ExportedLocator(const std::string& locator) {
  return locator.size() == 8 && IsLocatorInAnyCase(locator) ? locator.substr(0, 6) : locator;
}

bool IsReg1Test(const LogReport& r) { return r.format_in == LogFormat::kReg1Test; }

// The header value of `key` as a REG1TEST log gave it, else `made`.
std::string Given(const LogReport& r, const char* key, const std::string& made) {
  if (!IsReg1Test(r)) return made;
  const std::string* value = FindHeaderValue(r, key);
  return value != nullptr ? *value : std::string();
}


bool HasRecord(const ContactReport& contact) {
  return Exported(contact) && LeftOutOfExport(contact) == nullptr;
}

// The claimed counts of the records written.
struct RecordCounts {
  int valid = 0;
  std::int64_t points = 0;
  int squares = 0, exchanges = 0, countries = 0;
};

RecordCounts CountRecords(const LogReport& r) {
  RecordCounts counts;
  for (const ContactReport& c : r.contacts) {
    if (!HasRecord(c) || c.status != 'V') continue;
    ++counts.valid;
    counts.points += c.points;
    counts.squares += c.new_square;
    counts.exchanges += c.new_exchange;
    counts.countries += c.new_country;
  }
  return counts;
}

// A serial number in a report field goes into the serial number's field.
std::string SerialOrSplit(int serial, std::int32_t split, bool empty_when_zero) {
  return Serial(split >= 0 ? split : serial, empty_when_zero && split < 0);
}

void Header(EdiWriter& w, const LogReport& r) {
  std::int32_t first = 0, last = 0;
  bool any = false;
  for (const ContactReport& c : r.contacts) {
    if (!HasRecord(c)) continue;
    first = any ? std::min(first, c.date) : c.date;
    last = any ? std::max(last, c.date) : c.date;
    any = true;
  }
  const RecordCounts records = CountRecords(r);
  // Count, bonus and multiplier, as logs write them; empty when the pass
  // did not run.
  auto count = [](bool ran, int n) {
    return ran ? std::to_string(n) + ";0;1" : std::string(";;");
  };
  std::string operators;
  for (std::size_t n = 0; n < r.operators.size(); ++n) {
    operators += (n > 0 ? ";" : "") + w.Value(r.operators[n]);
  }
  std::string best = ";;";
  if (int shown = ShownBestDx(r); shown >= 0) {
    const ContactReport& c = r.contacts[shown];
    best = w.Ascii(c.call) + ";" + w.Ascii(ExportedLocator(c.locator)) + ";" +
           std::to_string(IsReg1Test(r) ? c.distance_computed : c.distance_claimed);
  }
  w.Line("[REG1TEST;1]");
  w.Key("TName", w.Value(r.comment));
  w.Key("TDate", any ? Digits(first, 8) + ";" + Digits(last, 8) : ";");
  w.Key("PCall", w.Value(r.rules.OWNCALL));
  w.Key("PWWLo", w.Ascii(r.rules.OWNWWL.substr(0, 6)));
  w.file().no_own_locator =
      !IsReg1Test(r) && r.rules.OWNWWL.empty() && !r.own_locator_written.empty();
  w.Key("PExch", w.Value(r.rules.OWNOPTIONALEXCHANGE));
  for (const char* key : {"PAdr1", "PAdr2", "PSect"}) w.Key(key, w.Value(Given(r, key, "")));
  const Band* band = BandOfLetter(r.band_letter);
  w.Key("PBand", w.Value(Given(r, "PBand", band != nullptr ? std::string(band->reg1test) : "")));
  for (const char* key : {"PClub", "RName", "RCall", "RAdr1", "RAdr2", "RPoCo", "RCity",
                          "RCoun", "RPhon", "RHBBS"}) {
    w.Key(key, w.Value(Given(r, key, "")));
  }
  w.Key("MOpe1", IsReg1Test(r) ? w.Ascii(Given(r, "MOpe1", "")) : operators);
  for (const char* key : {"MOpe2", "STXEq", "SPowe", "SRXEq", "SAnte", "SAntH"}) {
    w.Key(key, key[0] == 'M' ? w.Ascii(Given(r, key, "")) : w.Value(Given(r, key, "")));
  }
  // A REG1TEST log keeps its band multiplier; the score is recomputed.
  std::string multiplier = "1";
  if (IsReg1Test(r)) {
    std::string qsos = Given(r, "CQSOs", "");
    std::vector<std::string_view> parts = Subfields(qsos);
    std::int32_t given = parts.size() < 2 ? -1 : LeadingNumber(parts[1]);
    if (given > 0) multiplier = std::to_string(given);
  }
  w.Key("CQSOs", std::to_string(records.valid) + ";" + multiplier);
  w.Key("CQSOP", std::to_string(records.points));
  w.Key("CWWLs", count(r.square_pass, records.squares));
  w.Key("CWWLB", "");
  w.Key("CExcs", count(r.exchange_pass, records.exchanges));
  w.Key("CExcB", "");
  w.Key("CDXCs", count(r.country_list.has_value(), records.countries));
  w.Key("CDXCB", "");
  w.Key("CToSc", IsReg1Test(r) ? std::to_string(records.points * std::stoll(multiplier)) : "");
  w.Key("CODXC", best);
}

// Why a REG1TEST record is invalid, in a few words.
std::string InvalidBecause(const ContactReport& c) {
  std::string code = c.reasons.empty() ? std::string() : c.reasons.front().code;
  if (code == "invalid_date") return "no real date";
  if (code == "invalid_time") return "no real time";
  return "no callsign";
}

void Remarks(EdiWriter& w, const LogReport& r, const std::string& source,
             const std::string& version) {
  w.Line("[Remarks]");
  w.Line("Converted from " + w.Ascii(source) + " by zmk-report " + version);
  for (const std::string& remark : r.remarks) w.Line(w.Ascii(remark));
  for (const ContactReport& c : r.contacts) {
    std::string at = "Line " + std::to_string(c.line) + ": ";
    if (c.status == kInvalidStatus) {
      w.Line(at + "invalid record left out (" + InvalidBecause(c) + ")");
    } else if (!Exported(c)) {
      w.Line(at + w.Ascii(c.call) + " left out, status " + c.status);
    } else if (const char* why = LeftOutOfExport(c)) {
      w.Line(at + why);
      ++w.file().left_out;
    }
  }
  if (r.totals.not_read > 0) {
    w.Line(std::to_string(r.totals.not_read) +
           " contact lines after the 1999th were not read");
  }
}

// The four fields of the reports and numbers: a REG1TEST log's as
// logged, a data file's as zmk read them, a serial number found in a
// report field in the number's own field.
std::string ReportsAndNumbers(EdiWriter& w, const LogReport& r, const ContactReport& c) {
  if (IsReg1Test(r)) {
    auto number = [](std::int32_t n) { return n < 0 ? std::string() : Serial(n, false); };
    return w.Ascii(c.rst_sent_logged) + ";" + number(c.serial_sent_logged) + ";" +
           w.Ascii(c.rst_received_logged) + ";" + number(c.serial_received_logged);
  }
  return RstText(c.rst_sent) + ";" + SerialOrSplit(c.index, c.serial_in_report_sent, false) +
         ";" + RstText(c.rst_received) + ";" +
         SerialOrSplit(c.serial_received, c.serial_in_report_received, true);
}

void Records(EdiWriter& w, const LogReport& r) {
  int n = static_cast<int>(std::count_if(r.contacts.begin(), r.contacts.end(), HasRecord));
  w.Line("[QSORecords;" + std::to_string(n) + "]");
  for (const ContactReport& c : r.contacts) {
    if (!HasRecord(c)) continue;
    std::string record =
        Digits(c.date % 1000000, 6) + ";" + Digits(c.time, 4) + ";" + w.Ascii(c.call) +
        ";" + (c.mode >= 0 ? std::to_string(c.mode) : std::string()) + ";" +
        ReportsAndNumbers(w, r, c) + ";" + w.Ascii(c.exchange) + ";" +
        w.Ascii(ExportedLocator(c.locator)) + ";" + std::to_string(c.points) + ";" +
        (c.new_exchange ? "N" : "") + ";" + (c.new_square ? "N" : "") + ";" +
        (c.new_country ? "N" : "") + ";" + (c.status == 'D' ? "D" : "");
    w.Line(record);
  }
}

}  // namespace

const char* LeftOutOfExport(const ContactReport& contact) {
  if (contact.call.empty()) return "contact without a callsign left out";
  if (!contact.date_read) return "contact without a date left out (zmk writes 19930101)";
  if (!IsRealDate(contact.date)) return "contact whose date is no day of the calendar left out";
  if (!IsRealTime(contact.time)) return "contact whose time is no time of 0000 to 2359 left out";
  return nullptr;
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
