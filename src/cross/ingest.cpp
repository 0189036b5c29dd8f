/*
 * Turns a log read from a REG1TEST file or a loaded data file into a CrossLog, the common form
 * that the cross-check compares. Both ways set the own station first, then make of each contact a
 * CrossLine with its packed station, serials and mode, its texts being added to the log. A contact
 * that takes no part is kept as a line with the reason in `invalid`. `lines` and `claimed_points`
 * grow together, so one index serves both.
 */
#include "cross/ingest.h"

#include <algorithm>

#include "explain/reg1test_check.h"
#include "iaru/distance.h"
#include "iaru/rules.h"
#include "model/band.h"
#include "platform/ascii_case.h"
#include "reg1test/band.h"
#include "text/ascii.h"
#include "zmklog/log_writer.h"

namespace zmk {

namespace {

using ascii::TrimSpaces;

// The own station's fields, from its call, locator and exchange.
void SetOwnStation(std::string_view call, std::string_view locator, std::string_view exchange,
                   CrossLog& log) {
  log.call = std::string(TrimSpaces(call));
  // Made from the trimmed call just stored, by the same IaruStation and PackStation as the
  // stations in the lines, so that a line naming this log compares equal to it.
  log.station = PackStation(IaruStation(log.call));
  log.locator = Capitals(TrimSpaces(locator).substr(0, 6));
  log.exchange = Capitals(TrimSpaces(exchange));
}

// Why a data file's contact takes no part, the first that applies: its
// status, a date or time that fell back, no call.
CrossInvalid DataFileInvalid(char status, CrossInvalid fell_back, std::string_view call) {
  // Both 'V' and 'D' take part; a 'D' is only marked as a duplicate by the caller. A contact with
  // another status and a bad date reports kStatus.
  if (status != 'V' && status != 'D') return CrossInvalid::kStatus;
  if (fell_back != CrossInvalid::kValid) return fell_back;
  return call.empty() ? CrossInvalid::kCall : CrossInvalid::kValid;
}

CrossInvalid InvalidOf(Reg1TestInvalid invalid) {
  // There is no default, so a compiler can warn of an enumerator not handled here; such a value
  // would come out as kValid.
  switch (invalid) {
    case Reg1TestInvalid::kDate:
      return CrossInvalid::kDate;
    case Reg1TestInvalid::kTime:
      return CrossInvalid::kTime;
    case Reg1TestInvalid::kCall:
      return CrossInvalid::kCall;
    case Reg1TestInvalid::kValid:
      break;
  }
  return CrossInvalid::kValid;
}

CrossLine LineOfRecord(const Reg1TestLog& edi, const Reg1TestRecord& record, CrossLog& log) {
  CrossLine line;
  line.line = HeldLineNumber(record.line);
  line.invalid = InvalidOf(record.invalid);
  std::string_view call = edi.Field(record, kEdiCall);
  line.station = PackStation(IaruStation(call));
  // valid() depends on `invalid`, which is therefore set first. An invalid line keeps the default
  // minute, as its date or time may not be usable.
  if (line.valid()) line.minute = MinuteOf(record.date, record.time);
  LoggedReport sent = ReportOf(edi, record, true);
  LoggedReport received = ReportOf(edi, record, false);
  line.sent = sent.serial;
  line.received = received.serial;
  std::int32_t mode = LeadingNumber(edi.Field(record, kEdiMode));
  // A mode is kept only from 0 to 9, so it fits the narrow type; 12, for example, becomes -1.
  line.mode = static_cast<std::int8_t>(mode >= 0 && mode <= 9 ? mode : -1);
  std::string_view duplicate = edi.Field(record, kEdiDuplicate);
  line.marked_d = duplicate == "D" || duplicate == "d";
  log.AddTexts(line, call, edi.Field(record, kEdiReceivedLocator),
               TrimSpaces(edi.Field(record, kEdiReceivedExchange)), sent.rst, received.rst);
  return line;
}

}  // namespace

std::string BaseName(const std::string& file) {
  // Only '/' separates: "logs/a.edi" gives "a.edi", and a name without one is returned whole.
  std::size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

CrossLog CrossLogOfReg1Test(const Reg1TestLog& edi, const std::string& file) {
  CrossLog log;
  log.file = file;
  log.base_name = BaseName(file);
  log.name = log.base_name;
  SetOwnStation(edi.Value("PCall"), edi.Value("PWWLo"), edi.Value("PExch"), log);
  log.section = std::string(edi.Value("PSect"));
  log.contest = std::string(edi.Value("TName"));
  log.band = std::string(edi.Value("PBand"));
  log.band_letter = BandLetterOfPBand(log.band);
  std::vector<std::string_view> qsos = Subfields(edi.Value("CQSOs"));
  log.claimed_contacts = std::max(kNoClaim, LeadingClaim(qsos[0]));
  if (qsos.size() > 1) log.claimed_multiplier = std::max(kNoClaim, LeadingClaim(qsos[1]));
  log.total_score = std::string(edi.Value("CToSc"));
  log.declared_records = edi.declared_records;
  log.record_lines = edi.record_lines;
  // A negative declared count means there is none to compare with. With 120 declared and 100
  // record lines the log is cut short; with more lines than declared it is not.
  log.cut_short = edi.declared_records >= 0 && edi.record_lines < edi.declared_records;
  std::int32_t first = LeadingNumber(edi.Value("TDate"));
  if (IsRealDate(first)) log.first_date = first;
  std::int64_t claimed_points = 0;
  log.lines.reserve(edi.records.size());
  log.claimed_points.reserve(edi.records.size());
  for (const Reg1TestRecord& record : edi.records) {
    log.lines.push_back(LineOfRecord(edi, record, log));
    log.claimed_points.push_back(
        std::max(0, LeadingNumber(edi.Field(record, kEdiPoints))));
    // Sums every record, also invalid ones, with negative points already raised to 0; the sum
    // serves only when the header claims no score.
    claimed_points += log.claimed_points.back();
  }
  log.texts.shrink_to_fit();  // held as long as the contest: no room to spare
  if (log.cut_short) {
    // Only a log cut short gets its last minute from its lines, the latest valid one in whatever
    // order they stand.
    for (const CrossLine& line : log.lines) {
      if (line.valid()) log.last_minute = std::max(log.last_minute, line.minute);
    }
  }
  std::int64_t score = LeadingClaim(Subfields(edi.Value("CQSOP"))[0]);
  // A claimed score of 0 is a claim and stays; only a negative result falls back to the sum.
  log.claimed_score = score >= 0 ? score : claimed_points;
  return log;
}

CrossLog CrossLogOfDataFile(const LoadedLog& loaded, const std::string& file) {
  CrossLog log;
  log.file = file;
  log.base_name = BaseName(file);
  log.name = log.base_name;
  log.data_file = true;
  SetOwnStation(loaded.rules.OWNCALL, loaded.rules.OWNWWL, loaded.rules.OWNOPTIONALEXCHANGE,
                log);
  log.contest = loaded.file.comment;
  log.band_letter = loaded.band_letter;
  log.band = BandName(loaded.band_letter);
  // Why a contact takes no part: its date or time fell back.
  std::vector<CrossInvalid> fell_back(loaded.count + 1u, CrossInvalid::kValid);
  for (const ContactNote& note : loaded.notes) {
    CrossInvalid& why = fell_back[note.contact];
    // The first reason found for a contact stays: a time note followed by a date note leaves
    // kTime. Notes of other kinds leave it valid, so a later one can still set it.
    if (why != CrossInvalid::kValid) continue;
    if (note.what == ReadingNote::kDate || note.what == ReadingNote::kEmptyLine) {
      why = CrossInvalid::kDate;
    } else if (note.what == ReadingNote::kTime) {
      why = CrossInvalid::kTime;
    }
  }
  const QsoTable& table = loaded.table;
  std::int64_t contacts = 0;
  log.lines.reserve(loaded.count);
  log.claimed_points.reserve(loaded.count);
  for (int i = 1; i <= loaded.count; ++i) {
    const QsoRecord& record = table.records[i];
    const QsoDetail& detail = table.details[i];
    char status = GetStatus(table, i);
    CrossLine line;
    line.line = HeldLineNumber(loaded.LineOf(i));
    std::string_view call = record.Call;
    line.invalid = DataFileInvalid(status, fell_back[i], call);
    line.marked_d = status == 'D';
    line.station = PackStation(IaruStation(call));
    if (line.valid()) line.minute = MinuteOf(record.QsoDate, record.QsoTime);
    // The contact's number, counted from 1, is its sent serial; a received serial of 0 means none.
    line.sent = i;
    line.received = detail.QsoNoReceived == 0 ? kNoSerial : detail.QsoNoReceived;
    line.mode = static_cast<std::int8_t>(GetMode(table, i));
    log.AddTexts(line, call, detail.WwlReceived, TrimSpaces(detail.OptExchangeReceived),
                 RstText(record.RstSent), RstText(record.RstReceived));
    log.lines.push_back(line);
    // A 'D' contact takes part but claims 0 points: 'V' with 300, 'D' with 300 and 'V' with 150
    // make two claimed contacts and add 450 to the score.
    log.claimed_points.push_back(status == 'V' ? detail.QsoPoints : 0);
    if (status == 'V') {
      ++contacts;
      log.claimed_score += detail.QsoPoints;
    }
  }
  log.claimed_contacts = contacts;
  log.texts.shrink_to_fit();
  return log;
}

}  // namespace zmk
