/*
 * Turns what the reader noted and what the checking decided about each contact into reasons, a
 * stable code with a sentence. FindReasons builds one ContactExplainer, whose constructor first
 * walks the exchange tally of the whole log, and then has it explain contacts 1 to count. The
 * order must be ascending, because the reader's notes are consumed with a cursor that never goes
 * back. Contact i of the tables is contacts[i - 1], and its line, status, exchange and
 * new-exchange flag must be filled in beforehand.
 */
#include "explain/contact_reasons.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "iaru/distance.h"
#include "model/contact_line.h"
#include "model/data_file.h"
#include "model/reading_notes.h"
#include "model/report_and_serial.h"
#include "platform/ascii_case.h"
#include "platform/limits.h"
#include "scoring/multipliers.h"
#include "zmklog/log_writer.h"

namespace zmk {

namespace {

// An empty text does not count as digits, so Quoted shows an empty field as a pair of quotes
// instead of as nothing.
bool AllDigits(std::string_view text) {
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

// What an incomplete contact lacks, by Missing: its code and its words.
struct MissingName {
  const char* code;
  const char* text;
};
// Indexed by the numeric value of Missing, so the rows must stand in the order of its enumerators.
// A new enumerator needs its row at the same place, or NameOf gives the wrong words or reads past
// the end.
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
  // Field 3 is kNames[0] and field 19 is kNames[16]. A number outside that range, or one with an
  // empty entry such as 11 (kNames[8]), gives just "field 11" without words. The range tests must
  // come first, since they guard the index.
  if (number < 3 || number > 19 || *kNames[number - 3] == '\0') return name;
  return name + ", " + kNames[number - 3];
}

// Holds references to the sources and a pointer to the reasons of the contact in hand, so it must
// not outlive either. The per-entry line lists are built once for the whole log; the note cursor
// and the reasons pointer move on with each call of Explain.
class ContactExplainer {
 public:
  ContactExplainer(const ReasonSources& sources,
                   const std::vector<ContactReport>& contacts)
      : s_(sources), table_(sources.check.table), rules_(sources.check.rules) {
    // Needs the complete contact list, because a reason for one contact can name lines that come
    // later in the log.
    FindFlaggedLines(contacts);
  }

  // Appends to the reasons the contact already has. The order of the calls is the order in which
  // the reasons appear in the report: what was read first, then what the checking made of it.
  void Explain(int i, ContactReport& contact) {
    reasons_ = &contact.reasons;
    ReadingReasons(i);
    LocatorReason(i);
    DuplicateReasons(i);
    ExchangeReasons(i, contact);
    CountryReasons(i);
  }

 private:
  // Serves reasons that are a code and a text alone. Those that also point at other lines are
  // built in full by DuplicateReasons and ExchangeReasons.
  void Add(const char* code, std::string text) {
    Reason reason;
    reason.code = code;
    reason.text = std::move(text);
    reasons_->push_back(std::move(reason));
  }

  std::string Quote(std::string_view text) const { return Quoted(s_.cp437, text); }
  LineNumber LineOf(int i) const { return s_.loaded.LineOf(i); }

  // A number field that fell back to 0.
  void NumberField(const char* code, const char* name, const ContactNote& note,
                   const FieldBounds& bounds, const char* unit) {
    // The message quotes the raw field and takes its numbers from the bounds passed in. With
    // bounds of 0 to 9 and a fallback of 0, a mode field of 12 would read "mode 12 is not 0 to 9,
    // written as 0".
    Add(code, std::string(name) + " " + Quote(s_.loaded.TextOf(note)) + " is not " +
                  std::to_string(bounds.minimum) + " to " + std::to_string(bounds.maximum) +
                  unit + ", written as " + std::to_string(bounds.fallback));
  }

  // What the reader noted of contact `i`, in the order it noted it.
  void ReadingReasons(int i) {
    // The notes must be sorted by contact. Notes of earlier contacts are skipped, the run
    // belonging to contact i is explained, and the cursor then rests on the first note of a later
    // contact, so the whole log takes one pass over the notes.
    const std::vector<ContactNote>& notes = s_.loaded.notes;
    while (next_note_ < notes.size() && notes[next_note_].contact < i) ++next_note_;
    for (; next_note_ < notes.size() && notes[next_note_].contact == i; ++next_note_) {
      ReadingReason(i, notes[next_note_]);
    }
  }

