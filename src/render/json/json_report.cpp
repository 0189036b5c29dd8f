/*
 * Writes one log report as a single JSON object followed by a newline. RenderJsonReport sets the
 * order of the members and hands most parts to helpers that write to the same ReportWriter, so a
 * helper must write a value after its key and close what it opens, or the parts after it land in
 * the wrong place. Whether the log is REG1TEST or a data file decides which members appear and
 * where some values come from. Texts of the log go through ReportWriter::Text, which converts them
 * to UTF-8, while fixed words go to String directly.
 */
#include "render/json/json_report.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "model/band.h"
#include "model/qso_table.h"
#include "render/json/json_writer.h"
#include "render/text/text_report.h"
#include "zmklog/log_writer.h"

namespace zmk {

namespace {

// These words are values in the output that its readers may match, so they stay the same when an
// enumerator is renamed. The return after the switch serves a value outside the enumerators.
const char* ExchangeModeName(ExchangeMode mode) {
  switch (mode) {
    case ExchangeMode::kNone:
      return "none";
    case ExchangeMode::kBuiltIn:
      return "built_in";
    case ExchangeMode::kNotFound:
      return "not_found";
    case ExchangeMode::kDatabase:
      return "database";
    case ExchangeMode::kUnusable:
      return "unusable";
    case ExchangeMode::kListByFile:
      return "list";
  }
  return "none";
}

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kWritesLog:
      return "writes_log";
    case Outcome::kNoQsos:
      return "no_qsos";
    case Outcome::kNoLayout:
      // Leaves the switch for the final return, so a value outside the enumerators is reported as
      // no_layout too.
      break;
  }
  return "no_layout";
}

// The writer of one report: JSON values, and the texts of the file, which
// are in code page 437.
class ReportWriter : public JsonWriter {
 public:
  // The table is kept by reference and must outlive the writer. `expected` is the size in bytes to
  // prepare for, not a limit on the text.
  ReportWriter(const Cp437Table& cp437, std::size_t expected)
      : JsonWriter(expected), cp437_(cp437) {}

  // A text of the file, in UTF-8.
  void Text(std::string_view bytes) {
    // Utf8Text keeps ASCII as it is; most texts are ASCII.
    bool ascii = true;
    // The cast matters where char is signed: byte 0x82 would be -126 there, less than 0x80, and
    // pass for ASCII.
    for (char c : bytes) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
      String(bytes);
    } else {
      String(Utf8Text(cp437_, bytes));
    }
  }
  // The caller says whether the value is there, because the mark for a missing one differs by
  // field: a negative number for a mode, 0 for a country.
  void IntOrNull(std::int64_t value, bool present) {
    if (present) {
      Int(value);
    } else {
      Null();
    }
  }
  void Lines(const std::vector<LineNumber>& lines) {
    BeginArray();
    for (LineNumber line : lines) Int(line);
    EndArray();
  }

 private:
  const Cp437Table& cp437_;
};

// The own locator as written, and whether zmk took it.
void StationJson(ReportWriter& w, const LogReport& r) {
  const ContestRules& rules = r.rules;
  // An empty OWNWWL means the locator was not taken. The text as written is then shown instead,
  // and locator_taken tells the two cases apart.
  bool taken = !rules.OWNWWL.empty();
  w.Key("station");
  w.BeginObject();
  w.Key("call");
  w.Text(rules.OWNCALL);
  w.Key("locator");
  w.Text(taken ? rules.OWNWWL : r.own_locator_written);
  w.Key("exchange");
  w.Text(rules.OWNOPTIONALEXCHANGE);
  w.Key("locator_taken");
  w.Bool(taken);
  w.EndObject();
}

// Every header line of a REG1TEST log, by its key as spelt.
void HeaderJson(ReportWriter& w, const LogReport& r) {
  w.Key("header");
  w.BeginObject();
  for (const auto& [key, value] : r.header) {
    w.Key(key);
    w.Text(value);
  }
  w.EndObject();
}

