// The REG1TEST reader: one pass over the lines of the log. Each line is
// taken into the log's text as it stands (a field that is not UTF-8
// converted on its own), its parts found by the section it stands in, and
// what the reader tolerated on the way gathered by line, for the findings
// made at the end.
#include "reg1test/log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <numeric>

#include "model/band.h"
#include "model/report_and_serial.h"
#include "platform/ascii_case.h"
#include "reg1test/band.h"
#include "reg1test/charset.h"
#include "reg1test/lines.h"
#include "reg1test/opening.h"
#include "reg1test/wide_text.h"
#include "text/ascii.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

using ascii::AllDigits;
using ascii::DigitsValue;
using ascii::HasLowerCase;
using ascii::IsBlank;
using ascii::Trim;
using ascii::TrimEnd;

// Where TextSpan's places end.
constexpr std::size_t kMostText = std::numeric_limits<std::uint32_t>::max();
// The lines a finding's text names; it counts the rest.
constexpr std::size_t kNamedLines = 10;

// The header keys, as the format spells them.
constexpr std::string_view kKeys[] = {
    "TName", "TDate", "PCall", "PWWLo", "PExch", "PAdr1", "PAdr2", "PSect", "PBand",
    "PClub", "RName", "RCall", "RAdr1", "RAdr2", "RPoCo", "RCity", "RCoun", "RPhon",
    "RHBBS", "MOpe1", "MOpe2", "STXEq", "SPowe", "SRXEq", "SAnte", "SAntH", "CQSOs",
    "CQSOP", "CWWLs", "CWWLB", "CExcs", "CExcB", "CDXCs", "CDXCB", "CToSc", "CODXC"};

// ---- the words of the findings

// "a", "a and b", "a, b and c"; with `more` not named: "a, b and 3 more".
std::string Listed(const std::vector<std::string>& items, std::size_t more) {
  // The items not named share one last place in the list, so `count` is one more than the items
  // when `more` is above 0 and " and " lands before that place. Items a, b with `more` 3 give a
  // count of 3: n = 1 is joined with ", ", n = 2 with " and ". No items and no `more` give an
  // empty text.
  std::size_t count = items.size() + (more > 0 ? 1 : 0);
  std::string text;
  for (std::size_t n = 0; n < count; ++n) {
    if (n > 0) text += n + 1 == count ? " and " : ", ";
    text += n < items.size() ? items[n] : std::to_string(more) + " more";
  }
  return text;
}

// "line 3", "lines 3 and 9", "lines 3, 5 and 9"; past kNamedLines lines,
// the first of them and how many more.
std::string NamedLines(const std::vector<LineNumber>& lines) {
  // Twelve lines give ten numbers and "and 2 more". The singular follows the full number of lines,
  // not the number named.
  std::vector<std::string> items;
  for (std::size_t n = 0; n < lines.size() && n < kNamedLines; ++n) {
    items.push_back(std::to_string(lines[n]));
  }
  return (lines.size() == 1 ? "line " : "lines ") +
         Listed(items, lines.size() - items.size());
}