  void ReadingReason(int i, const ContactNote& note) {
    switch (note.what) {
      case ReadingNote::kEmptyLine:
        // The date is taken from the stored record, since the line itself holds none.
        Add("empty_line",
            "an empty contact line (blanks and \";\" only): zmk writes it as a contact "
            "with date " + std::to_string(table_.records[i].QsoDate) +
                ", time 0000, no callsign, mode 0");
        break;
      case ReadingNote::kSerialInReport:
        SerialInReport(i, note);
        break;
      case ReadingNote::kLineCut:
        Add("line_cut", "line longer than " + std::to_string(kDataLineLength) +
                            " characters, the rest was not read");
        break;
      case ReadingNote::kMisplaced:
        Add("misplaced",
            "the date and the time do not stand in their fixed columns "
            "(yyyymmdd;hhmm;), so the fields were read from the wrong places");
        break;
      case ReadingNote::kUnended:
        Add("unended_field", Quote(s_.loaded.TextOf(note)) + " has no \";\" after it, so it was not read (" +
                                 FieldName(note.field) + ")");
        break;
      case ReadingNote::kDate:
        // The raw text comes from the note and the replacement from the table, so the sentence
        // shows both what stood in the file and what was stored.
        Add("date", "date " + Quote(s_.loaded.TextOf(note)) + " is not a date, written as " +
                        std::to_string(table_.records[i].QsoDate));
        break;
      case ReadingNote::kTime:
        Add("time", "time " + Quote(s_.loaded.TextOf(note)) + " is no time, written as 0000");
        break;
      case ReadingNote::kCallCut:
        Add("call_cut", "callsign cut to " + std::to_string(kCallLength) + " characters");
        break;
      case ReadingNote::kMode:
        NumberField("mode", "mode", note, kModeBounds, "");
        break;
      case ReadingNote::kSerial:
        NumberField("serial", "serial number received", note, kSerialBounds, "");
        break;
      case ReadingNote::kExchangeCut:
        Add("exchange_cut",
            "exchange cut to " + std::to_string(kExchangeLength) + " characters");
        break;
      case ReadingNote::kLocatorCut:
        Add("locator_cut",
            "locator cut to " + std::to_string(kLocatorLength) + " characters");
        break;
      case ReadingNote::kDistance:
        NumberField("distance", "distance", note, kDistanceBounds, " km");
        break;
      case ReadingNote::kBearing:
        NumberField("bearing", "bearing", note, kBearingBounds, " degrees");
        break;
      default:
        // The notes on points and status are told apart in a second switch; a kind that neither
        // switch names adds no reason.
        PointsAndStatusReason(note);
        break;
    }
  }

  // A report field that also holds the serial number (59001).
  void SerialInReport(int i, const ContactNote& note) {
    bool sent = note.field == kRstSentField;
    std::string_view text = s_.loaded.TextOf(note);
    const QsoRecord& record = table_.records[i];
    // The split is only noted when the serial number's own field is empty.
    ReportAndSerial split = SplitReportAndSerial(text, GetMode(table_.details[i]), {});
    // The report shown is the stored one, while the rest is cut from the raw text after
    // split.report_length characters. For 59001 with a report length of 2, the rest is 001.
    Add("serial_in_report",
        std::string(sent ? "report sent \"" : "report received \"") +
            ShowText(s_.cp437, text) + "\" read as " +
            RstText(sent ? record.RstSent : record.RstReceived) + "; the rest, " +
            ShowText(s_.cp437, text.substr(split.report_length)) +
            ", looks like the serial number");
  }

