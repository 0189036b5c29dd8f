/*
 * Compares what a log's header and records claim with the contacts and totals already in the
 * report, and adds findings where they disagree. CompareClaims builds one ClaimsCheck and runs it;
 * its steps read the report's contacts and totals and write to its findings alone, so their order
 * decides just the order in which the findings appear. Position n means the same record in
 * log.records and report.contacts, so the two must stay in step.
 */
#include "explain/reg1test_claims.h"

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "explain/contact_reasons.h"
#include "iaru/distance.h"
#include "iaru/rules.h"
#include "platform/ascii_case.h"

namespace zmk {

namespace {

// Takes the first part of a header value that may have several; front() needs Subfields to give at
// least one part, even for an empty value.
std::int64_t FirstClaim(std::string_view value) {
  return LeadingClaim(Subfields(value).front());
}

std::string Count(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

class ClaimsCheck {
 public:
  ClaimsCheck(const Cp437Table& shown, const Reg1TestLog& log, bool with_countries,
              LogReport& r)
      : shown_(shown), log_(log), with_countries_(with_countries), r_(r) {}

  void Run() {
    RecordPoints();
    RecordMarks();
    Counts();
    Score();
    BestDx();
    Validate();
  }

 private:
  // Each finding carries r_.file, so the report's file name must be set before the check runs.
  void Add(const char* code, std::string text) {
    r_.findings.push_back({r_.file, code, std::move(text)});
  }
  std::string Show(std::string_view text) const { return ShowText(shown_, text); }
  const Reg1TestRecord& RecordOf(std::size_t n) const { return log_.records[n]; }
  // The field must be exactly the one letter, large or small; anything longer is no mark.
  bool MarkedD(std::size_t n) const {
    std::string_view mark = log_.Field(RecordOf(n), kEdiDuplicate);
    return mark == "D" || mark == "d";
  }
  bool MarkedN(std::size_t n, Reg1TestField field) const {
    std::string_view mark = log_.Field(RecordOf(n), field);
    return mark == "N" || mark == "n";
  }

  bool UsesMark(Reg1TestField field) const {
    for (std::size_t n = 0; n < log_.records.size(); ++n) {
      if (MarkedN(n, field)) return true;
    }
    return false;
  }

  // Each valid record's claimed points (field 11) against the computed ones.
  void RecordPoints() {
    std::vector<LineNumber> differ;
    int off_by_one = 0;
    for (const ContactReport& c : r_.contacts) {
      if (c.status == kInvalidStatus) continue;
      // A negative claim counts as 0 here. With 300 computed, a claim of 300 passes, 301 is
      // counted as rounding and 302 is listed. The distance rule truncates and adds 1, so 299.4 km
      // computes as 300 where a logger that rounds gives 299.
      int diff = std::abs(std::max(0, c.points_claimed) - c.points);
      if (diff > 1) differ.push_back(c.line);
      off_by_one += diff == 1;
    }
    if (!differ.empty()) {
      Add("claim_points", "the claimed points (field 11) differ from the computed ones by "
                          "more than 1 km on " + LineList(differ));
    }
    if (off_by_one > 0) {
      Add("claim_points_rounded",
          Count(off_by_one, "record claims", "records claim") +
              " points 1 km off the computed ones, as loggers that round give them");
    }
  }

  // The N and D marks of each valid record against the computed ones.
  void RecordMarks() {
    struct Mark {
      Reg1TestField field;
      const char* name;
      bool ContactReport::*computed;
      const char* count;  // the header's count of the mark
    };
    const Mark marks[] = {
        {kEdiNewExchange, "new-exchange", &ContactReport::new_exchange, "CExcs"},
        {kEdiNewLocator, "new-square", &ContactReport::new_square, "CWWLs"},
        {kEdiNewDxcc, "new-country", &ContactReport::new_country, "CDXCs"}};
    for (const Mark& mark : marks) {
      // Without a country list no contact is ever marked as a new country, so each N in the log
      // would look wrong.
      if (mark.field == kEdiNewDxcc && !with_countries_) continue;
      // A log that neither marks nor counts a multiplier does not claim it.
      if (!UsesMark(mark.field) && Subfields(log_.Value(mark.count)).front().empty()) continue;
      std::vector<LineNumber> lines;
      for (std::size_t n = 0; n < r_.contacts.size(); ++n) {
        const ContactReport& c = r_.contacts[n];
        if (c.status == kInvalidStatus) continue;
        // This catches both directions: an N on a contact that is not new, and a new one without
        // its N. Duplicates take part too.
        if (MarkedN(n, mark.field) != c.*mark.computed) lines.push_back(c.line);
      }
      if (lines.empty()) continue;
      Add("claim_marks", std::string("the ") + mark.name + " marks (field " +
                             std::to_string(mark.field + 1) +
                             ") differ from the computed ones on " + LineList(lines));
    }
    // Unlike the N marks, D marks have no way out for a log that does not use them: each computed
    // duplicate without a D is listed.
    std::vector<LineNumber> lines;
    for (std::size_t n = 0; n < r_.contacts.size(); ++n) {
      const ContactReport& c = r_.contacts[n];
      if (c.status != kInvalidStatus && MarkedD(n) != (c.status == 'D')) {
        lines.push_back(c.line);
      }
    }
    if (!lines.empty()) {
      Add("claim_marks",
          "the duplicate marks (field 15) differ from the computed duplicates on " +
              LineList(lines));
    }
  }

  // A header count against the log's marks and the checking's.
  void CompareCount(const char* key, std::int64_t marked, const char* marked_as,
                    std::int64_t computed, const char* what) {
    if (!log_.HasKey(key)) return;
    std::int64_t claimed = FirstClaim(log_.Value(key));
    // An empty count claims nothing, nor does one past what is held.
    if (Subfields(log_.Value(key)).front().empty() || claimed == kClaimTooLarge) return;
    // The claim must match both counts. With 100 claimed, 100 marked and 98 computed there is a
    // finding, although the log agrees with itself.
    if (claimed == marked && claimed == computed) return;
    // The code is made from the key in small letters: CQSOs gives claim_cqsos.
    std::string code = std::string("claim_") + key;
    for (char& ch : code) ch = AsciiLower(ch);
    Add(code.c_str(), std::string(key) + " claims " +
                          (claimed < 0 ? "\"" + Show(log_.Value(key)) + "\"" : std::to_string(claimed)) +
                          " " + what + ": " + marked_as + " " + std::to_string(marked) +
                          ", and the checking counts " + std::to_string(computed));
  }

  // Counts the marks as the entrant set them: a record with both N and D counts for nothing, and
  // neither does an invalid one.
  void Counts() {
    std::int64_t not_d = 0, squares = 0, exchanges = 0, countries = 0;
    for (std::size_t n = 0; n < log_.records.size(); ++n) {
      if (!RecordOf(n).valid() || MarkedD(n)) continue;
      ++not_d;
      squares += MarkedN(n, kEdiNewLocator);
      exchanges += MarkedN(n, kEdiNewExchange);
      countries += MarkedN(n, kEdiNewDxcc);
    }
    const Totals& t = r_.totals;
    CompareCount("CQSOs", not_d, "the records not marked D number", t.status_v, "contacts");
    CompareCount("CWWLs", squares, "the records not marked D mark", t.new_squares, "squares");
    CompareCount("CExcs", exchanges, "the records not marked D mark", t.new_exchanges,
                 "exchange values");
    if (with_countries_) {
      CompareCount("CDXCs", countries, "the records not marked D mark", t.new_countries,
                   "countries");
    }
  }

  // CQSOP against the records' points and the computed ones; CToSc against
  // CQSOP times the band multiplier, where the contest's formula is that.
  void Score() {
    std::int64_t claimed_sum = r_.totals.claimed_points;
    // The value serves twice, for the points here and as a factor of the total below, where a
    // negative one counts as 0.
    std::int64_t cqsop = FirstClaim(log_.Value("CQSOP"));
    if (!log_.Value("CQSOP").empty() && cqsop != kClaimTooLarge) {
      std::int64_t claimed = cqsop;
      if (claimed != claimed_sum || claimed != r_.totals.iaru_points) {
        Add("claim_cqsop", "CQSOP claims " + std::to_string(claimed) +
                               " points: the records' points (field 11) sum to " +
                               std::to_string(claimed_sum) + ", and the computed points to " +
                               std::to_string(r_.totals.iaru_points));
      }
    }
    std::string_view total = log_.Value("CToSc");
    if (total.empty() || LeadingClaim(total) == kClaimTooLarge) return;
    // The product below holds only without bonuses and other multipliers, so with them the total
    // is reported as having no known formula rather than compared.
    if (!FormulaIsKnown()) {
      Add("claim_ctosc", "CToSc claims \"" + Show(total) +
                             "\": the contest's formula is not known (a bonus or a "
                             "multiplier other than 1 is claimed)");
      return;
    }
    // The second part of CQSOs is the band multiplier; when it is missing or not above 0, 1 is
    // used. A CQSOP of 12000 with a second part of 2 expects 24000.
    std::vector<std::string_view> qsos = Subfields(log_.Value("CQSOs"));
    std::int64_t multiplier =
        qsos.size() > 1 && LeadingClaim(qsos[1]) > 0 ? LeadingClaim(qsos[1]) : 1;
    std::int64_t expected = 0;
    // The builtin returns true when the product does not fit in 64 bits, where a plain signed
    // multiplication would be undefined; expected is not used in that case.
    if (__builtin_mul_overflow(std::max<std::int64_t>(0, cqsop), multiplier, &expected)) {
      Add("claim_ctosc", "CToSc claims \"" + Show(total) +
                             "\": CQSOP times the band multiplier of CQSOs passes " +
                             std::to_string(std::numeric_limits<std::int64_t>::max()) +
                             ", the largest number held");
    } else if (LeadingClaim(total) != expected) {
      Add("claim_ctosc", "CToSc claims \"" + Show(total) + "\": CQSOP times the band "
                             "multiplier of CQSOs gives " + std::to_string(expected));
    }
  }

  // The second part of each key is a bonus, which must be 0, and the third a multiplier, which
  // must be 1; absent or empty parts pass. Parts of 40, 0 and 1 are fine, while 40, 500 and 1 make
  // the formula unknown.
  bool FormulaIsKnown() const {
    for (const char* key : {"CWWLs", "CExcs", "CDXCs"}) {
      std::vector<std::string_view> parts = Subfields(log_.Value(key));
      if (parts.size() > 1 && !parts[1].empty() && LeadingNumber(parts[1]) != 0) return false;
      if (parts.size() > 2 && !parts[2].empty() && LeadingNumber(parts[2]) != 1) return false;
    }
    for (const char* key : {"CWWLB", "CExcB", "CDXCB"}) {
      std::string_view value = log_.Value(key);
      if (!value.empty() && LeadingNumber(value) != 0) return false;
    }
    return true;
  }

  // CODXC against the record of the largest claimed points and the contact
  // of the largest computed distance.
  void BestDx() {
    if (log_.Value("CODXC").empty()) return;
    int claimed = -1, computed = -1;
    for (std::size_t n = 0; n < r_.contacts.size(); ++n) {
      const ContactReport& c = r_.contacts[n];
      if (c.status == kInvalidStatus) continue;
      // Strictly greater keeps the first of equal claims. Duplicates may win here, but only status
      // V counts for the computed side, so the two can be different contacts.
      if (claimed < 0 || c.points_claimed > r_.contacts[claimed].points_claimed) {
        claimed = static_cast<int>(n);
      }
      if (c.status == 'V' && (computed < 0 || c.points > r_.contacts[computed].points)) {
        computed = static_cast<int>(n);
      }
    }
    std::vector<std::string_view> parts = Subfields(log_.Value("CODXC"));
    std::string call = Capitals(parts[0]);
    // A CODXC with fewer than three parts gives -1 km. The second part is not compared.
    std::int32_t km = parts.size() > 2 ? LeadingNumber(parts[2]) : -1;
    // Calls are compared as stations, so two spellings that IaruStation maps to one agree.
    auto agrees = [&](int n, int points) {
      return n >= 0 && IaruStation(r_.contacts[n].call) == IaruStation(call) && km == points;
    };
    bool by_claim = claimed >= 0 && agrees(claimed, r_.contacts[claimed].points_claimed);
    bool by_check = computed >= 0 && agrees(computed, r_.contacts[computed].points);
    // One match is not enough: the claim must fit both the largest claimed and the largest
    // computed contact.
    if (by_claim && by_check) return;
    std::string text = "CODXC claims \"" + Show(log_.Value("CODXC")) + "\":";
    if (claimed >= 0) {
      const ContactReport& c = r_.contacts[claimed];
      text += " the largest claimed points are " + std::to_string(c.points_claimed) +
              " km, " + Show(c.call) + " (line " + std::to_string(c.line) + ");";
    }
    if (computed >= 0) {
      const ContactReport& c = r_.contacts[computed];
      text += " the largest computed distance is " + std::to_string(c.points) + " km, " +
              Show(c.call) + " (line " + std::to_string(c.line) + ")";
    } else {
      text += " no contact has a computed distance";
    }
    Add("claim_codxc", text);
  }

  // True for a text of ASCII letters, digits and '/' with at least one letter and one digit: A1/P
  // passes, while ABC, A-1 and an empty text do not.
  bool IsCallsign(std::string_view call) const {
    bool letter = false, digit = false;
    for (char c : call) {
      bool l = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      bool d = c >= '0' && c <= '9';
      if (!l && !d && c != '/') return false;
      letter |= l;
      digit |= d;
    }
    return letter && digit;
  }

  void Validate() {
    std::string_view call = log_.Value("PCall");
    if (!IsCallsign(call)) {
      Add("edi_pcall", call.empty() ? std::string("PCall is empty: the log names no station")
                                    : "PCall \"" + Show(call) + "\" is not a callsign");
    }
    std::string_view own = log_.Value("PWWLo");
    if (own.size() != 6 || !IsLocatorInAnyCase(own)) {
      Add("edi_pwwlo", "PWWLo \"" + Show(own) +
                           "\" is not a locator of 6 characters: no contact has points");
    }
    std::vector<LineNumber> locators, outside, modes;
    // Here 0 stands for no bound. A TDate with fewer than two parts, a first date not above 0 or a
    // last one before the first turns the range test off. Both ends belong to the range.
    std::int32_t first = 0, last = 0;
    std::vector<std::string_view> dates = Subfields(log_.Value("TDate"));
    if (dates.size() >= 2) {
      first = LeadingNumber(dates[0]);
      last = LeadingNumber(dates[1]);
    }
    for (const ContactReport& c : r_.contacts) {
      if (c.status == kInvalidStatus) continue;
      if (!c.locator.empty() && !IsLocatorInAnyCase(c.locator)) locators.push_back(c.line);
      if (first > 0 && last >= first && (c.date < first || c.date > last)) {
        outside.push_back(c.line);
      }
      if (c.mode < 0 || c.mode > 9) modes.push_back(c.line);
    }
    if (!locators.empty()) {
      Add("edi_locator", "the received locator is not a locator on " + LineList(locators));
    }
    if (!outside.empty()) {
      Add("edi_date_outside", "the date lies outside TDate \"" + Show(log_.Value("TDate")) +
                                  "\" on " + LineList(outside));
    }
    if (!modes.empty()) {
      Add("edi_mode", "the mode code is not 0 to 9 on " + LineList(modes));
    }
  }

  const Cp437Table& shown_;
  const Reg1TestLog& log_;
  bool with_countries_;
  LogReport& r_;
};

}  // namespace

// Needs the contacts, totals and file name of the report filled in first, as CheckReg1TestLog
// does.
void CompareClaims(const Cp437Table& shown, const Reg1TestLog& log, bool with_countries,
                   LogReport& report) {
  ClaimsCheck(shown, log, with_countries, report).Run();
}

}  // namespace zmk
