// A REG1TEST log, the IARU Region 1 exchange format that entrants send, as
// read: its header lines, its remarks and its records, every field as the
// entrant logged it (in UTF-8), and what the reader tolerated or could not
// read on the way, as findings. The texts stand once in `text`; the
// header values, remarks and fields are places in it. Reading is
// ReadReg1TestLog; the log holds only what its own records need.
#ifndef ZMK_REG1TEST_LOG_H_
#define ZMK_REG1TEST_LOG_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/loaded_log.h"
#include "reg1test/lines.h"

namespace zmk {

// The fields of a record, in their order.
enum Reg1TestField : std::uint8_t {
  kEdiDate,  // yymmdd (yyyymmdd tolerated)
  kEdiTime,  // hhmm
  kEdiCall,
  kEdiMode,  // the mode code, 0..9
  kEdiSentRst,
  kEdiSentNumber,
  kEdiReceivedRst,
  kEdiReceivedNumber,
  kEdiReceivedExchange,
  kEdiReceivedLocator,
  kEdiPoints,       // the claimed points
  kEdiNewExchange,  // "N"
  kEdiNewLocator,   // "N"
  kEdiNewDxcc,      // "N"
  kEdiDuplicate,    // "D"
  kEdiFieldCount,
};

// Why a record is invalid: it takes no part in duplicates, marks or
// points.
enum class Reg1TestInvalid : std::uint8_t {
  kValid,
  kDate,  // the date field is not a real date
  kTime,  // the time field is not a time of 0000 to 2359
  kCall,  // the call field is empty
};

struct Reg1TestRecord {
  LineNumber line = 0;  // its line in the file, from 1
  // Each field as logged, trimmed of blanks at its ends; a field the record
  // lacks (fewer than 15) is empty.
  std::array<TextSpan, kEdiFieldCount> fields;
  std::int32_t date = 0;  // yyyymmdd; 0: the field is not a date
  std::int16_t time = -1;  // hhmm, 0..2359; -1: the field is not a time
  // A report field that also holds the serial number (59001, with the
  // number's own field empty; SplitReportAndSerial): the length of the
  // report in it, else 0.
  std::uint8_t sent_report_length = 0;
  std::uint8_t received_report_length = 0;
  // The first reason the record is invalid, in the order of its fields.
  Reg1TestInvalid invalid = Reg1TestInvalid::kValid;
  bool valid() const { return invalid == Reg1TestInvalid::kValid; }
};

// What the reader tolerated or met, by a stable code, with the lines it
// stands on (none for a finding about the whole file).
struct Reg1TestFinding {
  std::string code;
  std::string text;  // in plain words, UTF-8
  std::vector<LineNumber> lines;
};

struct Reg1TestHeaderLine {
  TextSpan key;    // as spelt
  TextSpan value;  // trimmed
  LineNumber line = 0;
};

struct Reg1TestLog {
  std::string text;  // the texts of the log, in UTF-8
  std::vector<Reg1TestHeaderLine> header;  // in file order; a key given twice: its first
  std::vector<TextSpan> remarks;           // the lines of [Remarks]
  std::vector<Reg1TestRecord> records;     // in file order
  std::int64_t declared_records = -1;      // the N of [QSORecords;N]; -1: none
  // The lines of the records' section before its end: the records, those
  // the reader skipped as blank among them.
  std::int64_t record_lines = 0;
  LineNumber lines = 0;                    // lines of the file
  std::vector<Reg1TestFinding> findings;

  std::string_view Text(TextSpan span) const { return {text.data() + span.at, span.size}; }
  std::string_view Field(const Reg1TestRecord& record, Reg1TestField field) const {
    return Text(record.fields[field]);
  }
  // The value of header key `key` (any case); empty when the log has none.
  std::string_view Value(std::string_view key) const;
  bool HasKey(std::string_view key) const;
};

// Reads the REG1TEST log `bytes` into `log`. A field that is not valid
// UTF-8 is read as Latin-1, or as the character set `charset` names (an
// iconv name) when it is not empty. False, with `error`, only when
// `charset` names no character set iconv knows; any bytes give a log.
bool ReadReg1TestLog(std::string_view bytes, const std::string& charset, Reg1TestLog& log,
                     std::string& error);

// The same with `text` held to at most `text_limit` bytes (and never past
// 4 GiB, where the places of a TextSpan end): at the first line whose
// texts would pass it, the reader stops, with the finding edi_too_large.
bool ReadReg1TestLog(std::string_view bytes, const std::string& charset,
                     std::size_t text_limit, Reg1TestLog& log, std::string& error);

// A record's report and serial number, sent or received, as logged: a
// report field that also holds the number (see Reg1TestRecord) gives both;
// the serial number is -1 when no digit begins it.
struct LoggedReport {
  std::string_view rst;
  std::int32_t serial = -1;
};
LoggedReport ReportOf(const Reg1TestLog& log, const Reg1TestRecord& record, bool sent);

// The integer that `text` begins with, -1 when it begins with no digit.
std::int32_t LeadingNumber(std::string_view text);

// The claim that `text`, a subfield of a claim's header value (CQSOs,
// CQSOP, CToSc, ...), begins with: its leading digits, held in 64 bits;
// kNoClaim when no digit begins it, kClaimTooLarge when they pass the
// largest number held (the reader's finding edi_claim_too_large names it).
// Either is a claim not given.
inline constexpr std::int64_t kNoClaim = -1;
inline constexpr std::int64_t kClaimTooLarge = -2;
std::int64_t LeadingClaim(std::string_view text);

// The subfields of a header value, split at ";" or ",", without the blanks
// around them.
std::vector<std::string_view> Subfields(std::string_view value);

// Whether `date` (yyyymmdd) is a day of the calendar, and `time` (hhmm) a
// time of 0000 to 2359: what a record needs to be valid.
bool IsRealDate(std::int32_t date);
bool IsRealTime(int time);

}  // namespace zmk

#endif  // ZMK_REG1TEST_LOG_H_
