/*
 * Checks the reading of a contact line, a signal report and a whole data file against tables of
 * cases held in the code. Join and LineWith build lines from one complete example line, File joins
 * lines into the bytes of a file, and Stored turns a table entry back into texts in the order of
 * the line, so that what went in can be compared with what is held. The line tests parse into one
 * entry of a reserved table; the file tests go through Load, which empties the log, reserves its
 * table and then reads from memory. No country list is passed, so country numbers stay 0
 * throughout. Line numbers, notes and file facts are checked with the explained reading, whose
 * contacts must equal those of the plain one.
 */
#include "model/data_file.h"

#include <gtest/gtest.h>

#include <random>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_source.h"
#include "platform/text_reader.h"
#include "testing/memory_env.h"

namespace zmk {
namespace {

// Tables are reserved through an Env that holds no files.
MemoryEnv memory_env;

// Fields 1 to 20 of a complete contact line (index: field number - 1).
const std::vector<std::string> kExampleFields = {
    "19931102", "1405", "Q9ABC/P", "2",   "599", "", "579", "12", "",  "JO62QM",
    "",         "345",  "270",     "345", "",    "", "",    "Q",  "V", ""};

// The ";" stands between fields and not after the last one, so a line whose field 19 must be ended
// needs a field 20, even an empty one. The tests that cut a line short rely on this: joining the
// first k fields leaves field k without its ";".
std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t n = 0; n < fields.size(); ++n) {
    if (n > 0) line += ';';
    line += fields[n];
  }
  return line;
}

// The example line: 19931102;1405;Q9ABC/P;2;599;;579;12;;JO62QM;;345;270;345;;;;Q;V;
std::string ExampleLine() {
  return Join(kExampleFields);
}

// The example line with field `number` (1..20) replaced by `text`.
std::string LineWith(int number, const std::string& text) {
  // Works on a copy, so the shared example stays as it is for the next case. `number` is not
  // checked and counts from 1; a ";" inside `text` would shift the fields after it.
  std::vector<std::string> fields = kExampleFields;
  fields[number - 1] = text;
  return Join(fields);
}

// What entry i holds, field by field in the order of the line (fields 1 to
// 19); the ignored fields 6, 11, 15, 16 and 17 always show as "".
std::vector<std::string> Stored(const QsoTable& table, int i) {
  // The mode, the QSL letter and the status are packed together in Flags and come out through the
  // table's getters. Field n of the line is at index n - 1 here, which the tests use to find the
  // value they changed.
  const QsoRecord& r = table.records[i];
  const QsoDetail& d = table.details[i];
  return {std::to_string(r.QsoDate),
          std::to_string(r.QsoTime),
          std::string(r.Call.view()),
          std::to_string(GetMode(table, i)),
          std::to_string(r.RstSent),
          "",
          std::to_string(r.RstReceived),
          std::to_string(d.QsoNoReceived),
          std::string(d.OptExchangeReceived.view()),
          std::string(d.WwlReceived.view()),
          "",
          std::to_string(d.Qrb),
          std::to_string(d.Qtf),
          std::to_string(d.QsoPoints),
          "",
          "",
          "",
          std::string(1, GetQsl(table, i)),
          std::string(1, GetStatus(table, i))};
}

// The stored form of the example line; the stored texts happen to equal
// the field texts.
std::vector<std::string> ExampleStored() {
  // Leaves out field 20, which Stored does not show, so both lists have 19 entries. The points of
  // 345 hold only under a MAXQSOPOINTS of at least 345; tests with a lower limit overwrite index
  // 13.
  std::vector<std::string> stored(kExampleFields.begin(), kExampleFields.end() - 1);
  for (int ignored : {6, 11, 15, 16, 17}) stored[ignored - 1] = "";
  return stored;
}

// What an empty field stores, for fields 3 to 19.
const std::vector<std::string> kEmptyStored = {"",  "0", "0", "", "0", "0", "",  "", "",
                                               "0", "0", "0", "", "",  "",  " ", "V"};

// Rules as constructed have a limit of 0, under which a contact's points come out as 0, so a test
// that looks at points has to set one.
ContestRules RulesWithMaxPoints(std::int32_t max_points) {
  ContestRules rules;
  rules.MAXQSOPOINTS = max_points;
  return rules;
}

// Gives each test a newly reserved table. Within one test the calls of Parse share entry 5, so a
// value that the parser failed to write would be left over from the case before.
class ParseContactLineTest : public ::testing::Test {
 protected:
  // ParseContactLine indexes the table without growing it, so entry 5 has to exist before the
  // first line is parsed.
  void SetUp() override { ReserveQsoTable(memory_env, table_); }

  // Parses `line` into entry 5 and gives what it holds.
  std::vector<std::string> Parse(const std::string& line,
                                 std::int32_t max_points = 999999) {
    // The parser may read up to kReadPadding bytes past the end of a line, so these must exist.
    // They are filled with \x01, which is no digit, blank or ";", so that padding taken for part
    // of a field would spoil the result instead of passing unseen.
    std::string padded = line + std::string(TextReader::kReadPadding, '\x01');
    ParseContactLine(std::string_view(padded).substr(0, line.size()),
                     RulesWithMaxPoints(max_points), nullptr, table_, 5);
    // The limit of 999999 used by default keeps the points of a line whose status is V, so tests
    // of other fields need not think of it.
    return Stored(table_, 5);
  }

  QsoTable table_;
};

TEST_F(ParseContactLineTest, CompleteLine) {
  EXPECT_EQ(Parse(ExampleLine()), ExampleStored());
  EXPECT_EQ(table_.details[5].BaseCallCode, 15);
  EXPECT_EQ(table_.records[5].Country, 0);
  // Only entry 5 is written.
  QsoTable fresh;
  // A second table that no line was parsed into shows what an untouched entry holds; the
  // neighbours 4 and 6 must still equal it.
  ReserveQsoTable(memory_env, fresh);
  EXPECT_EQ(Stored(table_, 4), Stored(fresh, 4));
  EXPECT_EQ(Stored(table_, 6), Stored(fresh, 6));
}