  // A received locator that is not a Maidenhead locator: what zmk counts
  // it as, and that it gives no distance.
  void LocatorReason(int i) {
    std::string_view locator = table_.details[i].WwlReceived;
    // A missing locator is not reported here, and neither is one that would be valid but for its
    // case.
    if (locator.empty() || IsLocatorInAnyCase(locator)) return;
    // The square is named just when the square pass ran and this contact takes part in it;
    // otherwise the sentence must not claim that the text was counted.
    std::string square = s_.checked.square_pass && CountsForSquare(table_, i)
                             ? "zmk counts it as square \"" +
                                   ShowText(s_.cp437, SquareOf(locator)) + "\""
                             : "it counts as no square";
    Add("not_a_locator", "locator \"" + ShowText(s_.cp437, locator) +
                             "\" is not a Maidenhead locator of 4, 6 or 8 characters: " +
                             square + ", and it has no distance");
  }

  void PointsAndStatusReason(const ContactNote& note) {
    // This is the number kept in the note, not the stored points, which the messages below
    // describe as written as 0.
    std::string points = std::to_string(note.value);
    switch (note.what) {
      case ReadingNote::kPointsNotNumber:
        Add("points",
            "points " + Quote(s_.loaded.TextOf(note)) + " is not a number of 0 or more, written as 0");
        break;
      case ReadingNote::kPointsNoMaximum:
        Add("points_no_limit",
            points + " points, written as 0: the data file has no MAXQSOPOINTS line");
        break;
      case ReadingNote::kPointsOverMaximum:
        Add("points_over", points + " points above MAXQSOPOINTS " +
                               std::to_string(rules_.MAXQSOPOINTS) + ", written as 0");
        break;
      case ReadingNote::kPointsStatus:
        Add("points_status", "status " + Quote(s_.loaded.TextOf(note)) +
                                 " does not begin with V, so its " + points +
                                 " points are written as 0");
        break;
      case ReadingNote::kStatus:
        if (s_.loaded.TextOf(note) == "E") Add("status_e", "status E in the data file");
        if (s_.loaded.TextOf(note) == "I") Add("status_i", "status I in the data file");
        if (s_.loaded.TextOf(note) == "D") Add("status_d", "status D in the data file");
        break;
      default:
        break;
    }
  }

  // A contact that lost to an earlier one gets one reason; a contact that lost to a later one gets
  // a second, saying what it lacked. If contact 5 lost to contact 2, the first reason is enough.
  // If contact 2 lost to contact 5, the reader would expect the earlier one to be kept, so
  // "incomplete" follows.
  void DuplicateReasons(int i) {
    DuplicateMark mark = MarkOf(table_, i);
    if (mark.lost_to == 0) return;
    Reason reason;
    // lost_to is a contact index, with 0 for none; the report speaks in line numbers of the data
    // file, so it is converted here.
    reason.of_line = LineOf(mark.lost_to);
    if (mark.rover) {
      std::string_view locator = table_.details[i].WwlReceived;
      reason.code = "rover_duplicate";
      reason.text =
          "rover worked again from the same locator " +
          (locator.empty() ? std::string("(none)") : ShowText(s_.cp437, locator)) +
          " as line " + std::to_string(reason.of_line);
    } else {
      reason.code = "duplicate";
      std::string_view base = BaseCall(table_, i);
      reason.text = "duplicate of line " + std::to_string(reason.of_line) +
                    (base.empty() ? std::string(" (same empty callsign)")
                                  : " (same station " + ShowText(s_.cp437, base) + ")");
    }
    // Copied, not moved, because the second reason below still reads its line number.
    reasons_->push_back(reason);
    if (mark.lost_to < i) return;
    Reason incomplete;
    incomplete.code = "incomplete";
    incomplete.of_line = reason.of_line;
    incomplete.missing = NameOf(mark.lacked).code;
    incomplete.text = "the later contact (line " + std::to_string(reason.of_line) +
                      ") kept instead of this earlier one, because this one is "
                      "incomplete (" +
                      NameOf(mark.lacked).text + LowerCaseLocator(i, mark.lacked) + ")";
    reasons_->push_back(std::move(incomplete));
  }

  // Why a locator of contact `i` that zmk did not take looks valid.
  std::string LowerCaseLocator(int i, Missing lacked) const {
    std::string_view locator = table_.details[i].WwlReceived;
    // Tries the same text in capitals to find out whether case alone was the obstacle. If JO22AB
    // fits WWLTYPE, then jo22ab gets the extra words; a text that fails in capitals too gets none.
    if (lacked != Missing::kLocator || !IsValidLocator(rules_.WWLTYPE, Capitals(locator))) {
      return {};
    }
    return ": the locator " + ShowText(s_.cp437, locator) +
           " is not in capitals, and zmk takes a locator in capitals only";
  }