void SettingsJson(ReportWriter& w, const ContestRules& rules) {
  w.Key("settings");
  w.BeginObject();
  w.Key("RSTUSED");
  w.Int(rules.RSTUSED);
  w.Key("QSOUSED");
  w.Int(rules.QSOUSED);
  w.Key("WWLUSED");
  w.Int(rules.WWLUSED);
  w.Key("WWLTYPE");
  // A zero character stands for no type and becomes null. Any other is passed with its length of
  // 1, since a lone char has no terminator.
  if (rules.WWLTYPE == '\0') {
    w.Null();
  } else {
    w.String(std::string_view(&rules.WWLTYPE, 1));
  }
  w.Key("OPTIONALEXCHANGETYPE");
  w.Text(rules.OPTIONALEXCHANGETYPE);
  w.Key("INSERTOPTIONALEXCHANGE");
  w.Bool(rules.INSERTOPTIONALEXCHANGE);
  w.Key("MAXQSOPOINTS");
  w.Int(rules.MAXQSOPOINTS);
  w.EndObject();
}

void ExchangeJson(ReportWriter& w, const Cp437Table& cp437, const LogReport& r) {
  w.Key("exchange");
  w.BeginObject();
  w.Key("mode");
  w.String(ExchangeModeName(r.exchange_mode));
  w.Key("database");
  if (r.exchange_database.empty()) {
    w.Null();
  } else {
    w.String(JsonName(r.exchange_database));
  }
  w.Key("values");
  w.Int(r.exchange_values);
  w.Key("text");
  w.String(ExchangeModeText(cp437, r));
  w.EndObject();
}

void BandJson(ReportWriter& w, const LogReport& r) {
  w.Key("band");
  // The band takes one of three forms: null without a letter, an object whose name is null when
  // the letter names no band, or one with a name. Phone and morse are added only to a named band
  // of a log that has a layout.
  if (r.band_letter == '\0') {
    w.Null();
    return;
  }
  std::string name = BandName(r.band_letter);
  w.BeginObject();
  w.Key("letter");
  w.Text(std::string_view(&r.band_letter, 1));
  w.Key("name");
  if (name.empty()) {
    w.Null();
  } else {
    w.String(name);
  }
  if (r.has_layout && !name.empty()) {
    w.Key("phone");
    w.Text(r.band_phone);
    w.Key("morse");
    w.Text(r.band_morse);
  }
  w.EndObject();
}

void TotalsJson(ReportWriter& w, const LogReport& r) {
  const zmk::Totals& t = r.totals;
  w.Key("totals");
  w.BeginObject();
  // The rows are written in this order under these names, and a new count needs only a row here.
  // The pair's type widens the counts to 64 bits.
  const std::pair<const char*, std::int64_t> counts[] = {
      {"lines", t.lines},
      {"contacts", t.contacts},
      {"not_read", t.not_read},
      {"written", t.written},
      {"duplicates", t.duplicates},
      {"status_e", t.status_e},
      {"status_i", t.status_i},
      {"claimed_points", t.claimed_points},
      {"new_squares", t.new_squares},
      {"new_exchanges", t.new_exchanges},
      {"new_countries", t.new_countries},
      {"status_v", t.status_v},
      {"iaru_points", t.iaru_points},
      {"iaru_contacts", t.iaru_contacts}};
  for (const auto& count : counts) {
    w.Key(count.first);
    w.Int(count.second);
  }
  w.Key("best_dx");
  // ShownBestDx gives an index into the contacts, or a negative number when there is none to show,
  // which becomes null.
  if (int best = ShownBestDx(r); best >= 0) {
    const ContactReport& c = r.contacts[best];
    w.BeginObject();
    w.Key("call");
    w.Text(c.call);
    w.Key("locator");
    w.Text(c.locator);
    w.Key("distance");
    w.Int(c.distance_claimed);
    w.Key("line");
    w.Int(c.line);
    w.EndObject();
  } else {
    w.Null();
  }
  w.EndObject();
}

void CountryListJson(ReportWriter& w, const LogReport& r) {
  w.Key("country_list");
  // The key is written before this test, so a report without a country list still has the member,
  // as null.
  if (!r.country_list) {
    w.Null();
    return;
  }
  w.BeginObject();
  w.Key("file");
  w.String(JsonName(r.country_list->file));
  w.Key("entities");
  w.Int(r.country_list->entities);
  w.Key("skipped");
  w.Int(r.country_list->skipped);
  w.EndObject();
}

void DistanceCheckJson(ReportWriter& w, const Cp437Table& cp437, const LogReport& r) {
  w.Key("distance_check");
  w.BeginObject();
  w.Key("checked");
  w.Int(r.distance_checked);
  w.Key("differ");
  w.Int(static_cast<int>(r.distance_differs.size()));
  w.Key("not_run");
  std::string why = DistanceCheckNotRun(cp437, r);
  // An empty reason means that the check ran. The two counts above are written in either case, so
  // it is not_run that tells a check without differences from one that did not take place.
  if (why.empty()) {
    w.Null();
  } else {
    w.String(why);
  }
  w.EndObject();
}