std::string Counted(std::int64_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// What the reader tolerates or skips line by line, in the order of the
// findings it makes of them.
enum Quirk : std::uint8_t {
  // The values index both kQuirkWords and Reader::quirks_, so a new quirk needs its words at the
  // same place in the table. kHeaderLine has to stay first: Reader::Finish reports it on its own,
  // and the others from kHeaderLine + 1 on.
  kHeaderLine,
  kDate8Digits,
  kShortRecord,
  kLongRecord,
  kBlankRecord,
  kSectionLine,
  kLowerCase,
  kBlanks,
  kSerialInReport,
  kAfterEnd,
  kNotUtf8,
  // Not a quirk but the size of the two arrays, so it stays last.
  kQuirkCount,
};

// The texts are full sentences but for kNotUtf8, whose words end open: QuirkFindings adds the name
// of the character set.
struct QuirkWords {
  const char* code;
  const char* one;   // the finding of one line; "{}" stands for it
  const char* many;  // of more lines
};

// The entries stand in the order of Quirk. An entry left out would shift those after it to the
// wrong quirk and leave the last one with null pointers. Each text holds one "{}", which Filled
// relies on.
constexpr QuirkWords kQuirkWords[kQuirkCount] = {
    {"edi_header_line", "{} of the header holds no \"=\": the reader ignored it",
     "{} of the header hold no \"=\": the reader ignored them"},
    {"edi_date_8_digits",
     "the date on {} has 8 digits (yyyymmdd), not 6 (yymmdd): the reader read it as "
     "yyyymmdd",
     "the dates on {} have 8 digits (yyyymmdd), not 6 (yymmdd): the reader read them as "
     "yyyymmdd"},
    {"edi_short_record",
     "the record on {} has fewer than 15 fields: the reader took the missing ones as "
     "empty",
     "the records on {} have fewer than 15 fields: the reader took the missing ones as "
     "empty"},
    {"edi_long_record",
     "the record on {} has text after its 15th field: the reader ignored it",
     "the records on {} have text after their 15th field: the reader ignored it"},
    {"edi_blank_record",
     "{} among the records holds nothing but blanks and \";\": the reader skipped it and "
     "does not count it as a record",
     "{} among the records hold nothing but blanks and \";\": the reader skipped them "
     "and "
     "does not count them as records"},
    {"edi_section_line",
     "{} among the records begins with \"[\" and is no record: the reader skipped it",
     "{} among the records begin with \"[\" and are no records: the reader skipped them"},
    {"edi_lower_case",
     "the call or locator on {} has lower-case letters: the reader kept it as logged",
     "the calls or locators on {} have lower-case letters: the reader kept them as "
     "logged"},
    {"edi_trailing_blanks",
     "{} has blanks at the ends of fields: the reader took the fields without them",
     "{} have blanks at the ends of fields: the reader took the fields without them"},
    {"edi_serial_in_report",
     "a report on {} also holds the serial number (as 59001, with the number's own field "
     "empty): the reader took its first 2 digits (3 in mode 2) as the report and the "
     "rest as the number",
     "reports on {} also hold the serial number (as 59001, with the number's own field "
     "empty): the reader took their first 2 digits (3 in mode 2) as the report and the "
     "rest as the number"},
    {"edi_after_end", "{} follows the [END] line: the reader did not read it",
     "{} follow the [END] line: the reader did not read them"},
    {"edi_not_utf8", "{} holds text that is not UTF-8: the reader read its bytes as ",
     "{} hold text that is not UTF-8: the reader read its bytes as "},
};

// `words` with its "{}" replaced by `lines`.
std::string Filled(std::string_view words, const std::string& lines) {
  std::size_t at = words.find("{}");
  return std::string(words.substr(0, at)) + lines + std::string(words.substr(at + 2));
}

// ---- the parts of a log

bool IsKnownKey(std::string_view key) {
  // Case does not matter here, so "pband" is a known key too. HeaderLineOf and RepeatedKeys
  // compare keys in the same way, which keeps the three in agreement on what one key is.
  for (std::string_view known : kKeys) {
    if (SameIgnoringCase(key, known)) return true;
  }
  return false;
}

// Gives the first line with the key, or null when there is none. While the pass still runs a key
// may stand twice, and taking the first agrees with the line DropRepeatedKeys keeps later. The
// pointer goes into log.header, so it must not be held across a change to that vector.
const Reg1TestHeaderLine* HeaderLineOf(const Reg1TestLog& log, std::string_view key) {
  for (const Reg1TestHeaderLine& line : log.header) {
    if (SameIgnoringCase(log.Text(line.key), key)) return &line;
  }
  return nullptr;
}

// Without the closing bracket, as the number stands between. A line that merely begins this way
// starts the records, even when it gives no usable number.
constexpr std::string_view kRecordsMark = "[QSORecords";

enum class Section : std::uint8_t { kNone, kRemarks, kRecords };

// The remarks line must match as a whole, blanks at its end aside, while the records line need
// only begin with its mark. Blanks before the bracket make either one an ordinary line.
Section SectionOf(std::string_view line) {
  if (SameIgnoringCase(TrimEnd(line), "[Remarks]")) return Section::kRemarks;
  if (StartsIgnoringCase(line, kRecordsMark)) return Section::kRecords;
  return Section::kNone;
}

// The N of the line "[QSORecords;N]"; -1 when the line gives none.
std::int64_t DeclaredRecords(std::string_view line) {
  // The line must be one SectionOf took as kRecords: the mark's length is cut off without another
  // check. "[QSORecords;12]" leaves ";12]", and the digits between the ends are "12".
  std::string_view rest = TrimEnd(line).substr(kRecordsMark.size());
  // Three characters are the least that hold ";", one digit and "]", so "[QSORecords;]" gives -1
  // and AllDigits never sees an empty text.
  if (rest.size() < 3 || rest.front() != ';' || rest.back() != ']') return -1;
  std::string_view digits = rest.substr(1, rest.size() - 2);
  if (!AllDigits(digits)) return -1;
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  std::int64_t count = 0;
  // A number too large to hold stays at the largest value instead of overflowing: once `count` is
  // kMost, the test is true for each digit that follows. The bound leaves room for any digit, 9
  // included.
  for (char c : digits) count = count > (kMost - 9) / 10 ? kMost : count * 10 + (c - '0');
  return count;
}

// The fields of a record line, trimmed.
struct RecordFields {
  // Views into the line given to SplitRecord, valid no longer than its bytes. The fields from
  // `count` on stay empty, which is how a short record gets its missing ones.
  std::array<std::string_view, kEdiFieldCount> fields;
  std::size_t count = 0;  // of `fields`
  bool blanks = false;    // a field had blanks at its ends
  bool extra = false;     // text stands after the last field
};

// One pass over the line's bytes: a call for each field would cost more
// than its few bytes do.
RecordFields SplitRecord(std::string_view line) {
  RecordFields split;
  std::size_t start = 0;
  // The loop runs one step past the last byte, so the end of the line closes the last field as a
  // ";" would. "230506; 1400;" gives three fields, "230506", "1400" and an empty one, with
  // `blanks` set by the second.
  for (std::size_t at = 0; at <= line.size(); ++at) {
    if (at < line.size() && line[at] != ';') continue;
    std::size_t first = start;
    std::size_t last = at;
    while (first < last && IsBlank(line[first])) ++first;
    while (last > first && IsBlank(line[last - 1])) --last;
    // Tested against the untrimmed ends, so a field of nothing but blanks counts as well: `first`
    // then moves up to `at` and the field is empty.
    split.blanks |= first != start || last != at;
    if (split.count < kEdiFieldCount) {
      split.fields[split.count++] = line.substr(first, last - first);
    } else {
      // Only text counts as extra. A 15th field closed by ";" with nothing or just blanks behind
      // it leaves `extra` unset.
      split.extra |= last > first;
    }
    start = at + 1;
  }
  return split;
}

// `month` must be 1 to 12, as it indexes the table; IsRealDate checks that before it calls. The
// leap rule makes 2000 and 2024 leap years, but not 1900.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The date yyyymmdd of a date field: yymmdd, in century `century`, or
// yyyymmdd; 0 when it is no real date.
std::int32_t DateOf(std::string_view field, int century) {
  if ((field.size() != 6 && field.size() != 8) || !AllDigits(field)) return 0;
  // Month and day take the last four digits, so the year has two or four. With century 20,
  // "230506" gives 23 + 2000 and the date 20230506, the same as the field "20230506".
  std::size_t year_digits = field.size() - 4;
  int year = DigitsValue(field.substr(0, year_digits));
  if (year_digits == 2) year += century * 100;
  int month = DigitsValue(field.substr(year_digits, 2));
  int day = DigitsValue(field.substr(year_digits + 2));
  // Month and day have two digits each, so a wrong one cannot spill into its neighbour: "230599"
  // becomes 20230599, which IsRealDate refuses for its day 99.
  std::int32_t date = year * 10000 + month * 100 + day;
  return IsRealDate(date) ? date : 0;
}

// The time hhmm of a time field; -1 when it is no time of 0000 to 2359.
std::int16_t TimeOf(std::string_view field) {
  // Four digits are required, so "930" is no time while "0930" is 930. Midnight is 0, which is why
  // -1 and not 0 marks a bad time.
  if (field.size() != 4 || !AllDigits(field)) return -1;
  int time = DigitsValue(field);
  return IsRealTime(time) ? static_cast<std::int16_t>(time) : std::int16_t{-1};
}

// ---- the reader

// Reads the lines of a log one after the other, by the part of the log
// they stand in, and makes the findings once all are read.
class Reader {
 public:
  // The opening, the log and the taker are held by reference and must outlive the reader. The
  // taker has to be one that writes into this same log's text, since the spans it fills are read
  // back through the log.
  Reader(std::string_view bytes, const Reg1TestOpening& opening, Reg1TestLog& log,
         TextTaker& taker)
      : cursor_(bytes), opening_(opening), log_(log), taker_(taker) {}

  // Read comes first, then Finish, once each: Finish works from what the pass left in the log and
  // in the members below, and moves the noted lines out.
  void Read();
  // `marks`: the UTF-8 byte-order marks before the bytes read.
  void Finish(const std::string& charset, std::size_t marks);

 private:
  // The part moves forward only. kLead lasts until the opening, kRemarks may be passed over, and
  // kDone is reached from a file that is no log or from a text over the limit. In kEnd later lines
  // are still noted; in kDone they are just counted.
  enum class Part : std::uint8_t { kLead, kHeader, kRemarks, kRecords, kEnd, kDone };

  void LeadLine();
  void HeaderLine(const FileLine& line);
  void RemarkLine(const FileLine& line);
  void RecordLine(const FileLine& line);
  void StartRecords(std::string_view line);
  void CheckRecord(Reg1TestRecord& record);
  // Makes `spans` from `parts`, one for one. False means the text limit is reached: the caller
  // must store nothing for the line.
  bool Take(const FileLine& line, const std::string_view* parts, TextSpan* spans,
            std::size_t count);
  void Note(Quirk quirk);

  void Add(const char* code, std::string text, std::vector<LineNumber> lines = {});
  void OpeningFindings();
  void DropRepeatedKeys();
  void UnknownKeyFinding();
  void BandFinding();
  void CountFinding();
  void ClaimFindings();
  void PeriodFinding();
  void QuirkFindings(int first, int end, const std::string& charset);

  LineCursor cursor_;
  const Reg1TestOpening& opening_;
  Reg1TestLog& log_;
  TextTaker& taker_;
  Part part_ = Part::kLead;
  LineNumber line_ = 0;          // the line being read
  LineNumber records_ = 0;       // the line [QSORecords;N] stands on; 0: none
  std::string records_text_;     // that line, quoted
  LineNumber stopped_ = 0;       // the line the text would have passed its limit on
  // Stays 20 when TDate is missing or does not begin with two digits; StartRecords sets it
  // otherwise.
  int century_ = 20;             // of the 6-digit dates
  // One list for each quirk, in rising order, as the lines are noted while they are read.
  std::array<std::vector<LineNumber>, kQuirkCount> quirks_;
};

void Reader::Read() {
  FileLine line;
  while (cursor_.Next(line)) {
    // Counted before the line is handled, so the first line is 1 and 0 is free to mean "none" in
    // records_, stopped_ and opening_.line.
    ++line_;
    switch (part_) {
      case Part::kLead:
        LeadLine();
        break;
      case Part::kHeader:
        HeaderLine(line);
        break;
      case Part::kRemarks:
        RemarkLine(line);
        break;
      case Part::kRecords:
        RecordLine(line);
        break;
      case Part::kEnd:
        // Blank lines after the end are harmless and leave no finding.
        if (!Trim(line.bytes).empty()) Note(kAfterEnd);
        break;
      case Part::kDone:
        break;
    }
  }
  // The loop goes on in kDone, so this is the number of lines in the whole file, even when reading
  // stopped early.
  log_.lines = line_;
}

// The lines before the opening are skipped; a file that is no log is
// read no further than its deciding line.
void Reader::LeadLine() {
  // When the file held no deciding line, opening_.line is 0, which no line number equals, and the
  // reader stays in kLead to the end.
  if (line_ != opening_.line) return;
  if (!opening_.is_log) {
    part_ = Part::kDone;
    return;
  }
  part_ = Part::kHeader;
  // The text kept is about as long as the lines still to come, so reserving that much at once
  // spares repeated growth. The limit caps it, as the taker lets no more in.
  log_.text.reserve(std::min(cursor_.Left(), taker_.limit()));
}

void Reader::HeaderLine(const FileLine& line) {
  // Sections are looked for before the "=", since a section line would otherwise be noted as a
  // header line without one.
  Section section = SectionOf(line.bytes);
  if (section == Section::kRemarks) {
    part_ = Part::kRemarks;
    return;
  }
  if (section == Section::kRecords) {
    StartRecords(line.bytes);
    return;
  }
  if (Trim(line.bytes).empty()) return;
  // The first "=" divides the line, so a value may hold more of them: "TName=a=b" gives the key
  // "TName" and the value "a=b". A line "=x" is kept too, with an empty key.
  std::size_t equals = line.bytes.find('=');
  if (equals == std::string_view::npos) {
    Note(kHeaderLine);
    return;
  }
  std::string_view parts[2] = {Trim(line.bytes.substr(0, equals)),
                               Trim(line.bytes.substr(equals + 1))};
  TextSpan spans[2];
  if (Take(line, parts, spans, 2)) log_.header.push_back({spans[0], spans[1], line_});
}

void Reader::RemarkLine(const FileLine& line) {
  // Nothing but the records line ends the remarks. Any other line, blank or in brackets, is kept
  // as a remark.
  if (SectionOf(line.bytes) == Section::kRecords) {
    StartRecords(line.bytes);
    return;
  }
  TextSpan span;
  if (Take(line, &line.bytes, &span, 1)) log_.remarks.push_back(span);
}

void Reader::StartRecords(std::string_view line) {
  part_ = Part::kRecords;
  records_ = line_;
  // Kept as a text of its own because CountFinding quotes the line after the pass, when the cursor
  // has moved on.
  records_text_ = Quoted(TrimEnd(line));
  log_.declared_records = DeclaredRecords(line);
  // The header is complete by now, so TDate can settle the century before the first record's date
  // is read. "19980502;19980503" gives 19, and a record's "980502" then reads as 19980502.
  std::string_view date = log_.Value("TDate");
  if (date.size() >= 2 && AllDigits(date.substr(0, 2))) {
    century_ = DigitsValue(date.substr(0, 2));
  }
  // Room for the records declared, as far as the bytes left can hold them.
  auto room = static_cast<std::int64_t>(cursor_.Left() / 32);
  // The declared number is only a hint and may be far too high: with 1000000 declared and 640
  // bytes left, room is made for 20 records. A number of -1 must not get here, as the cast would
  // turn it into a huge size.
  if (log_.declared_records > 0) {
    log_.records.reserve(static_cast<std::size_t>(std::min(log_.declared_records, room)));
  }
}

void Reader::RecordLine(const FileLine& line) {
  // This test comes first because it also catches the empty line, which has no first byte for the
  // test of "[" below. Such lines count in record_lines but add nothing to records.
  if (line.bytes.find_first_not_of(" \t;") == std::string_view::npos) {
    Note(kBlankRecord);
    ++log_.record_lines;
    return;
  }
  if (line.bytes[0] == '[') {
    // The bracket need not be closed, so "[END" followed by anything ends the records, in either
    // case of letters.
    if (StartsIgnoringCase(line.bytes, "[END")) {
      part_ = Part::kEnd;
    } else {
      Note(kSectionLine);
    }
    return;
  }
  // Counted before Take, so a line that passes the text limit is in record_lines though it never
  // becomes a record.
  ++log_.record_lines;
  RecordFields split = SplitRecord(line.bytes);
  Reg1TestRecord record;
  record.line = line_;
  // The fields are checked below from the log's own text, so they must be taken first. When the
  // limit stops the reader here, the line leaves no record and none of the quirks below.
  if (!Take(line, split.fields.data(), record.fields.data(), split.count)) return;
  if (split.count < kEdiFieldCount) Note(kShortRecord);
  if (split.extra) Note(kLongRecord);
  if (split.blanks) Note(kBlanks);
  CheckRecord(record);
  log_.records.push_back(record);
}

// Reads the fields back through the record's spans, so Take must have filled them. An invalid
// record is marked, not dropped: RecordLine stores it all the same.
void Reader::CheckRecord(Reg1TestRecord& record) {
  auto field = [&](Reg1TestField which) { return log_.Field(record, which); };
  std::string_view date = field(kEdiDate);
  // Noted by the form alone, so "20231399" counts as an 8-digit date and is then invalid as well.
  if (date.size() == 8 && AllDigits(date)) Note(kDate8Digits);
  record.date = DateOf(date, century_);
  record.time = TimeOf(field(kEdiTime));
  // The first fault found is the one kept, in the order date, time, call. A record with a bad date
  // and no call is marked kDate.
  if (record.date == 0) {
    record.invalid = Reg1TestInvalid::kDate;
  } else if (record.time < 0) {
    record.invalid = Reg1TestInvalid::kTime;
  } else if (field(kEdiCall).empty()) {
    record.invalid = Reg1TestInvalid::kCall;
  }
  int mode = LeadingNumber(field(kEdiMode));
  // The length stays above 0 only where the report field also holds the serial number, and
  // ReportOf uses it to cut the field. "59001" with an empty number field in a mode of two-digit
  // reports has length 2.
  record.sent_report_length = static_cast<std::uint8_t>(
      SplitReportAndSerial(field(kEdiSentRst), mode, field(kEdiSentNumber)).report_length);
  record.received_report_length = static_cast<std::uint8_t>(
      SplitReportAndSerial(field(kEdiReceivedRst), mode, field(kEdiReceivedNumber))
          .report_length);
  // One note for the line, even when both reports hold a number.
  if (record.sent_report_length > 0 || record.received_report_length > 0) {
    Note(kSerialInReport);
  }
  if (HasLowerCase(field(kEdiCall)) || HasLowerCase(field(kEdiReceivedLocator))) {
    Note(kLowerCase);
  }
}

bool Reader::Take(const FileLine& line, const std::string_view* parts, TextSpan* spans,
                  std::size_t count) {
  TextTaker::Taken taken = taker_.Take(line, parts, spans, count);
  if (taken == TextTaker::Taken::kOverLimit) {
    // Keeping the line makes Finish report it, and kDone keeps the pass from taking anything more,
    // so the log holds just what came before this line.
    stopped_ = line_;
    part_ = Part::kDone;
    return false;
  }
  // Take is called once at most for a line, so a line with several converted fields is noted once.
  if (taken == TextTaker::Taken::kConverted) Note(kNotUtf8);
  return true;
}

// Each quirk is noted at most once a line.
void Reader::Note(Quirk quirk) {
  quirks_[quirk].push_back(line_);
}

// ---- the findings

void Reader::Finish(const std::string& charset, std::size_t marks) {
  // A file that is no log gets this one finding and nothing else; the checks further down would
  // only complain of a missing band and missing records.
  if (!opening_.is_log) {
    if (opening_.line == 0) {
      Add("edi_not_reg1test",
          "the file holds nothing but mail headers and blank lines: it is no REG1TEST "
          "log, and the reader read nothing from it");
    } else {
      Add("edi_not_reg1test",
          "the first line that is no mail header, line " + std::to_string(opening_.line) +
              ", is " + Quoted(opening_.text) +
              ", not [REG1TEST;1]: the file is no REG1TEST log, and the reader read "
              "nothing from it",
          {opening_.line});
    }
    return;
  }
  if (marks > 1) {
    Add("edi_byte_order_marks",
        "the file begins with " + std::to_string(marks) +
            " UTF-8 byte-order marks, not one: the reader skipped them",
        {1});
  }
  // The findings stand in the log in the order of these calls. DropRepeatedKeys has to come before
  // the checks of keys, band, period and claims, so that they judge only the values kept and a
  // repeated unknown key is not named twice.
  OpeningFindings();
  QuirkFindings(kHeaderLine, kHeaderLine + 1, charset);
  DropRepeatedKeys();
  UnknownKeyFinding();
  BandFinding();
  CountFinding();
  PeriodFinding();
  ClaimFindings();
  // The second and last part of the quirks; the two ranges must not overlap, since QuirkFindings
  // moves the lines away.
  QuirkFindings(kHeaderLine + 1, kQuirkCount, charset);
  if (stopped_ > 0) {
    Add("edi_too_large",
        "the texts of the log would pass " + std::to_string(taker_.limit()) +
            " bytes on line " + std::to_string(stopped_) +
            ": the reader stopped there and read no line from it on",
        {stopped_});
  }
}

void Reader::Add(const char* code, std::string text, std::vector<LineNumber> lines) {
  log_.findings.push_back({code, std::move(text), std::move(lines)});
}

void Reader::OpeningFindings() {
  const LineNumber line = opening_.line;
  std::string opening = std::to_string(line);
  if (line > 1) {
    std::vector<LineNumber> lines(static_cast<std::size_t>(line - 1));
    std::iota(lines.begin(), lines.end(), LineNumber{1});
    Add("edi_lines_before_header",
        (line == 2 ? "line 1 stands" : "lines 1 to " + std::to_string(line - 1) + " stand") +
            std::string(" before [REG1TEST;1] on line ") + opening +
            ": the reader skipped " + (line == 2 ? "it" : "them"),
        std::move(lines));
  }
  // Not exclusive with the version below: an opening may be both misspelt and of another version,
  // and then gets both findings.
  if (opening_.misspelt) {
    Add("edi_regitest",
        "line " + opening + " is " + Quoted(opening_.text) +
            ", with the letter I for the digit 1: the reader read the file as a REG1TEST "
            "log",
        {line});
  }
  if (opening_.other_version) {
    Add("edi_version",
        "line " + opening + " is " + Quoted(opening_.text) +
            ", not of version 1 ([REG1TEST;1]): the reader read the file as a REG1TEST "
            "log of version 1",
        {line});
  }
}

// The lines of a header key given more than once, in file order.
struct RepeatedKey {
  std::string_view key;  // as spelt first
  std::vector<LineNumber> lines;
};

// The keys of `log`'s header given more than once, in the order of their
// first lines; `dropped` marks the header lines after the first of each.
std::vector<RepeatedKey> RepeatedKeys(const Reg1TestLog& log,
                                      std::vector<bool>& dropped) {
  // The views point into the log's text, not into the header lines, so they stay good while
  // DropRepeatedKeys moves those lines about.
  auto key = [&](std::size_t n) { return log.Text(log.header[n].key); };
  std::vector<std::size_t> order(log.header.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorting places in the header, not the lines themselves, brings equal keys together and leaves
  // the header as it is. The sort must be stable: equal keys then stay in file order, and the
  // first of each group is the one to keep.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return LessIgnoringCase(key(a), key(b));
  });
  dropped.assign(log.header.size(), false);
  std::vector<RepeatedKey> repeats;
  for (std::size_t first = 0, end = 0; first < order.size(); first = end) {
    RepeatedKey repeat = {key(order[first]), {log.header[order[first]].line}};
    for (end = first + 1;
         end < order.size() && SameIgnoringCase(repeat.key, key(order[end])); ++end) {
      dropped[order[end]] = true;
      repeat.lines.push_back(log.header[order[end]].line);
    }
    if (repeat.lines.size() > 1) repeats.push_back(std::move(repeat));
  }
  // The groups come out in the order of their keys, so they are put back into file order. No two
  // groups share a first line, so a plain sort is enough.
  std::sort(
      repeats.begin(), repeats.end(),
      [](const RepeatedKey& a, const RepeatedKey& b) { return a.lines[0] < b.lines[0]; });
  return repeats;
}