  // In database mode, each contact's entry and, for each entry, the
  // contacts flagged new for it and those the tally counted.
  void FindFlaggedLines(const std::vector<ContactReport>& contacts) {
    // Leaving here keeps entries_ empty, which is how ExchangeReasons knows that there is nothing
    // to explain about database entries.
    if (!s_.checked.exchange_pass || s_.check.exchange.ExchangeKind != 0) return;
    // One longer than the contact list because contacts count from 1. The value -1 marks a contact
    // that the walk did not report, as distinct from 0, an exchange that is not in the database.
    entries_.assign(contacts.size() + 1, -1);
    flagged_lines_.resize(kMaxExchangeValues + 1);
    tally_lines_.resize(kMaxExchangeValues + 1);
    ExchangeCounts tally{};
    // Repeats the tally from zero over all contacts to learn which of them used up an entry's
    // limit. Flagged and tallied lines are kept apart, since a contact can be tallied without
    // being flagged new.
    WalkExchangeTally(s_.check, static_cast<int>(contacts.size()), tally,
                      [&](int i, int k, bool tallied) {
                        entries_[i] = k;
                        // Must come before the lists are indexed: they are kept by entries from 1
                        // up, and k can be 0 for an unknown exchange.
                        if (k < 1) return;
                        LineNumber line = contacts[i - 1].line;
                        if (contacts[i - 1].new_exchange) flagged_lines_[k].push_back(line);
                        if (tallied) tally_lines_[k].push_back(line);
                      });
  }

  void ExchangeReasons(int i, const ContactReport& contact) {
    if (entries_.empty()) return;
    int k = entries_[i];
    std::string value = "exchange \"" + ShowText(s_.cp437, contact.exchange) + "\"";
    if (k == 0) {
      Add("exchange_not_in_database", value + " not in " + s_.database_name);
      return;
    }
    // Past this point the exchange is in the database and the contact has status V, yet it was not
    // flagged new. That leaves the limit as the reason.
    if (k < 1 || contact.status != 'V' || contact.new_exchange) return;
    Reason reason;
    reason.code = "exchange_over_limit";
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
    // Without a country list no contact is blamed for having no country. Country number 0 means
    // that none was found.
    if (s_.countries == nullptr || table_.records[i].Country != 0) return;
    std::string_view call = table_.records[i].Call;
    Add("no_country", "callsign " + (call.empty() ? "\"\"" : ShowText(s_.cp437, call)) +
                          " has no country in " + ShowName(s_.countries->name));
  }

  const ReasonSources& s_;
  const QsoTable& table_;
  const ContestRules& rules_;
  std::vector<int> entries_;  // database mode: each contact's entry (LookupExchange)
  std::vector<std::vector<LineNumber>> flagged_lines_;  // by database entry
  std::vector<std::vector<LineNumber>> tally_lines_;    // by database entry
  std::vector<Reason>* reasons_ = nullptr;       // of the contact explained
  std::size_t next_note_ = 0;                    // the first note not yet explained
};

}  // namespace

std::string LineList(const std::vector<LineNumber>& lines) {
  // An empty list would give "lines " with no number, so ExchangeReasons tests for that before it
  // calls.
  if (lines.size() == 1) return "line " + std::to_string(lines[0]);
  std::string text = "lines ";
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // The last number is joined with "and", the ones between with a comma; two numbers therefore
    // get no comma.
    if (n > 0) text += n + 1 == lines.size() ? " and " : ", ";
    text += std::to_string(lines[n]);
  }
  return text;
}

void FindReasons(const ReasonSources& sources, int count,
                 std::vector<ContactReport>& contacts) {
  ContactExplainer explainer(sources, contacts);
  // Ascending order is required by the note cursor, and contacts must hold at least count entries.
  // The vector must not grow during the loop, as the explainer points into its elements.
  for (int i = 1; i <= count; ++i) explainer.Explain(i, contacts[i - 1]);
}

}  // namespace zmk
