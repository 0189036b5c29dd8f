/*
 * Checks the text of contact log lines, comparing composed lines with expected strings character
 * by character. A test fills a Fixture with contacts, rules and column positions, and Line() hands
 * these to a new composer and returns the text it wrote. The hand-written cases pin down how
 * fields share the columns, how codes are chosen and how numbers are formatted. The last test
 * generates layouts and contacts from a fixed seed and requires the composer's usual path and its
 * column walk to agree, both with one composer kept for a whole log and with a new one per
 * contact.
 */
#include "zmklog/log_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "testing/memory_env.h"

namespace zmk {
namespace {

// Tables are reserved through an Env that holds no files.
MemoryEnv memory_env;

// One contact table with the layout and rules a test sets up.
struct Fixture {
  QsoTable table;
  ContestRules rules;
  LayoutConfig layout;
  char band_letter = '\0';

  // The table is reserved here because the tests index records and details directly, up to contact
  // 40, without adding entries first.
  Fixture() { ReserveQsoTable(memory_env, table); }

  // The sources and the composer are built anew on each call, so a test may change the layout,
  // band or contact between two calls and no date is carried over from an earlier line. The
  // composer returns a length, which bounds the string.
  std::string Line(int i) const {
    LogSources sources{table, rules, layout, band_letter};
    LogLineComposer composer(sources);
    char out[kComposeRoom];
    return std::string(out, composer.ComposeLogLine(i, out));
  }

  // A contact like the seventh of a contest log.
  void FillSeventh() {
    QsoRecord& r = table.records[7];
    r.Call = "QQ1QQQ";
    r.QsoDate = 19931102;
    r.QsoTime = 1234;
    r.RstSent = 599;
    r.RstReceived = 579;
    QsoDetail& d = table.details[7];
    d.QsoNoReceived = 15;
    d.WwlReceived = "JN79AB";
    d.Qrb = 345;
    d.Flags |= kNewSquareFlag;
  }

