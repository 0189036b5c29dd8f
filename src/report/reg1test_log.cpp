// The REG1TEST reader: one pass over the lines of the log. Each line is
// taken into the log's text as it stands (a field that is not UTF-8
// converted on its own), its parts found by the section it stands in, and
// what the reader tolerated on the way gathered by line, for the findings
// made at the end. The band letters of PBand's many spellings are here too.
#include "report/reg1test_log.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <numeric>

#include "report/shown_text.h"

namespace zmk {

namespace {

// Where TextSpan's places end.
constexpr std::size_t kMostText = std::numeric_limits<std::uint32_t>::max();
// The lines a finding's text names; it counts the rest.
constexpr std::size_t kNamedLines = 10;
// The bytes of a file's line that a finding quotes.
constexpr std::size_t kQuotedBytes = 60;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The header keys, as the format spells them.
constexpr std::string_view kKeys[] = {
    "TName", "TDate", "PCall", "PWWLo", "PExch", "PAdr1", "PAdr2", "PSect", "PBand",
    "PClub", "RName", "RCall", "RAdr1", "RAdr2", "RPoCo", "RCity", "RCoun", "RPhon",
    "RHBBS", "MOpe1", "MOpe2", "STXEq", "SPowe", "SRXEq", "SAnte", "SAntH", "CQSOs",
    "CQSOP", "CWWLs", "CWWLB", "CExcs", "CExcB", "CDXCs", "CDXCB", "CToSc", "CODXC"};

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t n = 0; n < a.size(); ++n) {
    if (Lower(a[n]) != Lower(b[n])) return false;
  }
  return true;
}

bool StartsIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         SameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The number that the digits `text` write (at most 4 of them).
int DigitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

bool HasLowerCase(std::string_view text) {
  for (char c : text) {
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

// ---- lines and UTF-8

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

bool HasZeroByte(std::uint64_t word) {
  return ((word - kOnes) & ~word & kHighBits) != 0;
}

// A line of the file, without its line end.
struct Line {
  std::string_view bytes;
  bool ascii = true;  // no byte above 127
};

// The lines of a file one after the other, each ended by CR LF, LF or CR
// (or the file's end). Looks at 8 bytes at a time.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}

  bool Next(Line& line) {
    if (at_ >= bytes_.size()) return false;
    std::uint64_t seen = 0;  // every byte looked at, or-ed together
    std::size_t end = at_;
    for (; end + 8 <= bytes_.size(); end += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes_.data() + end, 8);
      if (HasZeroByte(word ^ (kOnes * '\r')) || HasZeroByte(word ^ (kOnes * '\n'))) break;
      seen |= word;
    }
    for (; end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n'; ++end) {
      seen |= static_cast<unsigned char>(bytes_[end]);
    }
    line.bytes = bytes_.substr(at_, end - at_);
    line.ascii = (seen & kHighBits) == 0;
    bool crlf = end + 1 < bytes_.size() && bytes_[end] == '\r' && bytes_[end + 1] == '\n';
    at_ = end + (crlf ? 2 : 1);
    return true;
  }

  std::size_t Left() const { return at_ < bytes_.size() ? bytes_.size() - at_ : 0; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The length of the valid UTF-8 sequence of more than one byte that
// starts at text[at]; 0 when none does (overlong forms, surrogates and
// code points past U+10FFFF are none).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  unsigned char lead = byte(0);
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0 || text.size() - at < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0u) != 0x80u) return 0;
  }
  unsigned char second = byte(1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return length;
}