// Keeps the first line of each key given more than once, with a finding
// that names them.
void Reader::DropRepeatedKeys() {
  std::vector<bool> dropped;
  std::vector<RepeatedKey> repeats = RepeatedKeys(log_, dropped);
  if (repeats.empty()) return;
  std::vector<std::string> named;
  std::vector<LineNumber> lines;
  for (const RepeatedKey& repeat : repeats) {
    // The finding carries the lines of every repeated key, while its text names ten keys at most.
    // They are gathered key by key and so need the sort below.
    lines.insert(lines.end(), repeat.lines.begin(), repeat.lines.end());
    if (named.size() < kNamedLines) {
      named.push_back(Quoted(repeat.key) + " (" + NamedLines(repeat.lines) + ")");
    }
  }
  std::sort(lines.begin(), lines.end());
  std::string text =
      repeats.size() == 1
          ? "the header key " + Quoted(repeats[0].key) + " stands on " +
                NamedLines(repeats[0].lines) + ": the reader kept the value of line " +
                std::to_string(repeats[0].lines[0])
          : "the header keys " + Listed(named, repeats.size() - named.size()) +
                " stand more than once: the reader kept the first value of each";
  Add("edi_key_twice", std::move(text), std::move(lines));
  // Closes the gaps in place and keeps the file order. `kept` never runs ahead of `n`, so no line
  // is overwritten before it has been looked at.
  std::size_t kept = 0;
  for (std::size_t n = 0; n < log_.header.size(); ++n) {
    if (!dropped[n]) log_.header[kept++] = log_.header[n];
  }
  log_.header.resize(kept);
}

