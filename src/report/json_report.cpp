/*
 * Writes a LogReport as one line of compact JSON with its keys in a fixed order. RenderJsonReport
 * builds everything but the contacts as one object with the help of the small functions above it,
 * turns that into text, then reopens the text and appends the contacts one by one. Raw texts from
 * the data file pass through Utf8Text and file names through JsonName before they enter an object.
 * Absent values mostly become null, though some optional keys are left out instead.
 */
#include "report/json_report.h"

#include <nlohmann/json.hpp>

#include "report/explain.h"
#include "report/text_report.h"

namespace zmk {

namespace {

using Json = nlohmann::ordered_json;

// These names are output values that readers of the JSON may match on. The switch has no default,
// and the return after it covers a value outside the enum.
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
      break;
  }
  return "no_layout";
}

// Lets the caller decide what counts as absent, since the marker differs: a country of 0 becomes
// null, while a computed distance becomes null when negative and a distance of 0 stays 0.
Json OrNull(int value, bool present) {
  return present ? Json(value) : Json(nullptr);
}

Json SettingsJson(const Cp437Table& cp437, const LogReport& r) {
  const ContestRules& rules = r.rules;
  Json settings = {
      {"RSTUSED", rules.RSTUSED},
      {"QSOUSED", rules.QSOUSED},
      {"WWLUSED", rules.WWLUSED},
      {"WWLTYPE",
       rules.WWLTYPE == '\0' ? Json(nullptr) : Json(std::string(1, rules.WWLTYPE))},
      {"OPTIONALEXCHANGETYPE", Utf8Text(cp437, rules.OPTIONALEXCHANGETYPE)},
      {"INSERTOPTIONALEXCHANGE", rules.INSERTOPTIONALEXCHANGE},
      {"MAXQSOPOINTS", rules.MAXQSOPOINTS},
  };
  return settings;
}

Json ExchangeJson(const Cp437Table& cp437, const LogReport& r) {
  Json exchange = {{"mode", ExchangeModeName(r.exchange_mode)},
                   {"database", r.exchange_database.empty()
                                    ? Json(nullptr)
                                    : Json(JsonName(r.exchange_database))},
                   {"values", r.exchange_values},
                   {"text", ExchangeModeText(cp437, r)}};
  return exchange;
}

Json BandJson(const Cp437Table& cp437, const LogReport& r) {
  // Three cases: no letter gives null for the whole band; a letter that is no band, such as '?',
  // keeps the letter with a null name; a real band also gets its phone and morse codes if there is
  // a layout.
  if (r.band_letter == '\0') return nullptr;
  std::string name = BandName(r.band_letter);
  Json band = {{"letter", Utf8Text(cp437, std::string(1, r.band_letter))},
               {"name", name.empty() ? Json(nullptr) : Json(name)}};
  if (r.has_layout && !name.empty()) {
    band["phone"] = Utf8Text(cp437, r.band_phone);
    band["morse"] = Utf8Text(cp437, r.band_morse);
  }
  return band;
}

Json TotalsJson(const Cp437Table& cp437, const LogReport& r) {
  const Totals& t = r.totals;
  Json totals = {{"lines", t.lines},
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
                 {"status_v", t.status_v}};
  if (t.best_dx >= 0) {
    // best_dx is a 0-based position in r.contacts, so the contact's own data is written out in
    // place of the position.
    const ContactReport& c = r.contacts[t.best_dx];
    totals["best_dx"] = {{"call", Utf8Text(cp437, c.call)},
                         {"locator", Utf8Text(cp437, c.locator)},
                         {"distance", c.distance_claimed},
                         {"line", c.line}};
  } else {
    totals["best_dx"] = nullptr;
  }
  return totals;
}

Json ReasonsJson(const std::vector<Reason>& reasons) {
  // Starts as an explicit array, so that a contact without reasons gives [] and not null.
  Json list = Json::array();
  for (const Reason& reason : reasons) {
    Json item = {{"code", reason.code}, {"text", reason.text}};
    // Line numbers start at 1, so 0 means that the reason points to no other line and the key is
    // left out.
    if (reason.of_line > 0) item["of_line"] = reason.of_line;
    // `lines` and `new_on` belong to this one code; a reader must not expect them with other
    // reasons.
    if (reason.code == "exchange_over_limit") {
      item["lines"] = reason.lines;
      item["new_on"] = reason.new_on;
    }
    if (!reason.missing.empty()) item["missing"] = reason.missing;
    list.push_back(std::move(item));
  }
  return list;
}