// Whether `text` is valid UTF-8; ASCII 8 bytes at a time.
bool IsUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.size() - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + at, 8);
      if ((word & kHighBits) == 0) {
        at += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = Utf8SequenceAt(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// `text` cut to at most `size` bytes, not inside a UTF-8 sequence.
std::string_view CutText(std::string_view text, std::size_t size) {
  if (text.size() <= size) return text;
  std::size_t cut = size;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
  return text.substr(0, cut);
}

// `text` quoted for a finding, its control characters escaped.
std::string Quoted(std::string_view text) {
  std::string_view cut = CutText(text, kQuotedBytes);
  return "\"" + ShowName(cut) + (cut.size() < text.size() ? "...\"" : "\"");
}

// ---- texts that are not UTF-8

// Converts the bytes of a field that is not UTF-8 to UTF-8: as Latin-1,
// by hand, or from the character set named, through iconv, which each
// log opens for itself; a byte that names no character there becomes
// U+FFFD.
class FieldConverter {
 public:
  FieldConverter() = default;
  FieldConverter(const FieldConverter&) = delete;
  FieldConverter& operator=(const FieldConverter&) = delete;
  ~FieldConverter() {
    if (open_) iconv_close(iconv_);
  }

  // False, with `error`, when iconv knows no character set `charset`.
  bool Open(const std::string& charset, std::string& error) {
    if (charset.empty()) return true;
    iconv_ = iconv_open("UTF-8", charset.c_str());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's value for a failure
    open_ = iconv_ != reinterpret_cast<iconv_t>(-1);
    if (!open_) error = "iconv knows no character set " + Quoted(charset);
    return open_;
  }

  void Append(std::string_view bytes, std::string& out) {
    if (open_) {
      AppendConverted(bytes, out);
    } else {
      AppendLatin1(bytes, out);
    }
  }

 private:
  static void AppendLatin1(std::string_view bytes, std::string& out) {
    for (char c : bytes) {
      auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        out += c;
      } else {
        out += static_cast<char>(0xC0u | (byte >> 6));
        out += static_cast<char>(0x80u | (byte & 0x3Fu));
      }
    }
  }

  void AppendConverted(std::string_view bytes, std::string& out) {
    iconv(iconv_, nullptr, nullptr, nullptr, nullptr);  // from the initial state
    char* in = const_cast<char*>(bytes.data());         // iconv only reads it
    std::size_t in_left = bytes.size();
    char buffer[256];
    while (in_left > 0) {
      char* at = buffer;
      std::size_t room = sizeof buffer;
      std::size_t done = iconv(iconv_, &in, &in_left, &at, &room);
      out.append(buffer, static_cast<std::size_t>(at - buffer));
      if (done == static_cast<std::size_t>(-1) && (errno != E2BIG || at == buffer)) {
        // A byte that names no character, or a sequence cut short.
        out += "\xEF\xBF\xBD";
        ++in;
        --in_left;
        iconv(iconv_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    char* at = buffer;
    std::size_t room = sizeof buffer;
    iconv(iconv_, nullptr, nullptr, &at, &room);  // back to the initial state
    out.append(buffer, static_cast<std::size_t>(at - buffer));
  }

  iconv_t iconv_ = nullptr;
  bool open_ = false;
};

TextSpan SpanOf(std::size_t at, std::size_t size) {
  return {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)};
}

// Takes lines of the log into its text, with the places of their parts
// (views into the line): a line of valid UTF-8 as it stands, in one
// piece; any other line part by part, each part that is not UTF-8
// converted. The text never grows past its limit.
class TextTaker {
 public:
  enum class Taken : std::uint8_t { kAsWritten, kConverted, kOverLimit };

  TextTaker(std::string& text, std::size_t limit, FieldConverter& converter)
      : text_(text), limit_(limit), converter_(converter) {}

  std::size_t limit() const { return limit_; }

  // Takes the `count` parts of `line`, their places into `spans`;
  // kOverLimit, with nothing taken, when the text would pass its limit.
  Taken Take(const Line& line, const std::string_view* parts, TextSpan* spans,
             std::size_t count) {
    if (line.ascii || IsUtf8(line.bytes))
      return TakeWhole(line.bytes, parts, spans, count);
    return TakeParts(parts, spans, count);
  }

 private:
  Taken TakeWhole(std::string_view line, const std::string_view* parts, TextSpan* spans,
                  std::size_t count) {
    std::size_t start = text_.size();
    if (line.size() > limit_ - start) return Taken::kOverLimit;
    text_.append(line);
    for (std::size_t n = 0; n < count; ++n) {
      auto offset = static_cast<std::size_t>(parts[n].data() - line.data());
      spans[n] = SpanOf(start + offset, parts[n].size());
    }
    return Taken::kAsWritten;
  }

  Taken TakeParts(const std::string_view* parts, TextSpan* spans, std::size_t count) {
    std::size_t start = text_.size();
    Taken taken = Taken::kAsWritten;
    for (std::size_t n = 0; n < count; ++n) {
      std::size_t at = text_.size();
      if (parts[n].size() > limit_ - at) {
        text_.resize(start);
        return Taken::kOverLimit;
      }
      if (IsUtf8(parts[n])) {
        text_.append(parts[n]);
      } else {
        converter_.Append(parts[n], text_);
        taken = Taken::kConverted;
      }
      if (text_.size() > limit_) {
        text_.resize(start);
        return Taken::kOverLimit;
      }
      spans[n] = SpanOf(at, text_.size() - at);
    }
    return taken;
  }

  std::string& text_;
  std::size_t limit_;
  FieldConverter& converter_;
};

// ---- the words of the findings

// "a", "a and b", "a, b and c"; with `more` not named: "a, b and 3 more".
std::string Listed(const std::vector<std::string>& items, std::size_t more) {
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
  kQuirkCount,
};

struct QuirkWords {
  const char* code;
  const char* one;   // the finding of one line; "{}" stands for it
  const char* many;  // of more lines
};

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
  for (std::string_view known : kKeys) {
    if (SameIgnoringCase(key, known)) return true;
  }
  return false;
}

const Reg1TestHeaderLine* HeaderLineOf(const Reg1TestLog& log, std::string_view key) {
  for (const Reg1TestHeaderLine& line : log.header) {
    if (SameIgnoringCase(log.Text(line.key), key)) return &line;
  }
  return nullptr;
}

// Whether `line` opens a REG1TEST log; `misspelt` when it does as
// "[REGITEST;1]".
bool IsOpening(std::string_view line, bool& misspelt) {
  line = TrimEnd(line);
  misspelt = SameIgnoringCase(line, "[REGITEST;1]");
  return misspelt || SameIgnoringCase(line, "[REG1TEST;1]");
}

constexpr std::string_view kRecordsMark = "[QSORecords";

enum class Section : std::uint8_t { kNone, kRemarks, kRecords };

Section SectionOf(std::string_view line) {
  if (SameIgnoringCase(TrimEnd(line), "[Remarks]")) return Section::kRemarks;
  if (StartsIgnoringCase(line, kRecordsMark)) return Section::kRecords;
  return Section::kNone;
}

// The N of the line "[QSORecords;N]"; -1 when the line gives none.
std::int64_t DeclaredRecords(std::string_view line) {
  std::string_view rest = TrimEnd(line).substr(kRecordsMark.size());
  if (rest.size() < 3 || rest.front() != ';' || rest.back() != ']') return -1;
  std::string_view digits = rest.substr(1, rest.size() - 2);
  if (!AllDigits(digits)) return -1;
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  std::int64_t count = 0;
  for (char c : digits) count = count > (kMost - 9) / 10 ? kMost : count * 10 + (c - '0');
  return count;
}

// The fields of a record line, trimmed.
struct RecordFields {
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
  for (std::size_t at = 0; at <= line.size(); ++at) {
    if (at < line.size() && line[at] != ';') continue;
    std::size_t first = start;
    std::size_t last = at;
    while (first < last && IsBlank(line[first])) ++first;
    while (last > first && IsBlank(line[last - 1])) --last;
    split.blanks |= first != start || last != at;
    if (split.count < kEdiFieldCount) {
      split.fields[split.count++] = line.substr(first, last - first);
    } else {
      split.extra |= last > first;
    }
    start = at + 1;
  }
  return split;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The date yyyymmdd of a date field: yymmdd, in century `century`, or
// yyyymmdd; 0 when it is no real date.
std::int32_t DateOf(std::string_view field, int century) {
  if ((field.size() != 6 && field.size() != 8) || !AllDigits(field)) return 0;
  std::size_t year_digits = field.size() - 4;
  int year = DigitsValue(field.substr(0, year_digits));
  if (year_digits == 2) year += century * 100;
  int month = DigitsValue(field.substr(year_digits, 2));
  int day = DigitsValue(field.substr(year_digits + 2));
  std::int32_t date = year * 10000 + month * 100 + day;
  return IsRealDate(date) ? date : 0;
}

// The time hhmm of a time field; -1 when it is no time of 0000 to 2359.
std::int16_t TimeOf(std::string_view field) {
  if (field.size() != 4 || !AllDigits(field)) return -1;
  int time = DigitsValue(field);
  return IsRealTime(time) ? static_cast<std::int16_t>(time) : std::int16_t{-1};
}

// The length of the report in report field `report` when it also holds
// the serial number, its own field `number` being empty: 3 digits in mode
// 2, else 2, and at least two digits of number after them; else 0.
std::uint8_t ReportLength(std::string_view report, std::string_view number,
                          std::string_view mode) {
  if (!number.empty() || !AllDigits(report)) return 0;
  std::size_t length = mode == "2" ? 3 : 2;
  return report.size() >= length + 2 ? static_cast<std::uint8_t>(length) : 0;
}

// ---- the reader

// Reads the lines of a log one after the other, by the part of the log
// they stand in, and makes the findings once all are read.
class Reader {
 public:
  Reader(std::string_view bytes, Reg1TestLog& log, TextTaker& taker)
      : cursor_(bytes), log_(log), taker_(taker) {}

  void Read();
  void Finish(const std::string& charset);

 private:
  enum class Part : std::uint8_t { kLead, kHeader, kRemarks, kRecords, kEnd, kDone };

  void LeadLine(const Line& line);
  void HeaderLine(const Line& line);
  void RemarkLine(const Line& line);
  void RecordLine(const Line& line);
  void StartRecords(std::string_view line);
  void CheckRecord(Reg1TestRecord& record);
  bool Take(const Line& line, const std::string_view* parts, TextSpan* spans,
            std::size_t count);
  void Note(Quirk quirk);

  void Add(const char* code, std::string text, std::vector<LineNumber> lines = {});
  void OpeningFindings();
  void DropRepeatedKeys();
  void UnknownKeyFinding();
  void BandFinding();
  void CountFinding();
  void QuirkFindings(int first, int end, const std::string& charset);

  LineCursor cursor_;
  Reg1TestLog& log_;
  TextTaker& taker_;
  Part part_ = Part::kLead;
  LineNumber line_ = 0;          // the line being read
  LineNumber opening_ = 0;       // the line [REG1TEST;1] stands on; 0: none
  std::string misspelt_;         // that line, quoted, when it is [REGITEST;1]
  LineNumber first_mark_ = 0;    // in a file that is no log: its first line of "["
  std::string first_mark_text_;  // that line, quoted
  LineNumber records_ = 0;       // the line [QSORecords;N] stands on; 0: none
  std::string records_text_;     // that line, quoted
  LineNumber stopped_ = 0;       // the line the text would have passed its limit on
  int century_ = 20;             // of the 6-digit dates
  std::array<std::vector<LineNumber>, kQuirkCount> quirks_;
};

void Reader::Read() {
  Line line;
  while (cursor_.Next(line)) {
    ++line_;
    switch (part_) {
      case Part::kLead:
        LeadLine(line);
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
        if (!Trim(line.bytes).empty()) Note(kAfterEnd);
        break;
      case Part::kDone:
        break;
    }
  }
  log_.lines = line_;
}

void Reader::LeadLine(const Line& line) {
  if (line.bytes.empty() || line.bytes[0] != '[') return;
  bool misspelt = false;
  if (!IsOpening(line.bytes, misspelt)) {
    first_mark_ = line_;
    first_mark_text_ = Quoted(TrimEnd(line.bytes));
    part_ = Part::kDone;
    return;
  }
  opening_ = line_;
  if (misspelt) misspelt_ = Quoted(TrimEnd(line.bytes));
  part_ = Part::kHeader;
  log_.text.reserve(std::min(cursor_.Left(), taker_.limit()));
}

void Reader::HeaderLine(const Line& line) {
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

void Reader::RemarkLine(const Line& line) {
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
  records_text_ = Quoted(TrimEnd(line));
  log_.declared_records = DeclaredRecords(line);
  std::string_view date = log_.Value("TDate");
  if (date.size() >= 2 && AllDigits(date.substr(0, 2))) {
    century_ = DigitsValue(date.substr(0, 2));
  }
  // Room for the records declared, as far as the bytes left can hold them.
  auto room = static_cast<std::int64_t>(cursor_.Left() / 32);
  if (log_.declared_records > 0) {
    log_.records.reserve(static_cast<std::size_t>(std::min(log_.declared_records, room)));
  }
}

void Reader::RecordLine(const Line& line) {
  if (line.bytes.find_first_not_of(" \t;") == std::string_view::npos) {
    Note(kBlankRecord);
    return;
  }
  if (line.bytes[0] == '[') {
    if (StartsIgnoringCase(line.bytes, "[END")) {
      part_ = Part::kEnd;
    } else {
      Note(kSectionLine);
    }
    return;
  }
  RecordFields split = SplitRecord(line.bytes);
  Reg1TestRecord record;
  record.line = line_;
  if (!Take(line, split.fields.data(), record.fields.data(), split.count)) return;
  if (split.count < kEdiFieldCount) Note(kShortRecord);
  if (split.extra) Note(kLongRecord);
  if (split.blanks) Note(kBlanks);
  CheckRecord(record);
  log_.records.push_back(record);
}

void Reader::CheckRecord(Reg1TestRecord& record) {
  auto field = [&](Reg1TestField which) { return log_.Field(record, which); };
  std::string_view date = field(kEdiDate);
  if (date.size() == 8 && AllDigits(date)) Note(kDate8Digits);
  record.date = DateOf(date, century_);
  record.time = TimeOf(field(kEdiTime));
  if (record.date == 0) {
    record.invalid = Reg1TestInvalid::kDate;
  } else if (record.time < 0) {
    record.invalid = Reg1TestInvalid::kTime;
  } else if (field(kEdiCall).empty()) {
    record.invalid = Reg1TestInvalid::kCall;
  }
  std::string_view mode = field(kEdiMode);
  record.sent_report_length =
      ReportLength(field(kEdiSentRst), field(kEdiSentNumber), mode);
  record.received_report_length =
      ReportLength(field(kEdiReceivedRst), field(kEdiReceivedNumber), mode);
  if (record.sent_report_length > 0 || record.received_report_length > 0) {
    Note(kSerialInReport);
  }
  if (HasLowerCase(field(kEdiCall)) || HasLowerCase(field(kEdiReceivedLocator))) {
    Note(kLowerCase);
  }
}

bool Reader::Take(const Line& line, const std::string_view* parts, TextSpan* spans,
                  std::size_t count) {
  TextTaker::Taken taken = taker_.Take(line, parts, spans, count);
  if (taken == TextTaker::Taken::kOverLimit) {
    stopped_ = line_;
    part_ = Part::kDone;
    return false;
  }
  if (taken == TextTaker::Taken::kConverted) Note(kNotUtf8);
  return true;
}

// Each quirk is noted at most once a line.
void Reader::Note(Quirk quirk) {
  quirks_[quirk].push_back(line_);
}

// ---- the findings

void Reader::Finish(const std::string& charset) {
  if (opening_ == 0) {
    if (first_mark_ == 0) {
      Add("edi_not_reg1test",
          "the file holds no line that begins with \"[\": it is no REG1TEST log, and the "
          "reader read nothing from it");
    } else {
      Add("edi_not_reg1test",
          "the first line that begins with \"[\", line " + std::to_string(first_mark_) +
              ", is " + first_mark_text_ +
              ", not [REG1TEST;1]: the file is no REG1TEST log, and the reader read "
              "nothing from it",
          {first_mark_});
    }
    return;
  }
  OpeningFindings();
  QuirkFindings(kHeaderLine, kHeaderLine + 1, charset);
  DropRepeatedKeys();
  UnknownKeyFinding();
  BandFinding();
  CountFinding();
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
  std::string opening = std::to_string(opening_);
  if (opening_ > 1) {
    std::vector<LineNumber> lines(static_cast<std::size_t>(opening_ - 1));
    std::iota(lines.begin(), lines.end(), LineNumber{1});
    Add("edi_lines_before_header",
        (opening_ == 2 ? "line 1 stands"
                       : "lines 1 to " + std::to_string(opening_ - 1) + " stand") +
            std::string(" before [REG1TEST;1] on line ") + opening +
            ": the reader skipped " + (opening_ == 2 ? "it" : "them"),
        std::move(lines));
  }
  if (!misspelt_.empty()) {
    Add("edi_regitest",
        "line " + opening + " is " + misspelt_ +
            ", with the letter I for the digit 1: the reader read the file as a REG1TEST "
            "log",
        {opening_});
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
  auto key = [&](std::size_t n) { return log.Text(log.header[n].key); };
  std::vector<std::size_t> order(log.header.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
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
  } else if (BandLetterOfPBand(log_.Text(band->value)) == '\0') {
    Add("edi_band",
        "PBand " + Quoted(log_.Text(band->value)) + " (line " +
            std::to_string(band->line) +
            ") names no band from 50 MHz to 144 GHz: the log has no band",
        {band->line});
  }
}

void Reader::CountFinding() {
  if (records_ == 0) {
    Add("edi_no_records_section",
        "there is no [QSORecords;N] line: the log has no records");
    return;
  }
  std::string where = records_text_ + " on line " + std::to_string(records_);
  auto held = static_cast<std::int64_t>(log_.records.size());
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

void Reader::QuirkFindings(int first, int end, const std::string& charset) {
  for (int quirk = first; quirk < end; ++quirk) {
    std::vector<LineNumber>& lines = quirks_[quirk];
    if (lines.empty()) continue;
    const QuirkWords& words = kQuirkWords[quirk];
    std::string text =
        Filled(lines.size() == 1 ? words.one : words.many, NamedLines(lines));
    if (quirk == kNotUtf8)
      text += charset.empty() ? "Latin-1 (ISO 8859-1)" : ShowName(charset);
    Add(words.code, std::move(text), std::move(lines));
  }
}

// ---- bands

struct BandRange {
  std::int64_t low_mhz;
  std::int64_t high_mhz;
  char letter;
};

constexpr BandRange kBandRanges[] = {
    {50, 54, 'A'},         {70, 71, 'B'},       {144, 148, 'C'},
    {219, 225, 'D'},       {420, 450, 'E'},     {902, 928, 'F'},
    {1240, 1320, 'G'},     {2300, 2450, 'H'},   {3300, 3500, 'I'},
    {5650, 5850, 'J'},     {10000, 10500, 'K'}, {24000, 24250, 'L'},
    {47000, 47200, 'M'},   {75500, 81000, 'N'}, {119980, 123000, 'O'},
    {134000, 149000, 'P'},
};

// The bands by the wavelengths their names give ("2m", "70cm").
struct BandWavelength {
  std::int64_t micrometres;
  char letter;
};

constexpr BandWavelength kBandWavelengths[] = {
    {6000000, 'A'}, {4000000, 'B'}, {2000000, 'C'}, {1250000, 'D'},
    {700000, 'E'},  {330000, 'F'},  {230000, 'G'},  {130000, 'H'},
    {90000, 'I'},   {60000, 'J'},   {30000, 'K'},   {12000, 'L'},
    {6000, 'M'},    {4000, 'N'},    {2500, 'O'},    {2000, 'P'},
};

char LetterOfFrequency(std::int64_t hertz) {
  for (const BandRange& band : kBandRanges) {
    if (hertz >= band.low_mhz * 1000000 && hertz <= band.high_mhz * 1000000) {
      return band.letter;
    }
  }
  return '\0';
}

char LetterOfWavelength(std::int64_t micrometres) {
  for (const BandWavelength& band : kBandWavelengths) {
    if (micrometres == band.micrometres) return band.letter;
  }
  return '\0';
}

// Takes the decimal number that starts `text` ("." or "," before its
// fraction) off it, in millionths; false when no digit starts it or it
// reaches a thousand million.
bool TakeDecimal(std::string_view& text, std::int64_t& millionths) {
  auto digit = [&](std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
  };
  std::size_t at = 0;
  std::int64_t whole = 0;
  for (; digit(at); ++at) {
    whole = whole * 10 + (text[at] - '0');
    if (whole >= 1000000000) return false;
  }
  if (at == 0) return false;
  std::int64_t fraction = 0;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    std::int64_t scale = 1000000;
    for (++at; digit(at); ++at) {
      scale /= 10;
      fraction += (text[at] - '0') * scale;  // digits past the sixth add 0
    }
  }
  millionths = whole * 1000000 + fraction;
  text.remove_prefix(at);
  return true;
}

}  // namespace

char BandLetterOfPBand(std::string_view pband) {
  std::string_view text = Trim(pband);
  std::int64_t value = 0;  // in millionths of the unit
  if (!TakeDecimal(text, value)) return '\0';
  std::string_view unit = Trim(text);
  if (unit.empty()) unit = value < 30000000 ? "GHz" : "MHz";
  if (SameIgnoringCase(unit, "GHz")) return LetterOfFrequency(value * 1000);
  if (SameIgnoringCase(unit, "MHz")) return LetterOfFrequency(value);
  if (SameIgnoringCase(unit, "kHz")) return LetterOfFrequency(value / 1000);
  if (SameIgnoringCase(unit, "m")) return LetterOfWavelength(value);
  if (SameIgnoringCase(unit, "cm")) return LetterOfWavelength(value / 100);
  if (SameIgnoringCase(unit, "mm")) return LetterOfWavelength(value / 1000);
  return '\0';
}

std::string_view Reg1TestLog::Value(std::string_view key) const {
  const Reg1TestHeaderLine* line = HeaderLineOf(*this, key);
  return line == nullptr ? std::string_view() : Text(line->value);
}

bool Reg1TestLog::HasKey(std::string_view key) const {
  return HeaderLineOf(*this, key) != nullptr;
}

namespace {

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  return bytes;
}

}  // namespace

bool IsRealDate(std::int32_t date) {
  int year = date / 10000, month = date / 100 % 100, day = date % 100;
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsRealTime(int time) {
  return time >= 0 && time / 100 <= 23 && time % 100 <= 59;
}

bool IsReg1TestLog(std::string_view bytes) {
  LineCursor cursor(WithoutByteOrderMark(bytes));
  Line line;
  while (cursor.Next(line)) {
    if (line.bytes.empty() || line.bytes[0] != '[') continue;
    bool misspelt = false;
    return IsOpening(line.bytes, misspelt);
  }
  return false;
}

bool ReadReg1TestLog(std::string_view bytes, const std::string& charset, Reg1TestLog& log,
                     std::string& error) {
  return ReadReg1TestLog(bytes, charset, kMostText, log, error);
}

bool ReadReg1TestLog(std::string_view bytes, const std::string& charset,
                     std::size_t text_limit, Reg1TestLog& log, std::string& error) {
  log = Reg1TestLog();
  FieldConverter converter;
  if (!converter.Open(charset, error)) return false;
  TextTaker taker(log.text, std::min(text_limit, kMostText), converter);
  Reader reader(WithoutByteOrderMark(bytes), log, taker);
  reader.Read();
  reader.Finish(charset);
  return true;
}

}  // namespace zmk