void Reader::UnknownKeyFinding() {
  std::vector<std::string> named;
  std::vector<LineNumber> lines;
  for (const Reg1TestHeaderLine& line : log_.header) {
    std::string_view key = log_.Text(line.key);
    if (IsKnownKey(key)) continue;
    // Counted for each unknown key, also past the ones named, so that lines.size() - named.size()
    // is the number left for "and N more".
    lines.push_back(line.line);
    if (named.size() < kNamedLines) {
      named.push_back(Quoted(key) + " (line " + std::to_string(line.line) + ")");
    }
  }
  if (lines.empty()) return;
  std::string text =
      lines.size() == 1
          ? "the header key " + named[0] +
                " is no REG1TEST key: the reader kept it with its value"
          : "the header keys " + Listed(named, lines.size() - named.size()) +
                " are no REG1TEST keys: the reader kept them with their values";
  Add("edi_unknown_key", std::move(text), std::move(lines));
}

void Reader::BandFinding() {
  const Reg1TestHeaderLine* band = HeaderLineOf(log_, "PBand");
  if (band == nullptr) {
    Add("edi_no_band", "the header has no PBand: the log has no band");
    return;
  }
  using How = PBandReading::How;
  // Only the first PBand is left by now. The reading tells how the band was come by, and each way
  // but kAsWritten makes a finding.
  PBandReading reading = ReadPBand(log_.Text(band->value));
  std::string pband = "PBand " + Quoted(log_.Text(band->value)) + " (line " +
                      std::to_string(band->line) + ")";
  std::string named = ", the " + BandName(reading.letter) + " band";
  switch (reading.how) {
    case How::kNoBand:
      Add("edi_band",
          pband + " names no band from 50 MHz to 144 GHz: the log has no band",
          {band->line});
      break;
    case How::kNoUnit:
      Add("edi_band_no_unit",
          pband + " has no unit: the reader read it as " + reading.read_as + named,
          {band->line});
      break;
    case How::kGuessed:
      Add("edi_band_guessed",
          pband + " is no frequency as REG1TEST writes one: the reader guessed " +
              reading.read_as + " (" + reading.guess + ")" + named,
          {band->line});
      break;
    case How::kAsWritten:
      break;
  }
}

