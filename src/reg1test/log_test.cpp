/*
 * Builds small logs as strings, reads them with ReadReg1TestLog and compares the fields, line
 * numbers and findings with what is expected; its last test does the same with real logs from
 * disk. The helpers put together one log that reads without a finding, and a test then changes one
 * thing in it, so whatever is found comes from that change. Expected line numbers follow from the
 * six lines of kHeader, and finding texts are compared word for word, so a new header line or a
 * reworded message means changing the tables here too. Tables also cover the neighbours that judge
 * a PBand, a character set, the opening of a file and the subfields of a value.
 */
#include "reg1test/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reg1test/band.h"
#include "reg1test/charset.h"
#include "reg1test/opening.h"

namespace zmk {
namespace {

// The line end also follows the last line, so a joined text ends as a complete file does; a test
// that wants an unfinished last line has to cut it off itself.
std::string Joined(const std::vector<std::string>& lines,
                   const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// Lines 1 to 6 of the logs below.
const std::vector<std::string> kHeader = {
    "[REG1TEST;1]", "TName=Test",   "TDate=20160507;20160508",
    "PCall=Q9ABC",  "PWWLo=JO62QM", "PBand=144 MHz"};
// Holds exactly 15 fields: the ";" at its end opens the 15th, which is empty. That matters to the
// cases built on it: without that ";" the record would be short, and with ";X" added it has text
// past its 15th field.
const char kRecord[] = "160507;1405;Q2DEF;1;59;001;57;012;;JO51VX;88;;N;N;";

// A log: kHeader, then the lines `extra`, "[QSORecords;N]" (N the number
// of `records` unless `declared` gives it) and the records.
std::string LogOf(const std::vector<std::string>& records,
                  const std::vector<std::string>& extra = {}, int declared = -1) {
  std::vector<std::string> lines = kHeader;
  lines.insert(lines.end(), extra.begin(), extra.end());
  // A count of 0 can be declared too, as only a negative `declared` means the real number. Entries
  // of `records` that are no records, such as a blank line or a section line, are counted here as
  // well, so cases with such entries have to give `declared`.
  int count = declared >= 0 ? declared : static_cast<int>(records.size());
  lines.push_back("[QSORecords;" + std::to_string(count) + "]");
  lines.insert(lines.end(), records.begin(), records.end());
  return Joined(lines);
}

// Changes the first place only, and `from` must occur in `text`: otherwise find gives npos and
// replace throws std::out_of_range, which fails the test instead of letting it run on an unchanged
// log.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// ASCII `text` as UTF-16 or UTF-32 (`unit` bytes a character), in the
// byte order of `big_endian`, after `mark` (a byte-order mark, or none).
std::string Wide(const std::string& text, std::size_t unit, bool big_endian,
                 const std::string& mark = "") {
  std::string bytes = mark;
  for (char c : text) {
    // The other bytes of the unit stay zero, which is right for ASCII alone. "A" (0x41) with a
    // unit of 2 becomes 41 00 in little-endian order and 00 41 in big-endian order.
    std::string character(unit, '\0');
    character[big_endian ? unit - 1 : 0] = c;
    bytes += character;
  }
  return bytes;
}

// For input that must be readable: the reader returns false only for an unusable `charset`, so a
// failure here points to that name and not to the bytes. The check is an EXPECT because a gtest
// ASSERT cannot stand in a function that returns a value; after a failure the log is still
// returned.
Reg1TestLog Read(const std::string& bytes, const std::string& charset = "") {
  Reg1TestLog log;
  std::string error;
  EXPECT_TRUE(ReadReg1TestLog(bytes, charset, log, error)) << error;
  return log;
}

// Copies the 15 fields out of the log's text, so that a whole record can be compared with one list
// and a mismatch prints all its fields.
std::vector<std::string> FieldsOf(const Reg1TestLog& log, const Reg1TestRecord& record) {
  std::vector<std::string> fields;
  fields.reserve(kEdiFieldCount);
  for (int n = 0; n < kEdiFieldCount; ++n) {
    fields.emplace_back(log.Field(record, static_cast<Reg1TestField>(n)));
  }
  return fields;
}

// Keeps the order of the findings, so a test that compares the result also pins the order in which
// the reader reports them.
std::vector<std::string> CodesOf(const Reg1TestLog& log) {
  std::vector<std::string> codes;
  for (const Reg1TestFinding& finding : log.findings) codes.push_back(finding.code);
  return codes;
}

TEST(Reg1TestLogTest, ReadsHeaderRemarksAndRecords) {
  Reg1TestLog log = Read(Joined(
      {"[REG1TEST;1]", "TName= Test Contest ", "TDate=20160507;20160508", "PCall=Q9ABC",
       "pband=144 MHz", "[Remarks]", "first remark", "", "[QSORecords;2]",
       "160507;1405;Q2DEF/P;1;59;001;57;012;B12;JO51VX;88;N;N;N;D;",  // the ";" at its
                                                                      // end
       "160508;0002;QA1XYZ;2;599;002;589;3;;JN69GL;344;;;;", "[END;logger 1.0]"}));
  // gtest evaluates the streamed message only when the check fails, that is when there is a first
  // finding, so findings[0] is not touched on an empty list.
  EXPECT_TRUE(log.findings.empty()) << log.findings[0].text;
  // The section lines [REG1TEST;1] and [Remarks] are not counted as header lines, which leaves the
  // four keys.
  ASSERT_EQ(log.header.size(), 4u);
  EXPECT_EQ(log.Text(log.header[3].key), "pband");
  EXPECT_EQ(log.header[3].line, 5);
  EXPECT_EQ(log.Value("PBand"), "144 MHz");
  EXPECT_EQ(log.Value("TNAME"), "Test Contest");
  EXPECT_TRUE(log.HasKey("tdate"));
  EXPECT_FALSE(log.HasKey("RCall"));
  // Value gives the same empty text for a key that is missing and for one without a value; HasKey
  // is what tells the two apart.
  EXPECT_EQ(log.Value("RCall"), "");
  ASSERT_EQ(log.remarks.size(), 2u);
  EXPECT_EQ(log.Text(log.remarks[0]), "first remark");
  // An empty line among the remarks is kept as an empty remark, while a blank line among the
  // records is skipped with a finding.
  EXPECT_EQ(log.Text(log.remarks[1]), "");
  EXPECT_EQ(log.declared_records, 2);
  EXPECT_EQ(log.lines, 12);
  ASSERT_EQ(log.records.size(), 2u);
  const Reg1TestRecord& first = log.records[0];
  // The first record ends in a 16th ";" position with nothing after it. That closing ";" is no
  // text past the 15th field, so it gives no edi_long_record, and "D" is still read as the last
  // field.
  EXPECT_EQ(FieldsOf(log, first),
            (std::vector<std::string>{"160507", "1405", "Q2DEF/P", "1", "59", "001", "57",
                                      "012", "B12", "JO51VX", "88", "N", "N", "N", "D"}));
  EXPECT_EQ(first.line, 10);
  EXPECT_EQ(first.date, 20160507);
  EXPECT_EQ(first.time, 1405);
  EXPECT_TRUE(first.valid());
  // The number has its own field (001), so the report field holds the report alone.
  EXPECT_EQ(first.sent_report_length, 0);
  // Fields stay as logged: "3" is not padded to "003". The time below is the opposite case, a
  // converted value, where "0002" becomes the number 2.
  EXPECT_EQ(log.Field(log.records[1], kEdiReceivedNumber), "3");
  EXPECT_EQ(log.Field(log.records[1], kEdiDuplicate), "");
  EXPECT_EQ(log.records[1].time, 2);
}

TEST(Reg1TestLogTest, EveryLineEndReadsAlike) {
  const std::vector<std::string> lines = {"[REG1TEST;1]", "PBand=432 MHz",
                                          "[QSORecords;2]", kRecord, kRecord};
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string bytes = Joined(lines, end);
    // The second text is cut just behind the last ";", which ends kRecord, so it is the same log
    // without its final line end. Both must give 5 lines: a final line end opens no empty sixth
    // line, and a last line without one is not lost.
    for (const std::string& text : {bytes, bytes.substr(0, bytes.rfind(';') + 1)}) {
      Reg1TestLog log = Read(text);
      EXPECT_TRUE(log.findings.empty()) << log.findings[0].text;
      EXPECT_EQ(log.lines, 5);
      ASSERT_EQ(log.records.size(), 2u);
      EXPECT_EQ(log.records[1].line, 5);
      EXPECT_EQ(log.Field(log.records[1], kEdiNewDxcc), "N");
    }
  }
  // CR CR LF: a line end and an empty line.
  Reg1TestLog log = Read("[REG1TEST;1]\r\r\nPBand=432 MHz\r\n");
  EXPECT_EQ(log.lines, 3);
  EXPECT_EQ(log.Value("PBand"), "432 MHz");
}

// One change to a log and the single finding it must give, with its code, its exact words and its
// lines; `lines` is empty for a finding about the whole file. `name` serves only to tell which
// case failed.
struct FindingCase {
  const char* name;
  std::string bytes;
  std::string code;
  std::string text;
  std::vector<LineNumber> lines;
};

TEST(Reg1TestLogTest, FindingsOfWhatTheReaderTolerates) {
  const std::string lower = "160507;1405;q2def;1;59;001;57;012;;JO51VX;88;;N;N;";
  // Each input must trip one rule and no other. So where an entry is no record, the count is given
  // by hand: three entries with a blank one among them declare 2, and "[Remarks]" before a record
  // declares 1. The 8-digit date is made by putting "2016" before kRecord without its first two
  // characters, which gives 20160507. In the wide and non-REG1TEST cases the reader stops early,
  // so a missing band or records section is not reported on top.
  const FindingCase cases[] = {
      {"mail headers",
       "# EMAIL : q9abc@example.org\r\n\r\n" + LogOf({kRecord}),
       "edi_lines_before_header",
       "lines 1 to 2 stand before [REG1TEST;1] on line 3: the reader skipped them",
       {1, 2}},
      {"REGITEST",
       Replaced(LogOf({kRecord}), "REG1TEST", "REGITEST"),
       "edi_regitest",
       "line 1 is \"[REGITEST;1]\", with the letter I for the digit 1: the reader read "
       "the "
       "file as a REG1TEST log",
       {1}},
      {"another version",
       Replaced(LogOf({kRecord}), "[REG1TEST;1]", "  [REG1TEST;2] "),
       "edi_version",
       "line 1 is \"[REG1TEST;2]\", not of version 1 ([REG1TEST;1]): the reader read the "
       "file as a REG1TEST log of version 1",
       {1}},
      {"no =",
       LogOf({kRecord}, {"Just words"}),
       "edi_header_line",
       "line 7 of the header holds no \"=\": the reader ignored it",
       {7}},
      {"unknown keys",
       LogOf({kRecord}, {"CsExcs=0;0;1", "Foo=bar"}),
       "edi_unknown_key",
       "the header keys \"CsExcs\" (line 7) and \"Foo\" (line 8) are no REG1TEST keys: "
       "the "
       "reader kept them with their values",
       {7, 8}},
      {"key twice",
       LogOf({kRecord}, {"PCALL=Q9XYZ"}),
       "edi_key_twice",
       "the header key \"PCall\" stands on lines 4 and 7: the reader kept the value of "
       "line 4",
       {4, 7}},
      {"no band",
       Replaced(LogOf({kRecord}), "PBand=144 MHz", "PBand=2 m FM"),
       "edi_band",
       "PBand \"2 m FM\" (line 6) names no band from 50 MHz to 144 GHz: the log has no "
       "band",
       {6}},
      {"unreadable band",
       Replaced(LogOf({kRecord}), "PBand=144 MHz", "PBand=1296 MHz MHz"),
       "edi_band",
       "PBand \"1296 MHz MHz\" (line 6) names no band from 50 MHz to 144 GHz: the log "
       "has "
       "no band",
       {6}},
      {"band without a unit",
       Replaced(LogOf({kRecord}), "PBand=144 MHz", "PBand=144000"),
       "edi_band_no_unit",
       "PBand \"144000\" (line 6) has no unit: the reader read it as 144000 kHz, the "
       "144 MHz band",
       {6}},
      {"band guessed",
       Replaced(LogOf({kRecord}), "PBand=144 MHz", "PBand=10 G"),
       "edi_band_guessed",
       "PBand \"10 G\" (line 6) is no frequency as REG1TEST writes one: the reader "
       "guessed "
       "10 GHz (G for GHz), the 10 GHz band",
       {6}},
      {"TDate backwards",
       Replaced(LogOf({kRecord}), "TDate=20160507;20160508", "TDate=20160508;20160507"),
       "edi_tdate",
       "TDate \"20160508;20160507\" (line 3) ends before it starts: the reader kept it "
       "as "
       "written",
       {3}},
      {"claim too large",
       LogOf({kRecord}, {"CQSOP=99999999999999999999999"}),
       "edi_claim_too_large",
       "\"CQSOP\" claims \"99999999999999999999999\" on line 7, past "
       "9223372036854775807, the largest number held: the claim counts as not given",
       {7}},
      {"no PBand",
       Replaced(LogOf({kRecord}), "PBand=144 MHz", "PSect=SINGLE"),
       "edi_no_band",
       "the header has no PBand: the log has no band",
       {}},
      {"no records section",
       Joined(kHeader),
       "edi_no_records_section",
       "there is no [QSORecords;N] line: the log has no records",
       {}},
      {"no count",
       Replaced(LogOf({kRecord}), "[QSORecords;1]", "[QSORecords]"),
       "edi_no_record_count",
       "\"[QSORecords]\" on line 7 gives no number of records: the reader read the "
       "records "
       "that follow it",
       {7}},
      {"count differs",
       LogOf({kRecord}, {}, 3),
       "edi_record_count",
       "\"[QSORecords;3]\" on line 7 declares 3 records, but the log holds 1: the reader "
       "read the records it holds",
       {7}},
      {"8-digit date",
       LogOf({"2016" + std::string(kRecord + 2)}),
       "edi_date_8_digits",
       "the date on line 8 has 8 digits (yyyymmdd), not 6 (yymmdd): the reader read it "
       "as "
       "yyyymmdd",
       {8}},
      {"short",
       LogOf({"160507;1405;Q2DEF;1;59;001;57;012"}),
       "edi_short_record",
       "the record on line 8 has fewer than 15 fields: the reader took the missing ones "
       "as "
       "empty",
       {8}},
      {"long",
       LogOf({kRecord + std::string(";X")}),
       "edi_long_record",
       "the record on line 8 has text after its 15th field: the reader ignored it",
       {8}},
      {"blank record",
       LogOf({kRecord, " ;;;;;;;;;;;;;;", kRecord}, {}, 2),
       "edi_blank_record",
       "line 9 among the records holds nothing but blanks and \";\": the reader skipped "
       "it "
       "and does not count it as a record",
       {9}},
      {"section line",
       LogOf({"[Remarks]", kRecord}, {}, 1),
       "edi_section_line",
       "line 8 among the records begins with \"[\" and is no record: the reader skipped "
       "it",
       {8}},
      {"lower case",
       LogOf({"160507;1405;Q2DEF;1;59;001;57;012;;jo51vx;88;;N;N;"}),
       "edi_lower_case",
       "the call or locator on line 8 has lower-case letters: the reader kept it as "
       "logged",
       {8}},
      {"many lines",
       LogOf(std::vector<std::string>(12, lower)),
       "edi_lower_case",
       "the calls or locators on lines 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 and 2 more "
       "have lower-case letters: the reader kept them as logged",
       {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"blanks",
       LogOf({"160507;1405;Q2DEF  ;1;59;001;57;012;;JO51VX;88;;N;N; "}),
       "edi_trailing_blanks",
       "line 8 has blanks at the ends of fields: the reader took the fields without them",
       {8}},
      {"serial in report",
       LogOf({"160507;1405;Q2DEF;1;59001;;57012;;;JO51VX;88;;;;"}),
       "edi_serial_in_report",
       "a report on line 8 also holds the serial number (as 59001, with the number's own "
       "field empty): the reader took its first 2 digits (3 in mode 2) as the report and "
       "the rest as the number",
       {8}},
      {"after end",
       LogOf({kRecord, "[END;logger]", "", "more"}, {}, 1),
       "edi_after_end",
       "line 11 follows the [END] line: the reader did not read it",
       {11}},
      {"not UTF-8",
       Replaced(LogOf({kRecord}), "TName=Test", "TName=Caf\xe9"),
       "edi_not_utf8",
       "line 2 holds text that is not UTF-8: the reader read its bytes as Latin-1 (ISO "
       "8859-1)",
       {2}},
      {"UTF-16",
       Wide(LogOf({kRecord}), 2, false, "\xFF\xFE"),
       "edi_wide_text",
       "the file is in UTF-16 (little-endian, with a byte-order mark), not in ASCII, "
       "UTF-8 "
       "or a character set of 8 bits: the reader read nothing from it. Fix: save it as "
       "UTF-8",
       {}},
      {"two byte-order marks",
       "\xEF\xBB\xBF\xEF\xBB\xBF" + LogOf({kRecord}),
       "edi_byte_order_marks",
       "the file begins with 2 UTF-8 byte-order marks, not one: the reader skipped them",
       {1}},
      {"data file",
       "[Dravik Data]\r\nOwnCall=Q9ABC\r\n[QSORecords]\r\n",
       "edi_not_reg1test",
       "the first line that is no mail header, line 1, is \"[Dravik Data]\", not "
       "[REG1TEST;1]: the file is no REG1TEST log, and the reader read nothing from it",
       {1}},
      {"words before the log",
       "Here is my log\r\n" + LogOf({kRecord}),
       "edi_not_reg1test",
       "the first line that is no mail header, line 1, is \"Here is my log\", not "
       "[REG1TEST;1]: the file is no REG1TEST log, and the reader read nothing from it",
       {1}},
      {"empty",
       "",
       "edi_not_reg1test",
       "the file holds nothing but mail headers and blank lines: it is no REG1TEST log, "
       "and the reader read nothing from it",
       {}},
  };
  for (const FindingCase& c : cases) {
    Reg1TestLog log = Read(c.bytes);
    // An ASSERT, since the lines below read findings[0]. It leaves the whole test, so the cases
    // after a failing one are not run; the message lists the codes found, which shows which other
    // rule was tripped.
    ASSERT_EQ(log.findings.size(), 1u)
        << c.name << ": " << testing::PrintToString(CodesOf(log));
    EXPECT_EQ(log.findings[0].code, c.code) << c.name;
    EXPECT_EQ(log.findings[0].text, c.text) << c.name;
    EXPECT_EQ(log.findings[0].lines, c.lines) << c.name;
  }
}

TEST(Reg1TestLogTest, KeysGivenTwiceKeepTheirFirstValues) {
  Reg1TestLog log = Read(LogOf({kRecord}, {"PCALL=Q9XYZ", "tname=Other", "PCall=Q9ZZZ"}));
  ASSERT_EQ(log.findings.size(), 1u);
  // Both keys share one finding. They are named in the order of their first lines (TName on 2,
  // PCall on 4) and as spelt there, not as in the repeats.
  EXPECT_EQ(
      log.findings[0].text,
      "the header keys \"TName\" (lines 2 and 8) and \"PCall\" (lines 4, 7 and 9) stand "
      "more than once: the reader kept the first value of each");
  // The lines of both keys are merged into one ascending list, not grouped by key as in the text.
  EXPECT_EQ(log.findings[0].lines, (std::vector<LineNumber>{2, 4, 7, 8, 9}));
  EXPECT_EQ(log.Value("pcall"), "Q9ABC");
  EXPECT_EQ(log.Value("TName"), "Test");
  ASSERT_EQ(log.header.size(), 5u);  // kHeader's keys, in file order
  EXPECT_EQ(log.header[4].line, 6);
}

TEST(Reg1TestLogTest, BandLettersOfPBandSpellings) {
  // The letter '\0' means no band. The spellings show that a comma is read as a decimal point
  // (145,500 mhz is 145.5 MHz), that wavelengths must match a known one (1,2 cm is a band, 1,25 cm
  // is not), and that a unit once written is taken at its word: 144 kHz names no band, while a
  // bare 144 does. The huge numbers must end in no band as well.
  const std::pair<char, std::vector<std::string>> cases[] = {
      {'A', {"50 MHz", "54 MHz", "6m"}},
      {'B', {"70 MHz", "4 m"}},
      {'C', {"144", "144 MHz", "145 MHz", "144MHz", "148", "145,500 mhz", "2m", "2M"}},
      {'D', {"222 MHz"}},
      {'E', {"432MHz", "435 MHz", "70cm", "70 CM"}},
      {'F', {"903 MHz"}},
      {'G', {"1,3 GHz", "1.3 GHz", "1,3", "1296", " 1296 MHz ", "23cm"}},
      {'H', {"2.3 GHz", "13cm"}},
      {'I', {"3.4 GHz", "9cm"}},
      {'J', {"5.7 GHz", "6cm"}},
      {'K', {"10 GHz", "10", "10368", "3cm"}},
      {'L', {"24 GHz", "1.2cm", "1,2 cm"}},
      {'M', {"47 GHz"}},
      {'N', {"76 GHz"}},
      {'O', {"122 GHz"}},
      {'P', {"134 GHz", "144GHz"}},
      {'\0',
       {"30 GHz", "1,25 cm", "2 m FM", "MHz", "", "144 kHz", "99999999999999 MHz",
        "1296 MHz MHz", "145.000.000.000.000"}},
  };
  for (const auto& [letter, spellings] : cases) {
    for (const std::string& pband : spellings) {
      EXPECT_EQ(BandLetterOfPBand(pband), letter) << pband;
    }
  }
  // How a spelling that is no frequency with its unit is read: without a
  // unit as Hz, else kHz, MHz, GHz, the first that names a band; by a
  // guess that says what it took.
  struct Reading {
    // `read_as` is the frequency the reader settled on and `guess` what it assumed to get there.
    // Both are empty when the value is read as written or names no band; without a unit only
    // `guess` is empty.
    std::string pband;
    char letter;
    PBandReading::How how;
    std::string read_as, guess;
  };
  using How = PBandReading::How;
  // The case it stands for is 1.2 GHz: 1200 MHz lies in no band, but one decimal is only good to
  // 0.1 GHz, and the band G, which holds 1.3 GHz, is within that.
  const std::string rounded = "no band holds it, one is within its last digit";
  // Traces for values without a unit: 144000 is no band as Hz (144 kHz), so it is tried as kHz and
  // gives 144 MHz. 10 fails as Hz, kHz and MHz and becomes 10 GHz. 149 shows the edge: 148 still
  // counts as the 144 MHz band, 149 MHz does not, so it falls through to 149 GHz and the letter P.
  const Reading readings[] = {
      {"144 MHz", 'C', How::kAsWritten, "", ""},
      {"144000000", 'C', How::kNoUnit, "144000000 Hz", ""},
      {"144000", 'C', How::kNoUnit, "144000 kHz", ""},
      {"144", 'C', How::kNoUnit, "144 MHz", ""},
      {"1296", 'G', How::kNoUnit, "1296 MHz", ""},
      {"1,3", 'G', How::kNoUnit, "1.3 GHz", ""},
      {"10", 'K', How::kNoUnit, "10 GHz", ""},
      {"47", 'M', How::kNoUnit, "47 GHz", ""},
      {"149", 'P', How::kNoUnit, "149 GHz", ""},
      {"10 G", 'K', How::kGuessed, "10 GHz", "G for GHz"},
      {"24G", 'L', How::kGuessed, "24 GHz", "G for GHz"},
      {"144 000 kHz", 'C', How::kGuessed, "144000 kHz", "digits grouped"},
      {"145.000.000", 'C', How::kGuessed, "145000000 Hz", "digits grouped"},
      {"144-146 MHz", 'C', How::kGuessed, "144 MHz", "the start of a range"},
      {"1.2 GHz", 'G', How::kGuessed, "1.2 GHz", rounded},
      {"1296 MHz MHz", '\0', How::kNoBand, "", ""},
  };
  // The letter alone would not show how it was reached, so `how`, `read_as` and `guess` are
  // checked too; the findings edi_band_no_unit and edi_band_guessed put the same readings into
  // words.
  for (const Reading& r : readings) {
    PBandReading reading = ReadPBand(r.pband);
    EXPECT_EQ(reading.letter, r.letter) << r.pband;
    EXPECT_EQ(reading.how, r.how) << r.pband;
    EXPECT_EQ(reading.read_as, r.read_as) << r.pband;
    EXPECT_EQ(reading.guess, r.guess) << r.pband;
  }
}

// A log's texts are ASCII and more: a character set in which ASCII reads
// as other characters is refused, as one iconv does not know.
TEST(Reg1TestLogTest, CharsetsThatKeepASCII) {
  const std::string unknown = "iconv knows no such character set";
  const std::string not_ascii =
      "it is no superset of ASCII: the ASCII of a REG1TEST log would read as other "
      "characters";
  // An empty problem means the set can be used. UTF-16, UTF-32 and UCS-2 take more than one byte
  // for an ASCII character, UTF-7 gives "+" a meaning of its own, and IBM037 is an EBCDIC set with
  // letters and digits at other codes. iconv knows these, so they need a reason other than the one
  // for an unknown name.
  const std::pair<const char*, std::string> cases[] = {
      {"CP1251", ""},        {"ISO-8859-2", ""},       {"KOI8-R", ""},
      {"UTF-8", ""},         {"UTF-16", not_ascii},    {"UTF-16LE", not_ascii},
      {"UTF-32", not_ascii}, {"UCS-2", not_ascii},     {"UTF-7", not_ascii},
      {"IBM037", not_ascii}, {"NO-SUCH-SET", unknown},
  };
  for (const auto& [charset, problem] : cases) {
    EXPECT_EQ(CharsetProblem(charset), problem) << charset;
  }
}

TEST(Reg1TestLogTest, InvalidRecordsByTheirFirstReason) {
  // `tdate` is the date used for both halves of TDate, or empty for a header without one.
  // `date_value` and `time_value` are what the record must hold even when it is invalid.
  struct Case {
    std::string date, time, call, tdate;
    Reg1TestInvalid invalid;
    std::int32_t date_value;
    std::int16_t time_value;
  };
  // A two-digit year takes its century from TDate, and 20 without one: 931106 is 1993 under a
  // TDate of 1993 but 2093 with none. The same field can therefore be valid or not: 000229 is a
  // real day in 2000, a leap year, and none in 1900. A record with several bad fields reports the
  // first, so one with all three empty is kDate. The fields are still converted one by one: a bad
  // date leaves the time at 1405, and a bad time leaves the date.
  const Case cases[] = {
      {"160229", "0000", "Q2DEF", "20160507", Reg1TestInvalid::kValid, 20160229, 0},
      {"150229", "1405", "Q2DEF", "20150507", Reg1TestInvalid::kDate, 0, 1405},
      {"000229", "2359", "Q2DEF", "20000101", Reg1TestInvalid::kValid, 20000229, 2359},
      {"000229", "1405", "Q2DEF", "19000101", Reg1TestInvalid::kDate, 0, 1405},
      {"931106", "1405", "Q2DEF", "19931106", Reg1TestInvalid::kValid, 19931106, 1405},
      {"931106", "1405", "Q2DEF", "", Reg1TestInvalid::kValid, 20931106, 1405},
      {"19931106", "1405", "Q2DEF", "", Reg1TestInvalid::kValid, 19931106, 1405},
      {"161301", "1405", "Q2DEF", "", Reg1TestInvalid::kDate, 0, 1405},
      {"160431", "1405", "Q2DEF", "", Reg1TestInvalid::kDate, 0, 1405},
      {"16050", "1405", "Q2DEF", "", Reg1TestInvalid::kDate, 0, 1405},
      {"16O507", "1405", "Q2DEF", "", Reg1TestInvalid::kDate, 0, 1405},
      {"160507", "2400", "Q2DEF", "", Reg1TestInvalid::kTime, 20160507, -1},
      {"160507", "1260", "Q2DEF", "", Reg1TestInvalid::kTime, 20160507, -1},
      {"160507", "945", "Q2DEF", "", Reg1TestInvalid::kTime, 20160507, -1},
      {"160507", "1405", "", "", Reg1TestInvalid::kCall, 20160507, 1405},
      {"", "", "", "", Reg1TestInvalid::kDate, 0, -1},
      {"160507", "", "", "", Reg1TestInvalid::kTime, 20160507, -1},
  };
  for (const Case& c : cases) {
    std::string record =
        c.date + ";" + c.time + ";" + c.call + ";1;59;001;57;012;;JO51VX;88;;N;N;";
    std::vector<std::string> header = {"[REG1TEST;1]", "PBand=144 MHz"};
    // TDate has to be left out altogether when empty, since the case is about a header without the
    // key and not about one with an empty value.
    if (!c.tdate.empty()) header.push_back("TDate=" + c.tdate + ";" + c.tdate);
    header.push_back("[QSORecords;1]");
    header.push_back(record);
    Reg1TestLog log = Read(Joined(header));
    // An invalid record stays in `records` with its reason, so the count is 1 in each case.
    ASSERT_EQ(log.records.size(), 1u) << record;
    EXPECT_EQ(log.records[0].invalid, c.invalid) << record;
    EXPECT_EQ(log.records[0].date, c.date_value) << record;
    EXPECT_EQ(log.records[0].time, c.time_value) << record;
  }
  // A record of two fields: the others are empty; an invalid record stays.
  Reg1TestLog log = Read(LogOf({"160507;1405", kRecord}));
  ASSERT_EQ(log.records.size(), 2u);
  // The date and time are good, so the first fault is the call, which the record lacks; a missing
  // field counts the same as an empty one.
  EXPECT_EQ(log.records[0].invalid, Reg1TestInvalid::kCall);
  EXPECT_EQ(FieldsOf(log, log.records[0]),
            (std::vector<std::string>{"160507", "1405", "", "", "", "", "", "", "", "",
                                      "", "", "", "", ""}));
}

// The report is taken as 3 digits in mode 2 and 2 digits in any other mode tried here, and what
// follows must be a number of at least two digits.
TEST(Reg1TestLogTest, ReportsThatHoldTheSerialNumber) {
  struct Case {
    const char* mode;
    const char* report;
    const char* number;
    int length;
  };
  // In mode 1, 5901 splits into 59 and 01, but 591 leaves a single digit and is not split; in mode
  // 2, 5991 fails the same way after 599. A number in its own field (the 7) or a letter in the
  // report (59a01) also rules out a split, and the length is then 0.
  const Case cases[] = {
      {"1", "59001", "", 2},  {"2", "599001", "", 3}, {"1", "5901", "", 2},
      {"1", "591", "", 0},    {"2", "5991", "", 0},   {"3", "59001", "", 2},
      {"1", "59001", "7", 0}, {"1", "59a01", "", 0},  {"1", "", "", 0},
  };
  for (const Case& c : cases) {
    std::string record = std::string("160507;1405;Q2DEF;") + c.mode + ";59;001;" +
                         c.report + ";" + c.number + ";;JO51VX;88;;;;";
    Reg1TestLog log = Read(LogOf({record}));
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].received_report_length, c.length) << record;
    // The sent side has its own number, 001, in each case, so a split of the received report must
    // not carry over to it.
    EXPECT_EQ(log.records[0].sent_report_length, 0) << record;
    // The split is recorded as a length only: the field still gives the whole 59001, as logged.
    EXPECT_EQ(log.Field(log.records[0], kEdiReceivedRst), c.report) << record;
  }
}

TEST(Reg1TestLogTest, TextThatIsNotUtf8) {
  // Latin-1 unless a character set is named, field by field: a field of
  // valid UTF-8 stays as it is.
  std::string bytes =
      LogOf({"160507;1405;Q2DEF;1;59;001;57;012;M\xc3\xbcnchen;JO51VX;88\xb0;;;;"},
            {"PAdr1=Dobri\xe7"});
  Reg1TestLog latin1 = Read(bytes);
  EXPECT_EQ(latin1.Value("PAdr1"), "Dobri\xc3\xa7");
  const Reg1TestRecord& record = latin1.records.at(0);
  // Stands in the same record as the Latin-1 field, so it shows that the choice is made per field:
  // converting the whole line would have turned C3 BC into two characters.
  EXPECT_EQ(latin1.Field(record, kEdiReceivedExchange), "M\xc3\xbcnchen");
  EXPECT_EQ(latin1.Field(record, kEdiReceivedLocator), "JO51VX");
  EXPECT_EQ(latin1.Field(record, kEdiPoints), "88\xc2\xb0");
  ASSERT_EQ(CodesOf(latin1), std::vector<std::string>{"edi_not_utf8"});
  // One finding covers both lines, in the header and among the records.
  EXPECT_EQ(latin1.findings[0].lines, (std::vector<LineNumber>{7, 9}));

  std::string value =
      "\xc4\xee\xe1\xf0\xe8\xf7 \x98";  // Dobrich, and a byte CP1251 lacks
  Reg1TestLog cyrillic =
      Read(Replaced(LogOf({kRecord}), "TName=Test", "TName=" + value), "CP1251");
  // A byte the set has no character for becomes U+FFFD (EF BF BD), and the text around it is kept.
  EXPECT_EQ(cyrillic.Value("TName"),
            "\xd0\x94\xd0\xbe\xd0\xb1\xd1\x80\xd0\xb8\xd1\x87 \xef\xbf\xbd");
  ASSERT_EQ(cyrillic.findings.size(), 1u);
  EXPECT_EQ(cyrillic.findings[0].text,
            "line 2 holds text that is not UTF-8: the reader read its bytes as CP1251");

  Reg1TestLog log;
  std::string error;
  // An unknown set is refused outright, with an error, instead of falling back to Latin-1.
  EXPECT_FALSE(ReadReg1TestLog(bytes, "NO-SUCH-SET", log, error));
  EXPECT_EQ(error, "iconv knows no character set \"NO-SUCH-SET\"");
}

TEST(Reg1TestLogTest, WhichFilesAreReg1TestLogs) {
  // The opening may be preceded by byte-order marks, blanks and mail headers with their indented
  // continuation lines; its letters may be in any case. "Here is my log:" passes because of its
  // colon, and the same words without one do not. The big-endian UTF-32 mark is given with its
  // length because it begins with zero bytes, where a plain C string would end.
  const std::pair<std::string, bool> cases[] = {
      {"[REG1TEST;1]\r\n", true},
      {"\xEF\xBB\xBF[REG1TEST;1]\r\nPBand=144\r\n", true},
      {"\xEF\xBB\xBF\xEF\xBB\xBF[REG1TEST;1]\r\n", true},
      {Wide("[REG1TEST;1]\r\n", 2, false, "\xFF\xFE"), true},
      {Wide("[REG1TEST;1]\r\n", 2, true), true},
      {Wide("[REG1TEST;1]\r\n", 4, false), true},
      {Wide("[REG1TEST;1]\r\n", 4, true, std::string("\0\0\xFE\xFF", 4)), true},
      {Wide("[Dravik Data]\r\n", 2, false, "\xFF\xFE"), false},
      {"# EMAIL : q9abc@example.org\r\n\r\n[reg1test;1]\r\n", true},
      {"[REGITEST;1] \n", true},
      {"[Dravik Data]\r\n[REG1TEST;1]\r\n", false},
      {"[REG1TEST;2]\r\n", true},
      {" [REG1TEST;1]\r\n", true},
      {"\t\xEF\xBB\xBF[Reg1Test;1]\r\n", true},
      {"From: q9abc@example.org\r\nSubject: the log\r\n  of Q9ABC\r\n\r\n[REG1TEST;1]\r\n",
       true},
      {"From: q9abc@example.org\r\n\xEF\xBB\xBF[REG1TEST;1]\r\n", true},
      {"Here is my log:\r\n[REG1TEST;1]\r\n", true},  // words, then a colon: a header
      {"Here is my log\r\n[REG1TEST;1]\r\n", false},
      {"[REG1TEST1]\r\n", false},
      {"[REG1TEST]\r\n", false},
      {"From: q9abc@example.org\r\n\r\n", false},
      {"no line of a section\r\n", false},
      {"", false},
  };
  for (const auto& [bytes, is_log] : cases) {
    EXPECT_EQ(IsReg1TestLog(bytes), is_log) << bytes;
    std::vector<std::string> codes = CodesOf(Read(bytes));
    // IsReg1TestLog and the reader have to agree on what a REG1TEST log is. A wide file counts as
    // one on both sides: the reader takes nothing from it, but says so with edi_wide_text and not
    // with edi_not_reg1test.
    bool read_as_log =
        std::find(codes.begin(), codes.end(), "edi_not_reg1test") == codes.end();
    EXPECT_EQ(read_as_log, is_log) << bytes;
  }
}

// The one split of a header value into its subfields, for every key that
// holds more than one (CQSOs, TDate, MOpe1, CODXC, ...).
TEST(Subfields, SplitAtSemicolonsAndCommasWithoutTheirBlanks) {
  // There is one subfield more than there are separators, so an empty value gives one empty
  // subfield and ";;" gives three. Empty ones are kept, since dropping them would move the later
  // subfields to other positions.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {""}},
      {"12", {"12"}},
      {"12;3", {"12", "3"}},
      {"12, 3", {"12", "3"}},
      {" S51A ; S52B,S53C ", {"S51A", "S52B", "S53C"}},
      {";;", {"", "", ""}},
      {"a\tb; c", {"a\tb", "c"}},  // only blanks are taken off
  };
  for (const auto& [value, parts] : cases) {
    // The parts are views into `value`; they are copied into strings to compare them with the
    // expected list.
    std::vector<std::string> got;
    for (std::string_view part : Subfields(value)) got.emplace_back(part);
    EXPECT_EQ(got, parts) << value;
  }
}