// One contact, its keys put in place one after the other (the object's
// keys are known to be distinct).
Json ContactJson(const Cp437Table& cp437, const ContactReport& c) {
  Json item(Json::value_t::object);
  // The object of an ordered_json is a vector of pairs, so emplace_back appends without looking
  // for an equal key. A key added twice here would appear twice in the output.
  auto& keys = item.get_ref<Json::object_t&>();
  // Room for the 15 keys below; adding a key still works, at the cost of a reallocation.
  keys.reserve(15);
  keys.emplace_back("line", c.line);
  keys.emplace_back("index", c.index);
  keys.emplace_back("call", Utf8Text(cp437, c.call));
  keys.emplace_back("locator", Utf8Text(cp437, c.locator));
  keys.emplace_back("exchange", Utf8Text(cp437, c.exchange));
  keys.emplace_back("status", std::string(1, c.status));
  keys.emplace_back("written", c.written);
  keys.emplace_back("points", c.points);
  keys.emplace_back("new_square", c.new_square);
  keys.emplace_back("new_exchange", c.new_exchange);
  keys.emplace_back("new_country", c.new_country);
  keys.emplace_back("country", OrNull(c.country, c.country != 0));
  keys.emplace_back("distance_claimed", c.distance_claimed);
  keys.emplace_back("distance_computed",
                    OrNull(c.distance_computed, c.distance_computed >= 0));
  keys.emplace_back("reasons", ReasonsJson(c.reasons));
  return item;
}

// An indent of -1 gives compact text with no line breaks, which the splicing in RenderJsonReport
// builds on. The replace handler puts U+FFFD where bytes are not valid UTF-8; the default handler
// would throw.
std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Each value must have at least one line, because front() is read unchecked. With `numbers` the
// text must be a decimal number, or std::stoi throws; the countries meet this, as their texts are
// made by std::to_string.
Json ValuesJson(const Cp437Table& cp437, const std::vector<MultiplierValue>& values,
                bool numbers) {
  Json list(Json::value_t::array);
  auto& items = list.get_ref<Json::array_t&>();
  items.reserve(values.size());
  for (const MultiplierValue& v : values) {
    Json item(Json::value_t::object);
    auto& keys = item.get_ref<Json::object_t&>();
    keys.reserve(4);
    keys.emplace_back(
        "value", numbers ? Json(std::stoi(v.value)) : Json(Utf8Text(cp437, v.value)));
    keys.emplace_back("line", v.lines.front());
    keys.emplace_back("lines", v.lines);
    keys.emplace_back("count", v.count);
    items.push_back(std::move(item));
  }
  return list;
}

}  // namespace

std::string RenderJsonReport(const Cp437Table& cp437, const LogReport& r) {
  Json object = {{"format", 1},
                 {"file", JsonName(r.file)},
                 {"station",
                  {{"call", Utf8Text(cp437, r.rules.OWNCALL)},
                   {"locator", Utf8Text(cp437, r.rules.OWNWWL)},
                   {"exchange", Utf8Text(cp437, r.rules.OWNOPTIONALEXCHANGE)}}},
                 {"settings", SettingsJson(cp437, r)},
                 {"exchange", ExchangeJson(cp437, r)},
                 {"band", BandJson(cp437, r)},
                 {"outcome", OutcomeName(r.outcome)},
                 {"outcome_text", OutcomeText(r)},
                 {"totals", TotalsJson(cp437, r)}};
  if (r.country_list) {
    object["country_list"] = {{"file", JsonName(r.country_list->file)},
                              {"entities", r.country_list->entities},
                              {"skipped", r.country_list->skipped}};
  } else {
    object["country_list"] = nullptr;
  }
  // `differ` counts the contacts among `checked` whose two distances are more than 1 apart.
  object["distance_check"] = {{"checked", r.distance_checked},
                              {"differ", static_cast<int>(r.distance_differs.size())}};
  object["multipliers"] = {{"squares", ValuesJson(cp437, r.squares, false)},
                           {"exchanges", ValuesJson(cp437, r.exchanges, false)},
                           {"countries", ValuesJson(cp437, r.countries, true)}};
  // Without a map the key is missing altogether, unlike country_list, which is then null.
  if (r.map) {
    object["map"] = {
        {"file", JsonName(r.map->file)},
        {"placed", r.map->placed},
        {"skipped", r.map->skipped}};
  }
  Json findings = Json::array();
  for (const Finding& f : r.findings) {
    Json finding = {{"file", JsonName(f.file)}, {"code", f.code}, {"text", f.text}};
    // A negative count means that the finding has none; a count of 0 is written.
    if (f.count >= 0) finding["count"] = f.count;
    findings.push_back(std::move(finding));
  }
  object["findings"] = std::move(findings);
  // The contacts come last, each made and written on its own: a log's
  // object is never held whole.
  std::string text = Dump(object);
  // The object has keys by now, so the text ends in "}" and a comma may follow what is left:
  // {"format":1,...} becomes {"format":1,..., and then takes the contacts key. The array and the
  // object are closed by hand after the loop.
  text.pop_back();  // the closing brace
  text += ",\"contacts\":[";
  for (std::size_t n = 0; n < r.contacts.size(); ++n) {
    if (n > 0) text += ',';
    text += Dump(ContactJson(cp437, r.contacts[n]));
  }
  text += "]}\n";
  // Runs last, over the finished text, so that it covers the contacts as well as the head.
  EscapeC1Controls(text);
  return text;
}

}  // namespace zmk