void Reader::CountFinding() {
  // records_ is 0 also when reading stopped at the text limit before the records line was reached.
  if (records_ == 0) {
    Add("edi_no_records_section",
        "there is no [QSORecords;N] line: the log has no records");
    return;
  }
  std::string where = records_text_ + " on line " + std::to_string(records_);
  // These are the records stored, so blank lines and bracket lines among them do not count towards
  // the number compared with the declared one.
  auto held = static_cast<std::int64_t>(log_.records.size());
  // A declared 0 is a real number and is compared like any other; only -1 means that none was
  // given.
  if (log_.declared_records < 0) {
    Add("edi_no_record_count",
        where + " gives no number of records: the reader read the records that follow it",
        {records_});
  } else if (log_.declared_records != held) {
    Add("edi_record_count",
        where + " declares " + Counted(log_.declared_records, "record") +
            ", but the log holds " + std::to_string(held) +
            ": the reader read the records it holds",
        {records_});
  }
}

// TDate gives the contest's first and last day, yyyymmdd;yyyymmdd.
void Reader::PeriodFinding() {
  const Reg1TestHeaderLine* line = HeaderLineOf(log_, "TDate");
  if (line == nullptr) return;
  // Days after the second are ignored, and with a single day there is nothing to compare.
  std::vector<std::string_view> days = Subfields(log_.Text(line->value));
  if (days.size() < 2) return;
  std::int32_t first = DateOf(days[0], century_), last = DateOf(days[1], century_);
  // Days written as yyyymmdd compare as plain numbers. A contest of one day, with both the same,
  // is in order; a day that is no real date makes the comparison void.
  if (first == 0 || last == 0 || last >= first) return;
  Add("edi_tdate",
      "TDate " + Quoted(log_.Text(line->value)) + " (line " + std::to_string(line->line) +
          ") ends before it starts: the reader kept it as written",
      {line->line});
}