TEST_F(ParseContactLineTest, EveryFieldComesFromItsOwnPlace) {
  // Distinct texts in all fields, the ignored ones included, and more
  // fields after field 20.
  std::string line =
      "21991231;0001;QA1XYZ;9;57S;111;55A;9999;DOK12;KO01AB12;222;20018;360;77;"
      "333;444;555;X;V;666;D;QA";
  // The reports show the sums: "57S" is 500 + 70 + 4 = 574 and "55A" is 500 + 50 + 6 = 556. The
  // texts 111, 222, 333, 444 and 555 of the ignored fields must turn up nowhere, nor may the "D"
  // after field 20 change the status.
  EXPECT_EQ(Parse(line),
            (std::vector<std::string>{"21991231", "1", "QA1XYZ", "9", "574", "", "556",
                                      "9999", "DOK12", "KO01AB12", "", "20018", "360",
                                      "77", "", "", "", "X", "V"}));
}

TEST_F(ParseContactLineTest, FlagsStartFromZero) {
  // With each bit set beforehand, a parser that added its flags to the old ones would leave bits
  // behind.
  table_.details[5].Flags = 0xFFFFFFFFu;
  Parse(ExampleLine());
  // Mode 2, QSL Q, status V; no other bit.
  EXPECT_EQ(table_.details[5].Flags, (2u << 6) | (1u << 11));
}

TEST_F(ParseContactLineTest, NumberFieldBoundsAndFallbacks) {
  // `field` counts from 1 as in the line; `expected` is the stored number as Stored prints it, so
  // without leading zeros.
  struct Case {
    int field;
    std::string text;
    std::string expected;
  };
  // A value outside the bounds becomes the fallback and is not drawn to the nearest bound. Texts
  // for field 1 must have eight characters and for field 2 four, as date and time are read at
  // fixed places and another length would shift the rest. A "$" begins a hexadecimal number:
  // "$10F" is 256 + 15 = 271, which is inside 0..2359.
  const std::vector<Case> cases = {
      {1, "19000101", "19000101"},  // date: 19000101..21991231, else 19930101
      {1, "21991231", "21991231"},
      {1, "18991231", "19930101"},
      {1, "21991232", "19930101"},
      {1, "1993110X", "19930101"},
      {1, "        ", "19930101"},
      {1, "-1993110", "19930101"},
      {1, "19931345", "19931345"},  // no calendar check
      {2, "0000", "0"},             // time: 0..2359, else 0
      {2, "2359", "2359"},
      {2, "2400", "0"},
      {2, "12a0", "0"},
      {2, "1299", "1299"},  // the minutes are not checked
      {2, " 905", "905"},   // leading blanks are allowed
      {2, "905 ", "0"},     // trailing ones are not
      {2, "-001", "0"},
      {2, "$10F", "271"},
      {4, "0", "0"},  // mode: 0..9, else 0
      {4, "9", "9"},
      {4, "10", "0"},
      {4, "15", "0"},
      {4, "-1", "0"},
      {4, "x", "0"},
      {4, " 3", "3"},
      {4, "3 ", "0"},
      {4, "", "0"},
      {8, "9999", "9999"},  // serial: 0..9999, else 0
      {8, "10000", "0"},
      {8, "-1", "0"},
      {8, "0012", "12"},
      {8, "12a", "0"},
      {12, "20018", "20018"},  // distance: 0..20018, else 0
      {12, "20019", "0"},
      {12, "-1", "0"},
      {12, "0", "0"},
      {12, "", "0"},
      {13, "360", "360"},  // bearing: 0..360, else 0
      {13, "361", "0"},
      {13, "-1", "0"},
      {13, "0", "0"},
      {13, "270 ", "0"},
      // The bytes next to the digits ("/" and ":") in words of 1 to 8.
      {8, "1/3", "0"},
      {8, "12:", "0"},
      {8, ":", "0"},
      {12, "2001/", "0"},
      {12, "1001:", "0"},
      {1, "1993/106", "19930101"},
      {1, "19931:06", "19930101"},
      {12, "000000012", "12"},  // nine digits
  };
  // The other fields keep the example's texts, so a case can fail only through its own field.
  for (const Case& c : cases) {
    std::vector<std::string> stored = Parse(LineWith(c.field, c.text));
    EXPECT_EQ(stored[c.field - 1], c.expected)
        << "field " << c.field << " \"" << c.text << "\"";
  }
}

TEST_F(ParseContactLineTest, PointsAreBoundedByMaxQsoPoints) {
  struct Case {
    std::int32_t max_points;
    std::string text;
    std::int32_t expected;
  };
  // The limit itself is still allowed, and one above it gives 0, not the limit: with 300, "300"
  // stays 300 and "301" becomes 0. The negative number, the trailing blank and the text without
  // digits fall back to 0 as well.
  const std::vector<Case> cases = {
      {300, "300", 300},
      {300, "301", 0},
      {300, "345", 0},
      {300, "0", 0},
      {300, "-1", 0},
      {300, " 12", 12},
      {300, "12 ", 0},
      {300, "", 0},
      {300, "x", 0},
      {0, "12", 0},  // no MAXQSOPOINTS key: every contact 0
      {0, "1", 0},
      {999999, "999999", 999999},
      {999999, "1000000", 0},
      {1, "1", 1},
  };
  for (const Case& c : cases) {
    // The status stays V from the example; another status would make the points 0 whatever the
    // text says.
    Parse(LineWith(14, c.text), c.max_points);
    EXPECT_EQ(table_.details[5].QsoPoints, c.expected)
        << "points \"" << c.text << "\" up to " << c.max_points;
  }
}

