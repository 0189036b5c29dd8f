/*
 * Finds, for each contact of a log, why it does not count or was changed, and stores the reasons
 * in its ContactReport. FindReasons builds one ContactExplainer, whose constructor first indexes
 * the duplicate marks and the lines of each exchange entry over the whole log, then explains the
 * contacts one by one. The raw fields are judged again with the reader's limits, because the table
 * holds only the values after cutting or falling back. Beware of two ways of counting: the table,
 * the marks and the exchange entries number contacts from 1, while the raw lines and the reports
 * are vectors from 0.
 */
#include "report/contact_reasons.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/limits.h"
#include "util/text_utils.h"

namespace zmk {

namespace {

bool AllDigits(std::string_view text) {
  // An empty text does not count as digits, so Quoted shows it as a pair of quotes instead of
  // nothing.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A raw text in a reason: plain digits as they are, anything else quoted.
std::string Quoted(const Cp437Table& cp437, std::string_view text) {
  if (AllDigits(text)) return std::string(text);
  return "\"" + ShowText(cp437, text) + "\"";
}

// True when the reader's bounded number of `text` fell back.
bool FellBack(std::string_view text, std::int32_t minimum, std::int32_t maximum) {
  // The fallback lies just below the range, so no valid number can be mistaken for it: with 0 to
  // 2359, "2400" gives -1. The minimum must therefore be above the smallest int32.
  return ParseBoundedLong(text, minimum, maximum, minimum - 1) == minimum - 1;
}

// What an incomplete contact lacks, by Missing: its code and its words.
struct MissingName {
  const char* code;
  const char* text;
};
// NameOf uses the value of Missing as the index, so the rows must stand in the order of its
// enumerators; a new one needs its row at the same place.
constexpr MissingName kMissingNames[] = {
    {"", "complete"},
    {"call", "callsign shorter than 3 characters"},
    {"error_call", "callsign ERROR"},
    {"country", "no country"},
    {"report_sent", "no report sent"},
    {"report_received", "no report received"},
    {"serial", "no serial number received"},
    {"locator", "no valid locator received"},
    {"exchange", "exchange not in the database"},
};

const MissingName& NameOf(Missing missing) {
  return kMissingNames[static_cast<int>(missing)];
}

// What field `number` (3..19) of a contact line holds.
std::string FieldName(int number) {
  // The first entry is field 3, so field 10 is at index 7: "field 10, the locator". An empty
  // entry, as for field 11, gives the bare number.
  static constexpr const char* kNames[] = {"the callsign",
                                           "the mode",
                                           "the report sent",
                                           "the serial number sent",
                                           "the report received",
                                           "the serial number received",
                                           "the exchange",
                                           "the locator",
                                           "",
                                           "the distance",
                                           "the bearing",
                                           "the points",
                                           "",
                                           "",
                                           "",
                                           "the QSL state",
                                           "the status"};
  std::string name = "field " + std::to_string(number);
  // The range is tested first, so the array is not read outside its 17 entries.
  if (number < 3 || number > 19 || *kNames[number - 3] == '\0') return name;
  return name + ", " + kNames[number - 3];
}

// Holds references to the sources and, while one contact is explained, a pointer to its list of
// reasons. The sources must outlive it.
class ContactExplainer {
 public:
  ContactExplainer(const ReasonSources& sources,
                   const std::vector<ContactReport>& contacts)
      : s_(sources), table_(sources.check.table), rules_(sources.check.rules) {
    auto count = contacts.size();
    // One slot more than there are contacts, as their numbers start at 1. Empty slots are -1
    // because 0 is the position of the first mark.
    marks_by_contact_.assign(count + 1, -1);
    for (std::size_t m = 0; m < s_.marks.size(); ++m) {
      marks_by_contact_[s_.marks[m].marked] = static_cast<int>(m);
    }
    // Must come before the first Explain: the reason of one contact can name the lines of others.
    FindFlaggedLines(contacts);
  }

  // Directs Add to this contact's list, then asks for the reasons group by group; the order of the
  // calls is their order in the report. Reasons are appended, so explaining a contact twice would
  // double them.
  void Explain(int i, ContactReport& contact) {
    reasons_ = &contact.reasons;
    const RawContact& raw = s_.raw[i - 1];
    ReadingReasons(i, raw);
    StatusReasons(raw);
    DuplicateReasons(i);
    ExchangeReasons(i, contact);
    CountryReasons(i);
  }

 private:
  void Add(const char* code, std::string text) {
    Reason reason;
    reason.code = code;
    reason.text = std::move(text);
    reasons_->push_back(std::move(reason));
  }

  std::string Quote(std::string_view text) const { return Quoted(s_.cp437, text); }
  LineNumber LineOf(int i) const { return s_.raw[i - 1].line; }

  // A number field that fell back to 0.
  void NumberField(const char* code, const char* name, const std::string& text,
                   std::int32_t maximum, const char* unit) {
    // An empty field gives no reason; only a text that is there but out of range or no number
    // does.
    if (text.empty() || !FellBack(text, 0, maximum)) return;
    Add(code, std::string(name) + " " + Quote(text) + " is not 0 to " +
                  std::to_string(maximum) + unit + ", written as 0");
  }

  void ReadingReasons(int i, const RawContact& raw) {
    if (raw.cut) {
      Add("line_cut", "line longer than " + std::to_string(kDataLineLength) +
                          " characters, the rest was not read");
    }
    if (raw.misplaced) {
      Add("misplaced",
          "the date and the time do not stand in their fixed columns "
          "(yyyymmdd;hhmm;), so the fields were read from the wrong places");
    }
    if (!raw.unended.empty()) {
      Add("unended_field", Quote(raw.unended) +
                               " has no \";\" after it, so it was not read (" +
                               FieldName(raw.unended_field) + ")");
    }
    if (FellBack(raw.date, 19000101, 21991231)) {
      // The written date is taken from the table, since the fallback for a date is not a fixed
      // value as it is for the time.
      Add("date", "date " + Quote(raw.date) + " is not a date, written as " +
                      std::to_string(table_.records[i].QsoDate));
    }
    if (FellBack(raw.time, 0, 2359)) {
      Add("time", "time " + Quote(raw.time) + " is no time, written as 0000");
    }
    // The length is taken from the raw text, as the cut one no longer shows that anything is
    // missing.
    if (raw.call.size() > kCallLength) {
      Add("call_cut", "callsign cut to " + std::to_string(kCallLength) + " characters");
    }
    NumberField("mode", "mode", raw.mode, 9, "");
    NumberField("serial", "serial number received", raw.serial, 9999, "");
    if (raw.exchange.size() > kExchangeLength) {
      Add("exchange_cut",
          "exchange cut to " + std::to_string(kExchangeLength) + " characters");
    }
    if (raw.locator.size() > kLocatorLength) {
      Add("locator_cut",
          "locator cut to " + std::to_string(kLocatorLength) + " characters");
    }
    NumberField("distance", "distance", raw.distance, 20018, " km");
    NumberField("bearing", "bearing", raw.bearing, 360, " degrees");
    PointsReasons(raw);
  }

  // Gives one reason at most: for a text that is no number, for points over the limit, or for
  // points lost through the status, tested in that order.
  void PointsReasons(const RawContact& raw) {
    if (raw.points.empty()) return;
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    // Read with the widest range first, so that a number that is merely above MAXQSOPOINTS can be
    // told from a text that is no number.
    std::int32_t points = ParseBoundedLong(raw.points, 0, kMost, -1);
    if (points < 0) {
      Add("points",
          "points " + Quote(raw.points) + " is not a number of 0 or more, written as 0");
      return;
    }
    // With 10 points, a limit of 5 gives "points_over" and a limit of 0 gives "points_no_limit".
    if (points > rules_.MAXQSOPOINTS) {
      if (rules_.MAXQSOPOINTS == 0) {
        Add("points_no_limit", std::to_string(points) +
                                   " points, written as 0: the data file has no "
                                   "MAXQSOPOINTS line");
      } else {
        Add("points_over", std::to_string(points) + " points above MAXQSOPOINTS " +
                               std::to_string(rules_.MAXQSOPOINTS) + ", written as 0");
      }
      return;
    }
    char first = raw.status.empty() ? '\0' : raw.status[0];
    bool status_says = first == 'E' || first == 'I' || first == 'D';
    if (points > 0 && first != 'V' && !status_says) {
      Add("points_status", "status " + Quote(raw.status) +
                               " does not begin with V, so its " +
                               std::to_string(points) + " points are written as 0");
    }
  }

  void StatusReasons(const RawContact& raw) {
    char first = raw.status.empty() ? '\0' : raw.status[0];
    if (first == 'E') Add("status_e", "status E in the data file");
    if (first == 'I') Add("status_i", "status I in the data file");
    if (first == 'D') Add("status_d", "status D in the data file");
  }

  // Explains the mark on this contact, if it has one. A second reason follows when the contact
  // kept is the later one: if contact 4 lacks a serial number and contact 9 is kept, contact 4
  // gets "duplicate" and then "incomplete" with "serial" as what is missing.
  void DuplicateReasons(int i) {
    int m = marks_by_contact_[i];
    if (m < 0) return;
    const DuplicateMark& mark = s_.marks[m];
    Reason reason;
    reason.of_line = LineOf(mark.kept);
    if (mark.rover) {
      std::string_view locator = table_.details[i].WwlReceived;
      reason.code = "rover_duplicate";
      reason.text =
          "rover worked again from the same locator " +
          (locator.empty() ? std::string("(none)") : ShowText(s_.cp437, locator)) +
          " as line " + std::to_string(reason.of_line);
    } else {
      reason.code = "duplicate";
      reason.text = "duplicate of line " + std::to_string(reason.of_line) +
                    " (same station " + ShowText(s_.cp437, BaseCall(table_, i)) + ")";
    }
    // Pushed as a copy, since its of_line is still needed for the second reason.
    reasons_->push_back(reason);
    // The earlier contact was kept, which needs no further explanation.
    if (mark.kept < i) return;
    Missing missing = FirstMissing(s_.check, i);
    Reason incomplete;
    incomplete.code = "incomplete";
    incomplete.of_line = reason.of_line;
    incomplete.missing = NameOf(missing).code;
    incomplete.text = "the later contact (line " + std::to_string(reason.of_line) +
                      ") kept instead of this earlier one, because this one is "
                      "incomplete (" +
                      NameOf(missing).text + ")";
    reasons_->push_back(std::move(incomplete));
  }

  // The contacts flagged new for each database entry, in log order.
  // For each database entry, the contacts flagged new for it and those the
  // tally counted (of any status, in log order, up to the entry's limit).
  void FindFlaggedLines(const std::vector<ContactReport>& contacts) {
    // Without entries the two lists stay empty; ExchangeReasons has the same test and so does not
    // index them.
    if (s_.lists.ExchangeEntries.empty()) return;
    flagged_lines_.resize(kMaxExchangeValues + 1);
    tally_lines_.resize(kMaxExchangeValues + 1);
    for (const ContactReport& contact : contacts) {
      int k = s_.lists.ExchangeEntries[contact.index];
      // Entry 0 means that the value is not in the database, and neither it nor a negative one has
      // a limit to count towards.
      if (k < 1) continue;
      if (contact.new_exchange) flagged_lines_[k].push_back(contact.line);
      if (static_cast<int>(tally_lines_[k].size()) <
          s_.check.exchange.ExchangeTable[k].limit) {
        tally_lines_[k].push_back(contact.line);
      }
    }
  }

  void ExchangeReasons(int i, const ContactReport& contact) {
    if (s_.lists.ExchangeEntries.empty()) return;
    int k = s_.lists.ExchangeEntries[i];
    std::string value = "exchange \"" + ShowText(s_.cp437, contact.exchange) + "\"";
    if (k == 0) {
      Add("exchange_not_in_database", value + " not in " + s_.database_name);
      return;
    }
    // What remains is a contact of status V with a known value that was not flagged new, which
    // means that the limit was used up before it.
    if (k < 1 || contact.status != 'V' || contact.new_exchange) return;
    Reason reason;
    reason.code = "exchange_over_limit";
    // Copied, not moved: further contacts over the limit of the same entry need the same lists.
    reason.lines = tally_lines_[k];
    reason.new_on = flagged_lines_[k];
    int limit = s_.check.exchange.ExchangeTable[k].limit;
    reason.text = value + " over its limit of " + std::to_string(limit);
    if (!reason.new_on.empty()) reason.text += ": new on " + LineList(reason.new_on);
    if (!reason.lines.empty()) {
      reason.text += " (the tally counts contacts of any status up to the limit: " +
                     LineList(reason.lines) + ")";
    }
    reasons_->push_back(std::move(reason));
  }

  void CountryReasons(int i) {
    // Without a country list there is nothing to look up, and no reason is given. Country 0 means
    // that none was found.
    if (s_.countries == nullptr || table_.records[i].Country != 0) return;
    std::string_view call = table_.records[i].Call;
    Add("no_country", "callsign " + (call.empty() ? "\"\"" : ShowText(s_.cp437, call)) +
                          " has no country in " + ShowName(s_.countries->name));
  }

  const ReasonSources& s_;
  const QsoTable& table_;
  const ContestRules& rules_;
  std::vector<int> marks_by_contact_;            // the mark of each contact, -1: none
  std::vector<std::vector<LineNumber>> flagged_lines_;  // by database entry
  std::vector<std::vector<LineNumber>> tally_lines_;    // by database entry
  std::vector<Reason>* reasons_ = nullptr;       // of the contact explained
};

}  // namespace

std::string LineList(const std::vector<LineNumber>& lines) {
  if (lines.size() == 1) return "line " + std::to_string(lines[0]);
  std::string text = "lines ";
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (n > 0) text += n + 1 == lines.size() ? " and " : ", ";
    text += std::to_string(lines[n]);
  }
  return text;
}

// The reports must already hold their number, line, status, exchange and new flag, since these are
// read here. `count` may not exceed the number of reports or of raw lines.
void FindReasons(const ReasonSources& sources, int count,
                 std::vector<ContactReport>& contacts) {
  ContactExplainer explainer(sources, contacts);
  for (int i = 1; i <= count; ++i) explainer.Explain(i, contacts[i - 1]);
}

}  // namespace zmk