  // Positions are 1-based columns, and a field left at 0 is not placed. The three characters of
  // the sent report at 28 end at column 30, so the number at 31 follows without a gap.
  void LayOutSeventh() {
    auto& pos = layout.positions;
    pos[CALLPOS] = 1;
    pos[DATEPOS] = 12;
    layout.DATEFORMAT = 2;
    pos[TIMEPOS] = 23;
    pos[RSTSENTPOS] = 28;
    pos[QSONOSENTPOS] = 31;
    pos[RSTRECEIVEDPOS] = 36;
    pos[QSONORECEIVEDPOS] = 39;
    pos[WWLRECEIVEDPOS] = 44;
    pos[QRBPOS] = 51;
    pos[NEWWWLPOS] = 58;
    layout.TOTALLINELENGTH = 60;
  }
};

// The result is taken as exactly three characters, so the buffer needs no terminator and a report
// of 0 comes back as three blanks.
std::string Rst(std::uint16_t value) {
  char out[3];
  FormatRst(value, out);
  return std::string(out, 3);
}

std::string QsoNumber(std::uint16_t value) {
  char out[8];
  return std::string(out, FormatQsoNumber(value, out));
}

// The width is a minimum: a longer number is written whole, so the buffer must hold the larger of
// the two.
std::string Padded(std::int32_t value, std::size_t width) {
  char out[16];
  return std::string(out, PadNumber(value, width, out));
}

// Puts `text` at 1-based `column` of a line of blanks `length` long.
std::string Put(std::string line, std::size_t column, const std::string& text) {
  // The column must be at least 1, as column - 1 is unsigned. Text that ran past the end would
  // lengthen the line, so callers keep it inside.
  line.replace(column - 1, text.size(), text);
  return line;
}

TEST(ComposeLogLine, WorkedExample) {
  Fixture f;
  f.FillSeventh();
  f.LayOutSeventh();
  std::string expected(60, ' ');
  expected = Put(expected, 1, "QQ1QQQ");
  expected = Put(expected, 12, "1993.11.02");
  expected = Put(expected, 23, "1234");
  expected = Put(expected, 28, "599");
  // The sent number is the contact's own index, 7, since FillSeventh stores none; the received 15
  // comes from the details.
  expected = Put(expected, 31, " 007");
  expected = Put(expected, 36, "579");
  expected = Put(expected, 39, " 015");
  expected = Put(expected, 44, "JN79AB");
  expected = Put(expected, 51, "   345");
  expected = Put(expected, 58, "N");
  EXPECT_EQ(f.Line(7), expected);
}

// An empty locator at column 44 leaves the filling one column short, so the distance due at 51
// starts at 50. The shift does not carry on: the distance ends at 55, blanks fill up to 57, and
// the mark stands at 58 again.
TEST(ComposeLogLine, EmptyLocatorShiftsTheDistanceOneLeft) {
  Fixture f;
  f.FillSeventh();
  f.LayOutSeventh();
  f.table.details[7].WwlReceived.clear();
  std::string full = f.Line(7);
  ASSERT_EQ(full.size(), 60u);
  std::string expected(60, ' ');
  expected = Put(expected, 1, "QQ1QQQ");
  expected = Put(expected, 12, "1993.11.02");
  expected = Put(expected, 23, "1234");
  expected = Put(expected, 28, "599");
  expected = Put(expected, 31, " 007");
  expected = Put(expected, 36, "579");
  expected = Put(expected, 39, " 015");
  expected = Put(expected, 50, "   345");
  expected = Put(expected, 58, "N");
  EXPECT_EQ(full, expected);
}

TEST(ComposeLogLine, ColumnWalkRules) {
  struct Case {
    const char* what;
    int call_pos;
    int date_pos;
    int length;
    const char* call;
    const char* expected;
  };
  // Contact 1 has a call and a date of eight characters. With the date at column 12, a call of 12
  // characters covers that column and the date is dropped, while one of 11 ends just before it and
  // both appear. With an empty call at 1 and the date at 5, the date starts at 4.
  const Case cases[] = {
      {"no length gives an empty line", 1, 0, 0, "Q9ABC", ""},
      {"no positions give blanks", 0, 0, 10, "Q9ABC", "          "},
      {"a field running past the end is cut", 7, 0, 10, "QA1XYZ/P12", "      QA1X"},
      {"a position beyond the end places nothing", 11, 0, 10, "Q9ABC", "          "},
      {"of equal positions the date wins", 1, 1, 10, "Q9ABC", "19931102  "},
      {"a field inside an earlier one is not written", 1, 12, 14, "Q9ABCDEFGHIJ",
       "Q9ABCDEFGHIJ  "},
      {"a field right after an earlier one follows it", 1, 12, 20, "Q9ABCDEFGHI",
       "Q9ABCDEFGHI19931102 "},
      {"an empty text fills no column", 1, 5, 14, "", "   19931102   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.table.records[1].Call = c.call;
    f.table.records[1].QsoDate = 19931102;
    f.layout.positions[CALLPOS] = static_cast<std::uint8_t>(c.call_pos);
    f.layout.positions[DATEPOS] = static_cast<std::uint8_t>(c.date_pos);
    f.layout.TOTALLINELENGTH = static_cast<std::uint8_t>(c.length);
    EXPECT_EQ(f.Line(1), c.expected);
  }
}

// Texts as wide on every line are judged once against their room; one
// that runs into the next field hides it on every line, as the walk does.
TEST(ComposeLogLine, FixedWidthTextsThatRunIntoTheNextField) {
  Fixture f;
  f.table.records[1].RstSent = 599;
  f.table.records[1].QsoTime = 1234;
  f.table.records[1].Call = "Q9ABC";
  f.layout.positions[RSTSENTPOS] = 1;
  // The report covers columns 1 to 3, so a number due at column 3 is dropped whole rather than
  // written from column 4.
  f.layout.positions[QSONOSENTPOS] = 3;
  f.layout.TOTALLINELENGTH = 8;
  EXPECT_EQ(f.Line(1), "599     ");
  // Position 0 takes both fields out of the layout, so the report still stored in the contact no
  // longer shows.
  f.layout.positions[RSTSENTPOS] = 0;
  f.layout.positions[QSONOSENTPOS] = 0;
  f.layout.positions[TIMEPOS] = 1;
  f.layout.positions[CALLPOS] = 5;
  // This format writes the time as 12:34, five characters that cover column 5, where the call
  // should start.
  f.layout.TIMEFORMAT = 2;
  f.layout.TOTALLINELENGTH = 12;
  EXPECT_EQ(f.Line(1), "12:34       ");
  f.layout.TIMEFORMAT = 0;  // four characters: the call follows
  EXPECT_EQ(f.Line(1), "1234Q9ABC   ");
}

TEST(ComposeLogLine, LongestLineIs255) {
  Fixture f;
  f.layout.TOTALLINELENGTH = 255;
  f.layout.MEMO = std::string(255, 'm');
  // Columns 250 to 255 leave room for six of the memo's 255 characters. 255 is also the largest
  // length the 8-bit setting can hold.
  f.layout.positions[MEMOPOS] = 250;
  std::string line = f.Line(1);
  EXPECT_EQ(line, std::string(249, ' ') + std::string(6, 'm'));
}

TEST(ComposeLogLine, BandModeAndQslCodes) {
  Fixture f;
  f.layout.positions[FREQUENCYPOS] = 1;
  f.layout.positions[MODEPOS] = 6;
  f.layout.positions[QSLPOS] = 10;
  f.layout.TOTALLINELENGTH = 12;
  // Band letters count from A, so C selects entry 2 and E entry 4. In each pair the first code
  // serves mode 1 and the second mode 2; the cases below show mode 4 taking the second code as
  // well, and modes 0 and 9 the first.
  f.layout.BandCodes[2] = {"144", "144CW"};
  f.layout.BandCodes[4] = {"432", "432CW"};
  f.layout.ModeCodes[1] = "SSB";
  f.layout.ModeCodes[2] = "CW";
  // The codes stand in the order Q, R, S, X, backslash, and the last one serves an empty or any
  // other tested letter, such as Z.
  f.layout.QslCodes = {"PR", "RC", "SE", "EX", "PB", "--"};
  struct Case {
    char band;
    int mode;
    const char* qsl;
    const char* expected;
  };
  // A lower-case c or a zero band letter finds no code, so the mode due at column 6 starts at 5.
  // The QSL code is still at 10, because the mode's text is not empty.
  const Case cases[] = {
      {'C', 1, "Q", "144  SSB PR "},
      {'C', 2, "R", "144CWCW  RC "},
      // an empty mode or band code shifts what follows one column left
      {'E', 4, "S", "432CW   SE  "},
      {'E', 0, "X", "432     EX  "},
      {'C', 9, "\\", "144     PB  "},
      {'C', 1, "", "144  SSB -- "},
      {'c', 1, "Z", "    SSB  -- "},
      {'\0', 2, "", "    CW   -- "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    f.band_letter = c.band;
    // The cases share contact 1, so its flags are cleared to keep one case's mode and QSL bits out
    // of the next.
    f.table.details[1].Flags = 0;
    SetMode(f.table, 1, c.mode);
    SetQsl(f.table, 1, c.qsl);
    EXPECT_EQ(f.Line(1), c.expected);
  }
}

TEST(ComposeLogLine, OwnDataExchangeAndNumbers) {
  Fixture f;
  f.rules.OWNCALL = "Q9ABC/P";
  f.rules.OWNWWL = "JO62QM";
  f.rules.OWNOPTIONALEXCHANGE = "AB";
  auto& pos = f.layout.positions;
  pos[OWNCALLPOS] = 1;
  pos[OWNWWLPOS] = 9;
  pos[OWNOPTEXCHANGEPOS] = 16;
  pos[OPTEXCHANGERECEIVEDPOS] = 19;
  pos[QTFPOS] = 26;
  pos[QSOPOINTSPOS] = 30;
  pos[NEWOPTEXCHANGEPOS] = 37;
  pos[NEWDXCCPOS] = 38;
  f.layout.TOTALLINELENGTH = 38;
  f.table.details[3].Qtf = 45;
  f.table.details[3].QsoPoints = 1234;
  f.table.details[3].Flags |= kNewExchangeFlag;
  // Unlike an empty locator, an empty received exchange does not pull the next field left: the
  // bearing keeps columns 26 to 28 here and in the line with QRS below.
  EXPECT_EQ(f.Line(3), "Q9ABC/P JO62QM AB         45   1234 N ");
  f.table.details[3].OptExchangeReceived = "QRS";
  EXPECT_EQ(f.Line(3), "Q9ABC/P JO62QM AB QRS     45   1234 N ");
}

// The last digit of a report may become a letter or a blank: 596 gives 59A and 590 gives 59 with a
// blank. A contact number of 0 is blank, whereas PadNumber writes the digit 0. Numbers too wide
// for their field grow instead of being cut, as 10000 does.
TEST(LogFormats, RstQsoNumberAndPadding) {
  EXPECT_EQ(Rst(0), "   ");
  EXPECT_EQ(Rst(599), "599");
  EXPECT_EQ(Rst(590), "59 ");
  EXPECT_EQ(Rst(596), "59A");
  EXPECT_EQ(Rst(594), "59S");
  EXPECT_EQ(Rst(595), "59M");
  EXPECT_EQ(Rst(500), "50 ");
  EXPECT_EQ(QsoNumber(0), "    ");
  EXPECT_EQ(QsoNumber(7), " 007");
  EXPECT_EQ(QsoNumber(15), " 015");
  EXPECT_EQ(QsoNumber(123), " 123");
  EXPECT_EQ(QsoNumber(1234), "1234");
  EXPECT_EQ(Padded(345, 6), "   345");
  EXPECT_EQ(Padded(45, 3), " 45");
  EXPECT_EQ(Padded(20018, 6), " 20018");
  EXPECT_EQ(Padded(-5, 3), " -5");
  EXPECT_EQ(Padded(1234567, 6), "1234567");
  EXPECT_EQ(Padded(0, 6), "     0");
  EXPECT_EQ(Padded(1000, 6), "  1000");
  EXPECT_EQ(Padded(999999, 6), "999999");
  EXPECT_EQ(Padded(1234, 3), "1234");
  EXPECT_EQ(Padded(7, 1), "7");
  EXPECT_EQ(Padded(45, 8), "      45");
  EXPECT_EQ(QsoNumber(1000), "1000");
  EXPECT_EQ(QsoNumber(9999), "9999");
  EXPECT_EQ(QsoNumber(10000), "10000");
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

// The length runs from 0 to `most` inclusive, so empty texts, which shift the next field, turn up
// too. The characters include blanks and a byte outside ASCII.
std::string RandomText(std::mt19937& random, std::size_t most) {
  static const std::string kChars = "AQ9/ .x\x80-";
  std::string text;
  for (std::size_t k = random() % (most + 1); k > 0; --k) text += kChars[random() % kChars.size()];
  return text;
}

// A layout of every kind: in half the rounds each placed field has room
// for its widest text, so that the template serves; in the others the
// columns fall anywhere.
void RandomLayout(std::mt19937& random, bool spaced, LayoutConfig& layout) {
  // Starting from a default layout keeps the positions of skipped fields from holding values of an
  // earlier one.
  layout = LayoutConfig();
  layout.DATEFORMAT = static_cast<std::uint8_t>(random() % 40);
  layout.TIMEFORMAT = static_cast<std::uint8_t>(random() % 4);
  for (BandCodePair& pair : layout.BandCodes) {
    pair.phone = RandomText(random, 6);
    pair.morse = RandomText(random, 6);
  }
  for (std::string& code : layout.ModeCodes) code = RandomText(random, 5);
  for (std::string& code : layout.QslCodes) code = RandomText(random, 4);
  layout.MEMO = RandomText(random, random() % 5 == 0 ? 200 : 20);
  std::size_t column = 1;
  for (int field = 0; field < kFieldCount; ++field) {
    if (random() % 5 == 0) continue;
    if (spaced) {
      // Columns advance by 14 to 16 for each placed field and are held at 255, since a larger
      // value would wrap round in eight bits and land near the start of the line.
      layout.positions[field] = static_cast<std::uint8_t>(std::min<std::size_t>(column, 255));
      column += 14 + random() % 3;
    } else {
      layout.positions[field] = static_cast<std::uint8_t>(random() % 256);
    }
  }
  layout.TOTALLINELENGTH = static_cast<std::uint8_t>(spaced ? 255 : random() % 256);
}

void RandomContact(std::mt19937& random, QsoTable& table, int i) {
  QsoRecord& r = table.records[i];
  QsoDetail& d = table.details[i];
  // A quarter of the dates are one fixed day, and the rest are numbers of eight digits that need
  // not be calendar dates.
  r.QsoDate = random() % 4 == 0 ? 19930101 : 19000101 + static_cast<std::int32_t>(random() % 3000000);
  r.QsoTime = static_cast<std::uint16_t>(random() % 2400);
  r.Call = RandomText(random, 14);
  r.RstSent = static_cast<std::uint16_t>(random() % 1000);
  r.RstReceived = static_cast<std::uint16_t>(random() % 1000);
  d.QsoNoReceived = static_cast<std::uint16_t>(random() % 10000);
  d.OptExchangeReceived = RandomText(random, 6);
  d.WwlReceived = RandomText(random, 8);
  d.Qrb = static_cast<std::int16_t>(random() % 20019);
  d.Qtf = static_cast<std::int16_t>(random() % 361);
  d.QsoPoints = static_cast<std::int32_t>(random() % (random() % 2 ? 1000 : 1000000));
  // The flags start from zero because the steps below fill separate bit groups, the last of them
  // bits 2 to 4.
  d.Flags = 0;
  SetModeFlags(d.Flags, static_cast<int>(random() % 16));
  SetFlagBits(d.Flags, kQslMask, kQslShift, static_cast<QsoFlags>(random() % 6));
  d.Flags |= static_cast<QsoFlags>(random() % 8) << 2;  // the new-multiplier flags
}

// The template and the column walk write the same line for every layout
// and contact; and one composer for a whole log, which keeps the last
// date it wrote, writes the lines a fresh composer writes for each.
TEST(ComposeLogLine, TheTemplateAndTheWalkAgree) {
  // The fixed seed repeats the same sequence on each run, so the round and contact in a failure
  // message are enough to find the case again.
  std::mt19937 random(37);
  constexpr int kContacts = 40;
  for (int round = 0; round < 3000; ++round) {
    Fixture f;
    RandomLayout(random, round % 2 == 0, f.layout);
    f.rules.OWNCALL = RandomText(random, 14);
    f.rules.OWNWWL = RandomText(random, 8);
    f.rules.OWNOPTIONALEXCHANGE = RandomText(random, 6);
    f.band_letter = static_cast<char>('A' + random() % 18);
    for (int i = 1; i <= kContacts; ++i) {
      if (i == 1 || random() % 3 == 0) {
        RandomContact(random, f.table, i);
      } else {  // the date of the contact before, as most logs have it
        // The whole contact is drawn again and just its date is put back, so runs of equal dates
        // reach the composer's kept date while the other fields still vary.
        std::int32_t date = f.table.records[i - 1].QsoDate;
        RandomContact(random, f.table, i);
        f.table.records[i].QsoDate = date;
      }
    }
    LogSources sources{f.table, f.rules, f.layout, f.band_letter};
    // This composer outlives the contact loop, so whatever it keeps from one line is in play for
    // the next; the table is filled before it starts.
    LogLineComposer whole_log(sources);
    for (int i = 1; i <= kContacts; ++i) {
      char line[kComposeRoom];
      char walked[kComposeRoom];
      std::string composed(line, whole_log.ComposeLogLine(i, line));
      // A new composer for each contact keeps the walk independent of earlier lines, so a stale
      // date in whole_log would show as a difference.
      LogLineComposer fresh(sources);
      ASSERT_EQ(composed, std::string(walked, fresh.WalkColumns(i, walked)))
          << "round " << round << ", contact " << i;
      ASSERT_EQ(composed, f.Line(i)) << "round " << round << ", contact " << i;
    }
  }
}

}  // namespace
}  // namespace zmk