// A claim past the largest number held counts as not given.
void Reader::ClaimFindings() {
  for (const Reg1TestHeaderLine& line : log_.header) {
    std::string_view key = log_.Text(line.key);
    // Among the known keys those that begin with "C" are the claims, so the first letter picks
    // them out. The test for an empty key guards key[0], as a line "=x" is kept with one.
    if (key.empty() || AsciiLower(key[0]) != 'c' || !IsKnownKey(key)) continue;
    for (std::string_view part : Subfields(log_.Text(line.value))) {
      // kNoClaim passes without a finding: a part that does not begin with a digit is simply no
      // claim.
      if (LeadingClaim(part) != kClaimTooLarge) continue;
      Add("edi_claim_too_large",
          Quoted(key) + " claims " + Quoted(part) + " on line " +
              std::to_string(line.line) + ", past " +
              std::to_string(std::numeric_limits<std::int64_t>::max()) +
              ", the largest number held: the claim counts as not given",
          {line.line});
      // One finding for a header line is enough, even when several of its parts are too large.
      break;
    }
  }
}

// Handles the quirks from `first` up to but not including `end`. The lines are moved into the
// finding, so a quirk may be asked for once only.
void Reader::QuirkFindings(int first, int end, const std::string& charset) {
  for (int quirk = first; quirk < end; ++quirk) {
    std::vector<LineNumber>& lines = quirks_[quirk];
    if (lines.empty()) continue;
    const QuirkWords& words = kQuirkWords[quirk];
    std::string text =
        Filled(lines.size() == 1 ? words.one : words.many, NamedLines(lines));
    // An empty `charset` means that none was chosen, and the text then names Latin-1.
    if (quirk == kNotUtf8)
      text += charset.empty() ? "Latin-1 (ISO 8859-1)" : ShowName(charset);
    Add(words.code, std::move(text), std::move(lines));
  }
}

}  // namespace