// `numbers` fits lists whose values are decimal numbers held as text: they are written as JSON
// numbers and get a name. std::stoi throws on a text that does not start with a number, so the
// flag must not be set for squares or exchanges.
void ValuesJson(ReportWriter& w, const char* key,
                const std::vector<MultiplierValue>& values, bool numbers) {
  w.Key(key);
  w.BeginArray();
  for (const MultiplierValue& v : values) {
    w.BeginObject();
    w.Key("value");
    if (numbers) {
      w.Int(std::stoi(v.value));
    } else {
      w.Text(v.value);
    }
    w.Key("line");
    // The first line is given on its own besides the full list, so `lines` must not be empty.
    w.Int(v.lines.front());
    w.Key("lines");
    w.Lines(v.lines);
    w.Key("count");
    w.Int(v.count);
    if (numbers) {
      w.Key("name");
      w.Text(v.name);
    }
    w.EndObject();
  }
  w.EndArray();
}

void MapJson(ReportWriter& w, const LogReport& r) {
  // Without a map the key itself is missing, unlike country_list, which is then null.
  if (!r.map) return;
  w.Key("map");
  w.BeginObject();
  w.Key("file");
  w.String(JsonName(r.map->file));
  w.Key("placed");
  w.Int(r.map->placed);
  w.Key("skipped");
  w.Int(r.map->skipped);
  w.EndObject();
}

void FindingsJson(ReportWriter& w, const std::vector<Finding>& findings) {
  w.Key("findings");
  w.BeginArray();
  for (const Finding& f : findings) {
    w.BeginObject();
    w.Key("file");
    w.String(JsonName(f.file));
    w.Key("code");
    w.String(f.code);
    w.Key("text");
    w.String(f.text);
    // A negative count means that the finding has none, and the key is left out; a count of 0 is
    // written.
    if (f.count >= 0) {
      w.Key("count");
      w.Int(f.count);
    }
    w.EndObject();
  }
  w.EndArray();
}

void ReasonsJson(ReportWriter& w, const std::vector<Reason>& reasons) {
  w.Key("reasons");
  w.BeginArray();
  for (const Reason& reason : reasons) {
    w.BeginObject();
    w.Key("code");
    w.String(reason.code);
    w.Key("text");
    w.String(reason.text);
    if (reason.of_line > 0) {
      w.Key("of_line");
      w.Int(reason.of_line);
    }
    // The code decides here, not whether the lists hold anything, so this reason has both keys
    // even when a list is empty. The spelling must match the code given where the reason is made.
    if (reason.code == "exchange_over_limit") {
      w.Key("lines");
      w.Lines(reason.lines);
      w.Key("new_on");
      w.Lines(reason.new_on);
    }
    if (!reason.missing.empty()) {
      w.Key("missing");
      w.String(reason.missing);
    }
    w.EndObject();
  }
  w.EndArray();
}

// The fields that a REG1TEST log holds as logged and a data file as zmk's
// numbers.
void LoggedFieldsJson(ReportWriter& w, bool edi, const ContactReport& c) {
  w.Key("rst_sent");
  w.String(edi ? c.rst_sent_logged : RstText(c.rst_sent));
  w.Key("rst_received");
  w.String(edi ? c.rst_received_logged : RstText(c.rst_received));
  w.Key("serial_sent");
  // A negative serial number means none only in a REG1TEST log. A data file has its contact's
  // index as the number sent, and it is written whatever its value.
  w.IntOrNull(edi ? c.serial_sent_logged : c.index, !edi || c.serial_sent_logged >= 0);
  w.Key("serial_received");
  w.IntOrNull(edi ? c.serial_received_logged : c.serial_received,
              !edi || c.serial_received_logged >= 0);
}

