// Fuzz target: arbitrary bytes as a REG1TEST log, read by ReadReg1TestLog
// with Latin-1 and with CP1251 for the text that is not UTF-8. Checks that
// every place lies in the log's text and the text is UTF-8, that lines
// only grow, that each record's date, time and reason agree, that the
// header holds each key once, that the findings name lines of the file;
// and that the log read with its text held to half its size is the same
// log up to the line where the reader stopped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "fuzz_common.h"
#include "reg1test/band.h"
#include "reg1test/log.h"
#include "reg1test/opening.h"

namespace {

using zmk::LineNumber;
using zmk::Reg1TestLog;
using zmk::Reg1TestRecord;

// Whether `text` is UTF-8, by decoding each code point.
bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    auto lead = static_cast<unsigned char>(text[at]);
    int more = lead < 0x80         ? 0
               : (lead >> 5) == 6  ? 1
               : (lead >> 4) == 14 ? 2
               : (lead >> 3) == 30 ? 3
                                   : -1;
    if (more < 0 || text.size() - at <= static_cast<std::size_t>(more)) return false;
    std::uint32_t code = more == 0 ? lead : lead & (0x3Fu >> more);
    for (int k = 1; k <= more; ++k) {
      auto next = static_cast<unsigned char>(text[at + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    at += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

bool Inside(const Reg1TestLog& log, zmk::TextSpan span) {
  return std::size_t{span.at} + span.size <= log.text.size();
}

bool HasFinding(const Reg1TestLog& log, std::string_view code) {
  for (const zmk::Reg1TestFinding& finding : log.findings) {
    if (finding.code == code) return true;
  }
  return false;
}

void CheckRecord(const Reg1TestLog& log, const Reg1TestRecord& record) {
  for (zmk::TextSpan span : record.fields) ZMK_FUZZ_CHECK(Inside(log, span));
  std::int32_t month = record.date / 100 % 100;
  std::int32_t day = record.date % 100;
  ZMK_FUZZ_CHECK(record.date == 0 ||
                 (month >= 1 && month <= 12 && day >= 1 && day <= 31));
  ZMK_FUZZ_CHECK(record.time == -1 ||
                 (record.time >= 0 && record.time <= 2359 && record.time % 100 < 60));
  zmk::Reg1TestInvalid reason = record.date == 0  ? zmk::Reg1TestInvalid::kDate
                                : record.time < 0 ? zmk::Reg1TestInvalid::kTime
                                : log.Field(record, zmk::kEdiCall).empty()
                                    ? zmk::Reg1TestInvalid::kCall
                                    : zmk::Reg1TestInvalid::kValid;
  ZMK_FUZZ_CHECK(record.invalid == reason);
  for (auto [length, report, number] :
       {std::make_tuple(record.sent_report_length, zmk::kEdiSentRst, zmk::kEdiSentNumber),
        std::make_tuple(record.received_report_length, zmk::kEdiReceivedRst,
                        zmk::kEdiReceivedNumber)}) {
    ZMK_FUZZ_CHECK(length == 0 || length == 2 || length == 3);
    ZMK_FUZZ_CHECK(length == 0 || (log.Field(record, number).empty() &&
                                   log.Field(record, report).size() >= length + 2u));
  }
}

void CheckLog(std::string_view bytes, const Reg1TestLog& log) {
  ZMK_FUZZ_CHECK(IsUtf8(log.text));
  ZMK_FUZZ_CHECK(log.declared_records >= -1);
  ZMK_FUZZ_CHECK(zmk::IsReg1TestLog(bytes) == !HasFinding(log, "edi_not_reg1test"));
  LineNumber last = 0;
  for (std::size_t n = 0; n < log.header.size(); ++n) {
    const zmk::Reg1TestHeaderLine& line = log.header[n];
    ZMK_FUZZ_CHECK(Inside(log, line.key) && Inside(log, line.value));
    ZMK_FUZZ_CHECK(line.line > last);
    last = line.line;
    // Each key once: the first line of a key is the one Value finds.
    ZMK_FUZZ_CHECK(log.Value(log.Text(line.key)).data() == log.Text(line.value).data());
  }
  for (zmk::TextSpan span : log.remarks) ZMK_FUZZ_CHECK(Inside(log, span));
  for (const Reg1TestRecord& record : log.records) {
    ZMK_FUZZ_CHECK(record.line > last && record.line <= log.lines);
    last = record.line;
    CheckRecord(log, record);
  }
  char band = zmk::BandLetterOfPBand(log.Value("PBand"));
  ZMK_FUZZ_CHECK(band == '\0' || (band >= 'A' && band <= 'P'));
  for (const zmk::Reg1TestFinding& finding : log.findings) {
    ZMK_FUZZ_CHECK(finding.code.rfind("edi_", 0) == 0 && !finding.text.empty());
    ZMK_FUZZ_CHECK(IsUtf8(finding.text));
    LineNumber previous = 0;
    for (LineNumber line : finding.lines) {
      ZMK_FUZZ_CHECK(line > previous && line <= log.lines);
      previous = line;
    }
  }
}

// `cut`, read with its text held to a limit, is `whole` up to the line
// where it stopped.
void CheckCutLog(const Reg1TestLog& whole, const Reg1TestLog& cut, std::size_t limit) {
  ZMK_FUZZ_CHECK(cut.text.size() <= limit);
  ZMK_FUZZ_CHECK(cut.lines == whole.lines);
  bool stopped = HasFinding(cut, "edi_too_large");
  ZMK_FUZZ_CHECK(stopped ? cut.records.size() <= whole.records.size()
                         : cut.records.size() == whole.records.size());
  for (std::size_t n = 0; n < cut.records.size(); ++n) {
    ZMK_FUZZ_CHECK(cut.records[n].line == whole.records[n].line);
    for (int field = 0; field < zmk::kEdiFieldCount; ++field) {
      auto which = static_cast<zmk::Reg1TestField>(field);
      ZMK_FUZZ_CHECK(cut.Field(cut.records[n], which) ==
                     whole.Field(whole.records[n], which));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  Reg1TestLog log;
  ZMK_FUZZ_CHECK(zmk::ReadReg1TestLog(bytes, "", log, error));
  CheckLog(bytes, log);

  Reg1TestLog cyrillic;
  ZMK_FUZZ_CHECK(zmk::ReadReg1TestLog(bytes, "CP1251", cyrillic, error));
  CheckLog(bytes, cyrillic);
  ZMK_FUZZ_CHECK(cyrillic.records.size() == log.records.size());

  std::size_t limit = log.text.size() / 2;
  Reg1TestLog cut;
  ZMK_FUZZ_CHECK(zmk::ReadReg1TestLog(bytes, "", limit, cut, error));
  CheckLog(bytes, cut);
  CheckCutLog(log, cut, limit);
  return 0;
}