std::string_view Reg1TestLog::Value(std::string_view key) const {
  const Reg1TestHeaderLine* line = HeaderLineOf(*this, key);
  // A missing key and a key with an empty value both give an empty view; HasKey tells them apart.
  return line == nullptr ? std::string_view() : Text(line->value);
}

bool Reg1TestLog::HasKey(std::string_view key) const {
  return HeaderLineOf(*this, key) != nullptr;
}

LoggedReport ReportOf(const Reg1TestLog& log, const Reg1TestRecord& record, bool sent) {
  std::string_view report = log.Field(record, sent ? kEdiSentRst : kEdiReceivedRst);
  // A length above 0 means that CheckRecord found the number inside the report field. "59001" with
  // length 2 gives the report "59" and the number 1, from "001"; with length 0 the whole field is
  // the report and the number comes from its own field.
  std::size_t length = sent ? record.sent_report_length : record.received_report_length;
  if (length > 0) return {report.substr(0, length), LeadingNumber(report.substr(length))};
  return {report, LeadingNumber(log.Field(record, sent ? kEdiSentNumber : kEdiReceivedNumber))};
}

std::int32_t LeadingNumber(std::string_view text) {
  // -1 means no number, so 0 stays a value of its own. Blanks or a sign in front also give -1, as
  // only a digit may begin it.
  if (text.empty() || text[0] < '0' || text[0] > '9') return -1;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Held down to the largest 32-bit value after each digit, so the next step cannot overflow the
    // 64-bit one however long the text is. Digits stop at the first other character: "12a" gives
    // 12.
    value = std::min<std::int64_t>(value * 10 + (c - '0'), std::numeric_limits<std::int32_t>::max());
  }
  return static_cast<std::int32_t>(value);
}