TEST(Reg1TestLogTest, StopsWhereTheTextWouldPassItsLimit) {
  std::string bytes = LogOf({kRecord, kRecord, kRecord});
  Reg1TestLog whole = Read(bytes);
  std::size_t limit = whole.text.size() - 1;
  Reg1TestLog log;
  std::string error;
  ASSERT_TRUE(ReadReg1TestLog(bytes, "", limit, log, error));
  EXPECT_LE(log.text.size(), limit);
  // The record that would pass the limit is left out entirely, not kept with some of its fields.
  EXPECT_EQ(log.records.size(), 2u);
  // The line at which the reader stopped is counted, although nothing of it was kept.
  EXPECT_EQ(log.lines, 10);
  // The stop also leaves 2 records where 3 are declared, so the count is reported too, ahead of
  // edi_too_large.
  ASSERT_EQ(CodesOf(log),
            (std::vector<std::string>{"edi_record_count", "edi_too_large"}));
  EXPECT_EQ(
      log.findings[1].text,
      "the texts of the log would pass " + std::to_string(limit) +
          " bytes on line 10: the reader stopped there and read no line from it on");
}

// Real logs, as their stations sent them.
TEST(Reg1TestLogTest, ReadsRealLogs) {
  struct Case {
    const char* file;
    const char* call;
    std::size_t records;
    char band;
    std::vector<std::string> codes;
  };
  // The calls are listed apart from the file names because a "/" in a call stands as "-" in the
  // name. `codes` is the complete list of findings in order, so an empty one says the log reads
  // without any.
  const Case cases[] = {
      {"LZ2GG_23cm.edi", "LZ2GG", 2, 'G', {"edi_unknown_key"}},  // "CsExcs"
      {"YO2CDX_70cm.edi", "YO2CDX", 3, 'E', {}},
      {"YO2GL_70cm.edi", "YO2GL", 10, 'E', {"edi_record_count"}},  // 11 declared
      {"YO3VZ_23cm.edi", "YO3VZ", 1, 'G', {}},
      {"YO5KDX-P_70cm.edi", "YO5KDX/P", 29, 'E', {"edi_short_record"}},
      {"YO5KLD_70cm.edi", "YO5KLD", 25, 'E', {}},
      {"YT5W_23cm.edi", "YT5W", 27, 'G', {}},
  };
  for (const Case& c : cases) {
    // Binary mode keeps the line ends as they are in the file; text mode could change CR LF on
    // some platforms before the reader sees it. ZMK_FIXTURES has to be defined as a string, the
    // directory that holds edi-samples.
    std::ifstream in(std::string(ZMK_FIXTURES) + "/edi-samples/" + c.file,
                     std::ios::binary);
    // Without this a missing fixture would read as an empty file and fail below as if it were no
    // REG1TEST log.
    ASSERT_TRUE(in) << c.file;
    std::stringstream bytes;
    bytes << in.rdbuf();
    ASSERT_TRUE(IsReg1TestLog(bytes.str())) << c.file;
    Reg1TestLog log = Read(bytes.str());
    EXPECT_EQ(log.Value("PCall"), c.call) << c.file;
    EXPECT_EQ(log.records.size(), c.records) << c.file;
    EXPECT_EQ(BandLetterOfPBand(log.Value("PBand")), c.band) << c.file;
    EXPECT_EQ(CodesOf(log), c.codes) << c.file;
    // Tolerated oddities, such as short records or a wrong count, must not make a record invalid.
    for (const Reg1TestRecord& record : log.records) {
      EXPECT_TRUE(record.valid()) << c.file << " line " << record.line;
    }
  }
}

}  // namespace
}  // namespace zmk