// The points are read first and then dropped unless the status field begins with a capital V. The
// status shown does not tell the two apart: "v", "X" and an empty field show as V, yet lose the
// points.
TEST_F(ParseContactLineTest, StatusIsSetAfterThePoints) {
  // What follows "...;345;;;;Q;" with points 12.
  struct Case {
    std::string tail;
    char status;
    std::int32_t points;
  };
  // Only the first letter of field 19 counts, so "Valid" acts as V and "Dupe" as D. In "V;D;" the
  // D is field 20 and has no effect.
  const std::vector<Case> cases = {
      {"V;", 'V', 12},   {"V;D;", 'V', 12}, {"Valid;", 'V', 12}, {"D;", 'D', 0},
      {"Dupe;", 'D', 0}, {"E;", 'E', 0},    {"I;", 'I', 0},      {"v;", 'V', 0},
      {"X;", 'V', 0},    {";", 'V', 0},  // an empty status field
      {"V", 'V', 0},                     // no ";" after field 19: the field is empty
      {"", 'V', 0},
  };
  std::vector<std::string> fields = kExampleFields;
  // Index 13 is field 14, the points. The head ends with the ";" of field 18, so each tail begins
  // exactly at the status field.
  fields[13] = "12";
  fields.resize(18);  // fields 1 to 18
  const std::string head = Join(fields) + ";";
  for (const Case& c : cases) {
    Parse(head + c.tail);
    EXPECT_EQ(GetStatus(table_, 5), c.status) << "tail \"" << c.tail << "\"";
    EXPECT_EQ(table_.details[5].QsoPoints, c.points) << "tail \"" << c.tail << "\"";
  }
}

TEST_F(ParseContactLineTest, MissingSemicolonEmptiesThatFieldAndAllLater) {
  // Cut the example line just before the ";" that ends field k.
  for (int k = 3; k <= 19; ++k) {
    std::vector<std::string> fields(kExampleFields.begin(), kExampleFields.begin() + k);
    std::string line = Join(fields);
    // Before field k the values of the example stand; from k on come those of empty fields, with
    // kEmptyStored beginning at field 3 and hence the n - 3. For k = 5 the line is
    // "19931102;1405;Q9ABC/P;2;599": call and mode are kept, while the report sent, although its
    // text is there, is stored as 0.
    std::vector<std::string> expected = ExampleStored();
    for (int n = k; n <= 19; ++n) expected[n - 1] = kEmptyStored[n - 3];
    // This matters for k from 15 to 19, where the loop has left the 345 of the example in place.
    expected[13] = "0";  // the empty status field takes the points away
    EXPECT_EQ(Parse(line), expected) << "line \"" << line << "\"";
  }
}