std::int64_t LeadingClaim(std::string_view text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return kNoClaim;
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Tests before it multiplies, so the sum cannot overflow. The largest value,
    // 9223372036854775807, just passes, because (kMost - 7) / 10 equals the 922337203685477580
    // held so far; with 8 as the last digit the bound is one lower and the claim is too large.
    if (value > (kMost - (c - '0')) / 10) return kClaimTooLarge;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::vector<std::string_view> Subfields(std::string_view value) {
  std::vector<std::string_view> parts;
  // Has no end test of its own, as the part after the last separator ends it. There is always at
  // least one part: an empty value gives one empty part, and "5,,7" gives "5", an empty one and
  // "7".
  for (std::size_t at = 0;;) {
    std::size_t end = value.find_first_of(";,", at);
    std::string_view part =
        value.substr(at, end == std::string_view::npos ? end : end - at);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    parts.push_back(part);
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

bool IsRealDate(std::int32_t date) {
  int year = date / 10000, month = date / 100 % 100, day = date % 100;
  // The order matters: the month is checked before DaysInMonth uses it as an index. 0, the mark
  // DateOf gives for a bad date, is refused by its year.
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsRealTime(int time) {
  // Hours and minutes are checked apart, so 1260 is refused though it is below 2359.
  return time >= 0 && time / 100 <= 23 && time % 100 <= 59;
}

bool ReadReg1TestLog(std::string_view bytes, const std::string& charset, Reg1TestLog& log,
                     std::string& error) {
  // The highest limit there is, as the places in a TextSpan end there.
  return ReadReg1TestLog(bytes, charset, kMostText, log, error);
}

bool ReadReg1TestLog(std::string_view bytes, const std::string& charset,
                     std::size_t text_limit, Reg1TestLog& log, std::string& error) {
  // Cleared before anything can fail, so nothing of an earlier log is left, not even when the
  // character set cannot be opened.
  log = Reg1TestLog();
  FieldConverter converter;
  // The one way to return false. A file that is no log, or is cut short by the limit, still
  // returns true and says so in its findings.
  if (!converter.Open(charset, error)) return false;
  const Reg1TestOpening opening = FindReg1TestOpening(bytes);
  // Wide text is turned away before the reader is made, since the reader splits lines and fields
  // by single bytes.
  if (opening.wide.unit > 1) {
    std::string in = "the file is in " + WideTextName(opening.wide);
    if (opening.is_log) {
      log.findings.push_back(
          {"edi_wide_text",
           in + ", not in ASCII, UTF-8 or a character set of 8 bits: the "
                "reader read nothing from it. Fix: save it as UTF-8",
           {}});
    } else {
      log.findings.push_back(
          {"edi_not_reg1test",
           in + " and is no REG1TEST log: the reader read nothing from it",
           {}});
    }
    return true;
  }
  // A caller's limit may be lower than the highest one but not raise it, or places in the text
  // would no longer fit a TextSpan.
  TextTaker taker(log.text, std::min(text_limit, kMostText), converter);
  std::size_t marks = ByteOrderMarks(bytes);
  // The byte-order marks are cut off so that they do not become part of the first line. They hold
  // no line break, so the line numbers still agree with those of the opening, which was looked for
  // in all the bytes.
  Reader reader(bytes.substr(marks * kByteOrderMark.size()), opening, log, taker);
  reader.Read();
  reader.Finish(charset, marks);
  return true;
}

}  // namespace zmk