void ContactJson(ReportWriter& w, bool edi, const ContactReport& c) {
  w.BeginObject();
  w.Key("line");
  w.Int(c.line);
  w.Key("index");
  w.Int(c.index);
  w.Key("call");
  w.Text(c.call);
  w.Key("locator");
  w.Text(c.locator);
  w.Key("exchange");
  w.Text(c.exchange);
  w.Key("status");
  // The invalid status is spelt out as a word; any other is written as its single letter.
  w.String(c.status == kInvalidStatus ? std::string_view("invalid")
                                      : std::string_view(&c.status, 1));
  // `written` appears for data files only and points_claimed for REG1TEST logs only, so a reader
  // has to look at format_in before expecting either.
  if (!edi) {
    w.Key("written");
    w.Bool(c.written);
  }
  w.Key("points");
  w.Int(c.points);
  if (edi) {
    w.Key("points_claimed");
    w.IntOrNull(c.points_claimed, c.points_claimed >= 0);
  }
  w.Key("new_square");
  w.Bool(c.new_square);
  w.Key("new_exchange");
  w.Bool(c.new_exchange);
  w.Key("new_country");
  w.Bool(c.new_country);
  w.Key("country");
  // Country 0 means none, so the test is for 0, where the computed distance and the mode test for
  // a negative number.
  w.IntOrNull(c.country, c.country != 0);
  w.Key("distance_claimed");
  w.Int(c.distance_claimed);
  w.Key("distance_computed");
  w.IntOrNull(c.distance_computed, c.distance_computed >= 0);
  // The fields as zmk read them.
  w.Key("date");
  w.Int(c.date);
  w.Key("time");
  w.Int(c.time);
  w.Key("mode");
  w.IntOrNull(c.mode, c.mode >= 0);
  LoggedFieldsJson(w, edi, c);
  w.Key("serial_in_report_sent");
  w.IntOrNull(c.serial_in_report_sent, c.serial_in_report_sent >= 0);
  w.Key("serial_in_report_received");
  w.IntOrNull(c.serial_in_report_received, c.serial_in_report_received >= 0);
  w.Key("qsl");
  // `qsl` is an index into the letters and must lie within them. The blank among them means no
  // mark and becomes null.
  char qsl = kQslLetters[c.qsl];
  if (qsl == ' ') {
    w.Null();
  } else {
    w.String(std::string_view(&qsl, 1));
  }
  w.Key("bearing");
  w.Int(c.bearing);
  w.Key("country_name");
  if (c.country_name.empty()) {
    w.Null();
  } else {
    w.Text(c.country_name);
  }
  ReasonsJson(w, c.reasons);
  w.EndObject();
}

// What the text is likely to take, reserved at once: contacts take some
// 550 bytes each, a multiplier value some 60.
std::size_t ExpectedSize(const LogReport& r) {
  // Rounded up from the sizes above: 100 contacts and 50 values give 4096 + 60000 + 4000 = 68096
  // bytes.
  std::size_t values = r.squares.size() + r.exchanges.size() + r.countries.size();
  return 4096 + 600 * r.contacts.size() + 80 * values;
}

}  // namespace

std::string RenderJsonReport(const Cp437Table& cp437, const LogReport& r) {
  ReportWriter w(cp437, ExpectedSize(r));
  w.BeginObject();
  w.Key("format");
  w.Int(1);
  w.Key("file");
  w.String(JsonName(r.file));
  // Decides the shape of the whole report: a REG1TEST log gets its header lines, a data file its
  // settings, exchange and outcome. ContactJson receives the same flag, so the contacts agree with
  // format_in.
  bool edi = r.format_in == LogFormat::kReg1Test;
  w.Key("format_in");
  w.String(edi ? "reg1test" : "data_file");
  if (edi) HeaderJson(w, r);
  StationJson(w, r);
  if (!edi) {
    SettingsJson(w, r.rules);
    ExchangeJson(w, cp437, r);
  }
  BandJson(w, r);
  if (!edi) {
    w.Key("outcome");
    w.String(OutcomeName(r.outcome));
    w.Key("outcome_text");
    w.String(OutcomeText(r));
  }
  TotalsJson(w, r);
  CountryListJson(w, r);
  DistanceCheckJson(w, cp437, r);
  w.Key("multipliers");
  w.BeginObject();
  ValuesJson(w, "squares", r.squares, false);
  ValuesJson(w, "exchanges", r.exchanges, false);
  // Countries are the one list written with numbers and names; squares and exchanges are texts of
  // the log.
  ValuesJson(w, "countries", r.countries, true);
  w.EndObject();
  MapJson(w, r);
  FindingsJson(w, r.findings);
  w.Key("contacts");
  w.BeginArray();
  for (const ContactReport& c : r.contacts) ContactJson(w, edi, c);
  w.EndArray();
  w.EndObject();
  // Taken once the outermost object is closed. The newline is added to the finished text, outside
  // the JSON value.
  std::string text = w.Finish();
  text += '\n';
  return text;
}

}  // namespace zmk