TEST_F(ParseContactLineTest, ShortAndMisplacedLines) {
  struct Case {
    std::string line;
    std::string date;
    std::string time;
    std::string call;
  };
  // The date is characters 1 to 8, the time 10 to 13, and the call begins at 15; characters 9 and
  // 14 are passed over unread. In the last case the date is thus "931102;1" and the time "05;Q",
  // both of which fall back, and the call begins at the "A" of "Q9ABC/P".
  const std::vector<Case> cases = {
      {"", "19930101", "0", ""},
      {"1993110", "19930101", "0", ""},
      {"19931102", "19931102", "0", ""},
      {"19931102;14", "19931102", "14", ""},
      {"19931102;1405", "19931102", "1405", ""},
      {"19931102;1405;Q9ABC", "19931102", "1405", ""},  // no ";" after the call
      {"19931102;1405;Q9ABC;", "19931102", "1405", "Q9ABC"},
      {"19931102;1405;;", "19931102", "1405", ""},
      {"19931102 1405 Q9ABC;", "19931102", "1405", "Q9ABC"},  // any separator
      // A six-digit date shifts everything: the date and time do not parse
      // and the call loses its first two characters.
      {"931102;1405;Q9ABC/P;2;599;;579;12;;JO62QM;;345;270;345;;;;Q;V;", "19930101", "0",
       "ABC/P"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> stored = Parse(c.line);
    EXPECT_EQ(stored[0], c.date) << "line \"" << c.line << "\"";
    EXPECT_EQ(stored[1], c.time) << "line \"" << c.line << "\"";
    EXPECT_EQ(stored[2], c.call) << "line \"" << c.line << "\"";
  }
}

TEST_F(ParseContactLineTest, LineOfBlanks) {
  // Two values for the fields at fixed places and 17 for fields 3 to 19 make the 19 that Stored
  // gives. A line of blanks holds no ";", so the later fields are empty rather than blank.
  std::vector<std::string> expected = {"19930101", "0"};
  expected.insert(expected.end(), kEmptyStored.begin(), kEmptyStored.end());
  // The lengths are one shorter than a date, one that ends just before the call would begin, one
  // in the middle, and 127, the longest line that a file gives.
  for (std::size_t length : {1u, 14u, 40u, 127u}) {
    EXPECT_EQ(Parse(std::string(length, ' ')), expected) << length << " blanks";
    EXPECT_EQ(table_.details[5].BaseCallCode, 0);
  }
}

// The stored texts have room for 14 characters of a call, 6 of an exchange and 8 of a locator.
// What is longer loses its end; blanks and small letters are kept as they stand.
TEST_F(ParseContactLineTest, TextFieldsAreCutButNotChanged) {
  struct Case {
    int field;
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {3, "QA1XYZ/QA2XYZ/P", "QA1XYZ/QA2XYZ/"},  // 15 characters: first 14
      {3, "QA1XYZ/QA2XYZP", "QA1XYZ/QA2XYZP"},
      {3, "QA1XYZ/QA2XYZ/P/MM", "QA1XYZ/QA2XYZ/"},
      {3, " q9abc/p ", " q9abc/p "},  // no trimming, no case change
      {3, "", ""},
      {9, "DOK12AB", "DOK12A"},  // exchange: 6
      {9, "DOK12A", "DOK12A"},
      {9, " b05 ", " b05 "},
      {10, "JO62QM123", "JO62QM12"},  // locator: 8, not validated
      {10, "JO62QM12", "JO62QM12"},
      {10, "jo62", "jo62"},
      {10, "JO62 QM1", "JO62 QM1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> stored = Parse(LineWith(c.field, c.text));
    // Index c.field - 1 is the field that was changed and index c.field the one after it. For a
    // call of 15 characters these are the first 14 of them and the mode, which must still be 2.
    EXPECT_EQ(stored[c.field - 1], c.expected)
        << "field " << c.field << " \"" << c.text << "\"";
    // The following fields are not disturbed by a long text.
    EXPECT_EQ(stored[c.field], ExampleStored()[c.field]) << "after field " << c.field;
  }
}

TEST_F(ParseContactLineTest, BaseCallComesFromTheStoredCall) {
  struct Case {
    std::string call;
    int code;
  };
  const std::vector<Case> cases = {
      {"Q9ABC/P", 15}, {"QA/Q9ABC", 12}, {"QA1XYZQRS", 17}, {"ERROR", 0},
      {"", 0},         {"/Q9ABC", 0},    {" q9abc/p ", 16},
  };
  for (const Case& c : cases) {
    // A value that no case expects, so that an expected 0 proves that the code was written and not
    // merely left over.
    table_.details[5].BaseCallCode = 99;
    Parse(LineWith(3, c.call));
    EXPECT_EQ(table_.details[5].BaseCallCode, c.code) << "call \"" << c.call << "\"";
    // Without a country list the country must be 0 whatever the call is.
    EXPECT_EQ(table_.records[5].Country, 0);
  }
}

// The report is the sum of what its first three characters give, each taken by itself, and a
// character that means nothing adds 0 without spoiling the others.
TEST(ParseRstTest, Reports) {
  struct Case {
    std::string text;
    std::uint16_t expected;
  };
  // "X9" is 0 + 90, "5X9" is 500 + 0 + 9 and " 59" is 0 + 50 + 9. As third character only 7, 8, 9
  // and the capitals A, M and S count, so "595" is 590, not 595. From the fourth character on
  // nothing is read: "5999" is 599.
  const std::vector<Case> cases = {
      {"59", 590},   {"599", 599},  {"598", 598}, {"597", 597}, {"55A", 556},
      {"57M", 575},  {"57S", 574},  {"5", 500},   {"595", 590}, {"596", 590},
      {"590", 590},  {"59a", 590},  {"59m", 590}, {"59s", 590}, {"59X", 590},
      {"5999", 599}, {"59AS", 596}, {"", 0},      {"0", 0},     {"000", 0},
      {"999", 999},  {"X9", 90},    {"5X9", 509}, {"XX9", 9},   {" 59", 59},
      {"5 9", 509},  {"59 ", 590},  {"/59", 59},  {":59", 59},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRst(c.text), c.expected) << "report \"" << c.text << "\"";
  }
}

// The contact lines of a file, joined with CR LF after each line.
std::string File(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

// The marker lines are spelled out here apart from the constants in data_file.h, so that a change
// of those constants makes these tests fail.
const char kHeader[] = "[Dravik Data]";
const char kRecords[] = "[QSORecords]";
const char kOperators[] = "[Operators]";

// Contact lines told apart by their serial number (field 8).
std::string Contact(int serial) {
  // The number must stay within 1..9999 to tell contacts apart: above that the field falls back to
  // 0, which is also what an entry without a contact holds.
  return LineWith(8, std::to_string(serial));
}

using Loaded = LoadedLog;

// Reads `bytes` as a data file into a fresh log, its table reserved as zmk
// reserves it.
void Load(const std::string& bytes, Loaded& out, Reading reading = Reading::kPlain) {
  // The log is emptied first, so that one object can be loaded twice; the table is reserved after
  // that, as the assignment replaces it together with the rest.
  out = LoadedLog();
  ReserveQsoTable(memory_env, out.table);
  MemorySource source(bytes);
  TextReader reader(source);
  ReadDataFile(reader, nullptr, out, reading);
}

TEST(ReadDataFileTest, HeaderSectionsAndLines) {
  struct Case {
    const char* what;
    std::string bytes;
    int count;
    std::string owncall;
  };
  const std::vector<std::string> complete = {kHeader, "OWNCALL=q9abc", kRecords,
                                             Contact(1), Contact(2)};
  // The first line must equal the header exactly, or nothing after it is read. A CR ends a line
  // but an LF alone does not, so with LF endings the whole text runs into the first line. A marker
  // that differs by case or a blank is an ordinary line of its section, so the contacts after it
  // are never reached. After the contacts marker a line with text is a contact whatever it says,
  // which makes five in the case with the markers.
  const std::vector<Case> cases = {
      {"complete file", File(complete), 2, "Q9ABC"},
      {"empty file", "", 0, ""},
      {"header only", File({kHeader}), 0, ""},
      {"header without line end", kHeader, 0, ""},
      {"header case", File({"[dravik data]", "OWNCALL=q9abc", kRecords, Contact(1)}), 0,
       ""},
      {"header in capitals",
       File({"[DRAVIK DATA]", "OWNCALL=q9abc", kRecords, Contact(1)}), 0, ""},
      {"header with a trailing blank",
       File({"[Dravik Data] ", "OWNCALL=q9abc", kRecords, Contact(1)}), 0, ""},
      {"header with a leading blank",
       File({" [Dravik Data]", "OWNCALL=q9abc", kRecords, Contact(1)}), 0, ""},
      {"blank line before the header",
       File({"", kHeader, "OWNCALL=q9abc", kRecords, Contact(1)}), 0, ""},
      {"lines ended by LF alone", File(complete, "\n"), 0, ""},
      {"lines ended by CR alone", File(complete, "\r"), 2, "Q9ABC"},
      {"last line without line end", File(complete) + Contact(3), 3, "Q9ABC"},
      {"no contacts marker", File({kHeader, "OWNCALL=q9abc", Contact(1), Contact(2)}), 0,
       "Q9ABC"},
      {"operators but no contacts marker",
       File({kHeader, "OWNCALL=q9abc", kOperators, Contact(1)}), 0, "Q9ABC"},
      {"contacts marker in other case",
       File({kHeader, "OWNCALL=q9abc", "[qsorecords]", Contact(1)}), 0, "Q9ABC"},
      {"contacts marker with a trailing blank",
       File({kHeader, "OWNCALL=q9abc", "[QSORecords] ", Contact(1)}), 0, "Q9ABC"},
      {"operators marker in other case is a definition line",
       File({kHeader, "OWNCALL=q9abc", "[operators]", "OWNCALL=QA1XYZ", kRecords,
             Contact(1)}),
       1, "QA1XYZ"},
      {"empty lines between and after contacts",
       File({kHeader, kRecords, "", Contact(1), "", "", Contact(2), "", ""}), 2, ""},
      {"a line of blanks is a contact",
       File({kHeader, kRecords, Contact(1), " ", Contact(2), "   "}), 4, ""},
      {"markers inside the contacts are contacts",
       File({kHeader, kRecords, Contact(1), kRecords, kOperators, kHeader,
             "OWNCALL=QA1XYZ"}),
       5, ""},
      {"Ctrl-Z ends the file",
       File({kHeader, "OWNCALL=q9abc", kRecords, Contact(1)}) + "\x1a" +
           File({Contact(2), Contact(3)}),
       1, "Q9ABC"},
      {"Ctrl-Z in the definition section",
       File({kHeader, "OWNCALL=q9abc"}) + "\x1a" + File({kRecords, Contact(1)}), 0,
       "Q9ABC"},
  };
  for (const Case& c : cases) {
    Loaded loaded;
    Load(c.bytes, loaded);
    EXPECT_EQ(loaded.count, c.count) << c.what;
    // The call shows how far the definitions were applied: it stays empty when the header was
    // refused.
    EXPECT_EQ(loaded.rules.OWNCALL, c.owncall) << c.what;
  }
}

TEST(ReadDataFileTest, ContactsAreStoredInFileOrderFromEntryOne) {
  Loaded loaded;
  Load(File({kHeader, "MAXQSOPOINTS=999", kRecords, Contact(7), "", Contact(8)}), loaded);
  ASSERT_EQ(loaded.count, 2);
  std::vector<std::string> first = ExampleStored();
  // Index 7 is field 8, the serial number, the one field in which the two lines differ. The empty
  // line between them takes no entry, so the second contact is entry 2.
  first[7] = "7";
  std::vector<std::string> second = ExampleStored();
  second[7] = "8";
  EXPECT_EQ(Stored(loaded.table, 1), first);
  EXPECT_EQ(Stored(loaded.table, 2), second);
  EXPECT_EQ(loaded.table.details[1].BaseCallCode, 15);
  // Entries 0 and 3 hold no contact.
  EXPECT_EQ(loaded.table.records[0].Call, "");
  EXPECT_EQ(loaded.table.records[3].Call, "");
}

// Key names are found in spite of case and blanks ("Own Call"), and the call, the locator and the
// exchange are stored in capitals. The empty line and the one beginning with "!" set nothing. The
// limit of 300 has to be known when a contact is parsed, since the points are judged there and
// then.
TEST(ReadDataFileTest, DefinitionSectionIsAppliedBeforeTheContacts) {
  Loaded loaded;
  Load(File({kHeader, "VERSION=2.1", "Own Call = q9abc", "OWNWWL=jo62qm", "RSTUSED=Y",
             "QSOUSED=1", "WWLUSED=2", "WWLTYPE=E", "OPTIONALEXCHANGETYPE=dok",
             "INSERTOPTIONALEXCHANGE=yes", "OWNOPTIONALEXCHANGE=b05", "MAXQSOPOINTS=300",
             "", "! a comment", kRecords, LineWith(14, "345"), LineWith(14, "300")}),
       loaded);
  ASSERT_EQ(loaded.count, 2);
  const ContestRules& r = loaded.rules;
  EXPECT_EQ(r.OWNCALL, "Q9ABC");
  EXPECT_EQ(r.OWNWWL, "JO62QM");
  EXPECT_EQ(r.OWNOPTIONALEXCHANGE, "B05");
  EXPECT_EQ(r.RSTUSED, 1);
  EXPECT_EQ(r.QSOUSED, 1);
  EXPECT_EQ(r.WWLUSED, 2);
  EXPECT_EQ(r.WWLTYPE, 'E');
  EXPECT_EQ(r.OPTIONALEXCHANGETYPE, "DOK");
  EXPECT_TRUE(r.INSERTOPTIONALEXCHANGE);
  EXPECT_EQ(r.MAXQSOPOINTS, 300);
  EXPECT_EQ(loaded.table.details[1].QsoPoints, 0);  // 345 is above 300
  EXPECT_EQ(loaded.table.details[2].QsoPoints, 300);
}

TEST(ReadDataFileTest, HeaderFollowedByContactsMarker) {
  Loaded loaded;
  // The first line read after the header is already the contacts marker, so no definition is
  // applied and the rules keep the values they were constructed with.
  Load(File({kHeader, kRecords, ExampleLine(), ExampleLine(), ExampleLine()}), loaded);
  EXPECT_EQ(loaded.count, 3);
  const ContestRules& r = loaded.rules;
  EXPECT_EQ(r.OWNCALL, "");
  EXPECT_EQ(r.OWNWWL, "");
  EXPECT_EQ(r.OWNOPTIONALEXCHANGE, "");
  EXPECT_EQ(r.RSTUSED, 0);
  EXPECT_EQ(r.QSOUSED, 0);
  EXPECT_EQ(r.WWLUSED, 0);
  EXPECT_EQ(r.WWLTYPE, '\0');
  EXPECT_EQ(r.OPTIONALEXCHANGETYPE, "");
  EXPECT_FALSE(r.INSERTOPTIONALEXCHANGE);
  EXPECT_EQ(r.MAXQSOPOINTS, 0);
  // With no MAXQSOPOINTS key every contact has 0 points.
  std::vector<std::string> expected = ExampleStored();
  // The 345 of the example is above the limit of 0 and so falls back.
  expected[13] = "0";
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Stored(loaded.table, i), expected) << i;
}

// After "[Operators]" lines are passed over until the contacts marker, so the definitions there
// change nothing, and neither the contact line nor the second "[Operators]" among them counts. Had
// MAXQSOPOINTS=5 been applied, the 345 points would have become 0.
TEST(ReadDataFileTest, OperatorsSectionHasNoEffect) {
  Loaded loaded;
  Load(File({kHeader, "OWNCALL=Q9ABC", "MAXQSOPOINTS=500", kOperators, "OPERATOR1=Q9ABC",
             "OPERATOR2=QA1XYZ", "OWNCALL=QA1XYZ", "MAXQSOPOINTS=5", "WWLTYPE=S",
             Contact(1), "", kOperators, kRecords, Contact(2)}),
       loaded);
  ASSERT_EQ(loaded.count, 1);
  EXPECT_EQ(loaded.rules.OWNCALL, "Q9ABC");
  EXPECT_EQ(loaded.rules.MAXQSOPOINTS, 500);
  EXPECT_EQ(loaded.rules.WWLTYPE, '\0');
  EXPECT_EQ(loaded.table.details[1].QsoNoReceived, 2);
  EXPECT_EQ(loaded.table.details[1].QsoPoints, 345);
}

// Six blanks are a line with text, unlike an empty line, and so take entry 2 and push the next
// contact to entry 3.
TEST(ReadDataFileTest, LineOfBlanksIsAContactWithFallbacks) {
  Loaded loaded;
  Load(File({kHeader, "MAXQSOPOINTS=999", kRecords, Contact(1), "      ", Contact(3)}),
       loaded);
  ASSERT_EQ(loaded.count, 3);
  std::vector<std::string> expected = {"19930101", "0"};
  expected.insert(expected.end(), kEmptyStored.begin(), kEmptyStored.end());
  EXPECT_EQ(Stored(loaded.table, 2), expected);
  EXPECT_EQ(loaded.table.details[3].QsoNoReceived, 3);
}

TEST(ReadDataFileTest, LongLinesAreCutTo127Characters) {
  // Field 6 is ignored, but a long one pushes fields 7 to 19 beyond
  // character 127, so that they are lost with the rest of the line.
  std::string long_line = LineWith(6, std::string(120, 'x'));
  ASSERT_GT(long_line.size(), 127u);
  // Fields 1 to 5 with their ";" take 28 characters, so the cut falls inside the 120 "x" of field
  // 6. The report sent is therefore complete, while field 6 has no ";" left and the fields after
  // it are read as empty.
  std::string cut_line = long_line.substr(0, 127);
  Loaded loaded;
  Load(File({kHeader, "MAXQSOPOINTS=999", kRecords, long_line, Contact(2)}), loaded);
  ASSERT_EQ(loaded.count, 2);  // the rest of the long line is no contact

  // The cut line parsed on its own, with the same rules, must give the same entry as the long line
  // read from the file.
  QsoTable expected;
  ReserveQsoTable(memory_env, expected);
  std::string padded = cut_line + std::string(TextReader::kReadPadding, '\x01');
  ParseContactLine(std::string_view(padded).substr(0, cut_line.size()), loaded.rules,
                   nullptr, expected, 1);
  EXPECT_EQ(Stored(loaded.table, 1), Stored(expected, 1));
  EXPECT_EQ(loaded.table.records[1].RstSent, 599);
  EXPECT_EQ(loaded.table.records[1].RstReceived, 0);
  EXPECT_EQ(loaded.table.details[2].QsoNoReceived, 2);
}

TEST(ReadDataFileTest, AtMost1999Contacts) {
  std::vector<std::string> lines = {kHeader, kRecords};
  for (int n = 1; n <= 2000; ++n) lines.push_back(Contact(n));
  Loaded loaded;
  Load(File(lines), loaded);
  EXPECT_EQ(loaded.count, 1999);
  // Stops at the first wrong entry, since one contact lost or doubled would shift the serial
  // numbers of those after it.
  for (int i = 1; i <= 1999; ++i) {
    ASSERT_EQ(loaded.table.details[i].QsoNoReceived, i) << "entry " << i;
  }
  // The 2000th line is not read.
  EXPECT_EQ(loaded.table.records[2000].Call, "");
  EXPECT_EQ(loaded.table.details[2000].QsoNoReceived, 0);

  // With exactly 1999 lines the count is the same, so the limit itself is still stored in full.
  lines.pop_back();
  Load(File(lines), loaded);
  EXPECT_EQ(loaded.count, 1999);
}

// The one reading of the file also finds the band line, wherever it
// stands: the first line that begins with "Band=", before any Ctrl-Z.
TEST(ReadDataFileTest, BandLetterFromAnywhereInTheFile) {
  const std::string contact = Contact(1);
  std::vector<std::string> many = {kHeader, kRecords};
  // One contact line more than is stored, so the band line lies beyond the point where the storing
  // of contacts ends.
  for (int n = 1; n <= 2000; ++n) many.push_back(Contact(n));
  many.push_back("Band=K");  // after the 2000th contact line
  struct Case {
    const char* what;
    std::string bytes;
    char letter;
  };
  // The first line that begins with "Band=" settles the search, even when it has no sixth
  // character: the later "Band=C" is then ignored and the letter stays '\0'. Among the contacts
  // such a line gives the letter and is stored as a contact as well. The "Band=K" is found because
  // the reading goes on after the last contact until a band line turns up.
  const Case cases[] = {
      {"definitions", File({kHeader, "Band=E", "Band=C", kRecords, contact}), 'E'},
      {"operators", File({kHeader, "[Operators]", "Band=G", kRecords, contact}), 'G'},
      {"a contact line", File({kHeader, kRecords, contact, "Band=C;x"}), 'C'},
      {"after the last contact read", File(many), 'K'},
      {"after a Ctrl-Z", File({kHeader, kRecords, contact}) + "\x1a" + "Band=C\r\n",
       '\0'},
      {"no sixth character", File({kHeader, "Band=", kRecords, contact, "Band=C"}), '\0'},
      {"a blank before it", File({kHeader, " Band=C", kRecords, contact}), '\0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded loaded;
    Load(c.bytes, loaded);
    // Past the contacts the band line is looked for only when at least one contact was stored.
    EXPECT_GE(loaded.count, 1);
    EXPECT_EQ(loaded.band_letter, c.letter);
  }
}

// The date of the line before, kept to spare reading most dates again,
// gives what reading each date afresh gives, whatever the lines.
TEST(ParseContactLine, TheDateMemoAgreesWithReadingEachDate) {
  // The fixed seed gives the same lines on each run, so a failure can be repeated.
  std::mt19937 random(41);
  const std::string kDates[] = {"19931106", "19931107", "19931106", "2199123",  "21991231",
                                "931106;1", "1993110",  "19x31106", "00000000", "   19931"};
  QsoTable kept, fresh;
  // Entry 1 is the only one parsed into, so two entries are enough; `fresh` is copied afterwards
  // to start out equal.
  kept.records.resize(2);
  kept.details.resize(2);
  fresh = kept;
  // Carried from line to line, while the other call begins with an empty memo each time. A date
  // once read is at least 19000101, or the fallback 19930101, so a value of 0 can safely mean that
  // the memo is empty.
  DateMemo memo;
  ContestRules rules;
  for (int round = 0; round < 20000; ++round) {
    // Three rounds in four take one of the first two dates, so that the memo is often used; the
    // fourth takes one of the ten, which brings in short, broken and out-of-range texts between
    // good ones.
    std::string line = kDates[random() % (round % 4 == 0 ? 10 : 2)];
    if (random() % 3 != 0) line += ";1200;Q1A;1;59;;59;;;;;;;;;;;;V;";
    // One line in five is cut at a random length from 0 to its full size. A line shorter than a
    // date is read without the memo and must leave it fit for the next line.
    line.resize(random() % 5 == 0 ? random() % (line.size() + 1) : line.size());
    std::string padded = line + std::string(TextReader::kReadPadding, 'x');
    std::string_view view(padded.data(), line.size());
    ParseContactLine(view, rules, nullptr, kept, 1, memo);
    ParseContactLine(view, rules, nullptr, fresh, 1);
    ASSERT_EQ(kept.records[1].QsoDate, fresh.records[1].QsoDate) << line;
  }
}

// An explained reading stores the same contacts, and keeps the facts of
// the file and the lines of the contacts, to the end of the file.
TEST(ReadDataFileTest, ExplainedReadingKeepsWhatItSaw) {
  const std::string contact = Contact(1);
  // Longer than a line may be, so it is cut; the rest must not be counted as another line.
  const std::string longer = contact + std::string(130, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    LineNumber lines;
    LineNumber marker;
    std::vector<LineNumber> contact_lines;
  };
  // Empty lines count for the line numbers although they are passed over in runs. The tail
  // "\r\r\n\r" is three of them, since a CR ends a line and an LF after it belongs to the same
  // end: 12 lines before it make 15. The marker's number is 0 when the header was refused. A file
  // with no byte before its end has 0 lines, although the reader still gives one empty line for
  // it.
  const Case cases[] = {
      {"sections, contacts, lines after",
       File({kHeader, "Band=C", kRecords, contact, "", longer}) + "Band=E", 7, 3, {4, 6, 7}},
      {"no header", File({"[dravik data]", kRecords, contact}), 3, 0, {}},
      {"runs of empty lines",
       File({kHeader, "", "", "", kRecords, "", "", contact, "", contact, "", ""}) +
           "\r\r\n\r",
       15, 5, {8, 10}},
      {"an empty first line", File({"", "", kHeader, kRecords, contact}), 5, 0, {}},
      {"up to a Ctrl-Z", File({kHeader, kRecords, contact}) + "\x1a" + contact, 3, 2, {3}},
      {"no byte", "", 0, 0, {}},
      {"a Ctrl-Z first", "\x1a" + File({kHeader}), 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded plain;
    Load(c.bytes, plain);
    Loaded explained;
    Load(c.bytes, explained, Reading::kExplained);
    EXPECT_EQ(explained.count, plain.count);
    EXPECT_EQ(explained.band_letter, plain.band_letter);
    // The explained reading must differ in what it keeps besides the contacts, not in the
    // contacts.
    for (int i = 1; i <= plain.count; ++i) {
      EXPECT_EQ(Stored(explained.table, i), Stored(plain.table, i));
    }
    EXPECT_EQ(explained.file.lines, c.lines);
    EXPECT_EQ(explained.file.contacts_marker, c.marker);
    std::vector<LineNumber> contact_lines;
    for (int i = 1; i <= explained.count; ++i) contact_lines.push_back(explained.LineOf(i));
    EXPECT_EQ(contact_lines, c.contact_lines);
  }
  // Lines with text past the 1999th contact are counted, and no contact is
  // stored for them.
  std::vector<std::string> lines = {kHeader, "COMMENT=first", "COMMENT=Nov 93",
                                    kOperators, "OPERATOR1=Q9ABC", "OPERATOR12=Q9XY",
                                    "OPERATORS=no", kRecords};
  for (int n = 1; n <= 2001; ++n) lines.push_back(Contact(n));
  lines.push_back("");
  Loaded many;
  Load(File(lines), many, Reading::kExplained);
  EXPECT_EQ(many.count, 1999);
  // The 2000th and 2001st contact lines; the empty line at the end has no text and is not counted.
  EXPECT_EQ(many.file.contact_lines_not_read, 2);
  EXPECT_EQ(many.file.lines, 8 + 2001 + 1);
  EXPECT_EQ(many.file.first_line, kHeader);
  // The later of two COMMENT lines replaces the earlier.
  EXPECT_EQ(many.file.comment, "Nov 93");
  // An operator key is "OPERATOR" followed by digits alone, so "OPERATORS=no" is left out.
  EXPECT_EQ(many.file.operators, (std::vector<std::string>{"Q9ABC", "Q9XY"}));
  EXPECT_EQ(many.LineOf(1999), 8 + 1999);
}

// A table that was not reserved grows with the contacts and ends holding
// them and no more; what is stored is the same.
TEST(ReadDataFileTest, AGrowingTable) {
  std::vector<std::string> lines = {kHeader, kRecords};
  for (int n = 1; n <= 700; ++n) lines.push_back(Contact(n));
  Loaded reserved;
  Load(File(lines), reserved);
  Loaded grown;
  const std::string bytes = File(lines);
  // Read here directly, because Load would reserve the table and it would then have no need to
  // grow.
  MemorySource source(bytes);
  TextReader reader(source);
  EXPECT_EQ(ReadDataFile(reader, nullptr, grown), 700);
  // Entry 0 holds no contact, so 700 contacts need 701 entries. The capacity is checked as well:
  // the room left over from growing must have been given back.
  EXPECT_EQ(grown.table.records.size(), 701u);
  EXPECT_EQ(grown.table.records.capacity(), 701u);
  for (int i = 1; i <= 700; ++i) EXPECT_EQ(Stored(grown.table, i), Stored(reserved.table, i));
}

// What the explained reading notes of a contact line: each field it did not
// store as written, with its text.
TEST(ReadDataFileTest, ExplainedReadingNotesEachFieldNotStoredAsWritten) {
  struct Case {
    std::string line;
    std::string notes;  // "what:field:value:text" for each note, with "|" between
  };
  auto with = [](int field, const std::string& text) { return LineWith(field, text); };
  // Lines made by `with` have one field changed, the others are written out in full. A line of
  // which everything was stored gives no note, and an empty mode is not noted either. In
  // "serial_in_report" the value is what follows the report: "59001" is 59 and 1, while in mode 2
  // the report takes three digits, so "599012" is 599 and 12. Nothing is noted when the serial
  // field has a number of its own.
  const Case cases[] = {
      {with(8, "12"), ""},
      {with(4, "12") , "mode:0:0:12"},
      {with(4, ""), ""},
      {with(8, "ab"), "serial:0:0:ab"},
      {with(12, "-12"), "distance:0:0:-12"},
      {with(13, "361"), "bearing:0:0:361"},
      {with(3, "Q123456789ABCDEF"), "call_cut:0:0:Q123456789ABCDEF"},
      {with(9, "ABCDEFG"), "exchange_cut:0:0:ABCDEFG"},
      {with(10, "JO62QM123"), "locator_cut:0:0:JO62QM123"},
      {"931106;1515;Q5XY;1;59;;59;13;;JO62AA;;20;300;20;;;;;V;",
       "misplaced:0:0:|date:0:0:931106;1|time:0:0:15;Q"},
      {"19931106;1740;Q1LOST", "unended:3:0:Q1LOST"},
      {"19931106;24x0;Q1;1;59;;59;13;;;;;;5;;;;;D;", "time:0:0:24x0|status:0:0:D"},
      {"19931106;1200;Q1;1;59;;59;13;;;;;;5;;;;;x;", "points_status:0:5:x"},
      {"19931106;1200;Q1;1;59;;59;13;;;;;;1000;;;;;V;", "points_over:0:1000:1000"},
      {"19931106;1200;Q1;1;59;;59;13;;;;;;-1;;;;;V;", "points:0:0:-1"},
      {"19931106;1200;Q1;1;59;;59;13;;;;;;5;;;;;E;", "status:0:0:E"},
      {"        ;    ;;;;;;;;;;;;;;;;;V;", "empty_line:0:0:"},
      // a report and a serial number in one field, when the serial's own is empty
      {"19931106;1200;Q1;1;59001;;59020;;;;;;;5;;;;;V;",
       "serial_in_report:5:1:59001|serial_in_report:7:20:59020"},
      {"19931106;1200;Q1;2;599012;;5990;;;;;;;5;;;;;V;",
       "serial_in_report:5:12:599012"},  // CW: three digits of report
      {"19931106;1200;Q1;1;59001;7;59020;7;;;;;;5;;;;;V;", ""},
      {"19931106;1200;Q1;1;590;;59A20;;;;;;;5;;;;;V;", ""},
  };
  // Indexed by the value of ReadingNote, so the names must stand in the order of its enumerators;
  // one added there needs its name at the same place here.
  const char* const kNames[] = {"empty_line", "line_cut", "misplaced", "unended", "date", "time",
                                "call_cut", "mode", "serial", "exchange_cut", "locator_cut",
                                "distance", "bearing", "points", "points_over",
                                "points_no_limit", "points_status", "status",
                                "serial_in_report"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Loaded loaded;
    // The limit of 999 lets the points of 345 and 5 pass, so a note on points comes from the
    // case's own text, as with 1000, which is above it.
    Load(File({kHeader, "MAXQSOPOINTS=999", kRecords, c.line}), loaded, Reading::kExplained);
    std::string notes;
    for (const ContactNote& note : loaded.notes) {
      EXPECT_EQ(note.contact, 1);
      if (!notes.empty()) notes += "|";
      notes += std::string(kNames[static_cast<int>(note.what)]) + ":" +
               std::to_string(note.field) + ":" + std::to_string(note.value) + ":" +
               std::string(loaded.TextOf(note));
    }
    EXPECT_EQ(notes, c.notes);
  }
  // The line cut, and the points with no MAXQSOPOINTS line.
  Loaded cut;
  // The example line is complete well before character 127, so the cut takes only "x" from field
  // 20 and the points of 345 are still read. As no limit is given they cannot be stored, which is
  // the second thing noted.
  Load(File({kHeader, kRecords, Contact(1) + std::string(130, 'x')}), cut,
       Reading::kExplained);
  // Ends the test when there are no notes, since taking the first or last of an empty vector is
  // undefined.
  ASSERT_FALSE(cut.notes.empty());
  EXPECT_EQ(cut.notes[0].what, ReadingNote::kLineCut);
  EXPECT_EQ(cut.notes.back().what, ReadingNote::kPointsNoMaximum);
}

}  // namespace
}  // namespace zmk
