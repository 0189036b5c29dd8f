/*
 * Checks how status, mode and QSL state share one flags word per table entry, and how setting a
 * status can zero the entry's points. Each test gets a newly reserved table from the fixture and
 * drives it through the setters and getters. Where the layout itself is tested, the flags word is
 * written or compared directly, so a mistake shared by a setter and its getter still shows.
 */
#include "model/qso_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/memory_env.h"

namespace zmk {
namespace {

// Tables are reserved through an Env that holds no files.
MemoryEnv memory_env;

// Bits 0 to 1, 6 to 9 and 11 to 13 of the word, as masks 0x3, 0x3C0 and 0x3800. They are spelled
// out here, so a sub-field that moves in the table code makes a test fail.
constexpr QsoFlags kStatusBits = 0x3u;
constexpr QsoFlags kModeBits = 0xFu << 6;
constexpr QsoFlags kQslBits = 0x7u << 11;

class QsoTableTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so no table content carries over; only
  // memory_env is shared.
  void SetUp() override { ReserveQsoTable(memory_env, table_); }
  QsoTable table_;
};

TEST_F(QsoTableTest, ReserveGivesAllEntriesEmpty) {
  ASSERT_EQ(table_.records.size(), 2001u);
  ASSERT_EQ(table_.details.size(), 2001u);
  for (int i : {0, 1, 1000, 2000}) {
    EXPECT_EQ(table_.details[i].Flags, 0u);
    EXPECT_EQ(GetStatus(table_, i), 'V');
    EXPECT_EQ(GetMode(table_, i), 0);
    EXPECT_EQ(GetQsl(table_, i), ' ');
  }
}

TEST_F(QsoTableTest, SetStatusAndThePointsRule) {
  struct Case {
    std::string before;  // status text set first, with 50 points
    std::string text;
    char status;
    int points;
  };
  // Points survive only when the text begins with exactly 'V'. Reading back 'V' is not enough: "X"
  // and the empty text also give status V, yet the 50 points become 0.
  const std::vector<Case> cases = {
      {"V", "V", 'V', 50}, {"V", "Valid", 'V', 50},  // only the first character
      {"V", "D", 'D', 0},  {"V", "Dupe", 'D', 0},   {"V", "E", 'E', 0},
      {"V", "I", 'I', 0},  {"V", "d", 'V', 0},  // exact case
      {"V", "v", 'V', 0},  {"V", "X", 'V', 0},      {"V", "", 'V', 0},
      {"V", " D", 'V', 0}, {"E", "D", 'D', 0},  // a new status replaces the old
      {"I", "V", 'V', 50}, {"D", "E", 'E', 0},      {"I", "Q", 'V', 0},
  };
  for (const Case& c : cases) {
    SetStatus(table_, 7, c.before);
    // Set after the first SetStatus, which would itself zero them for D, E or I.
    table_.details[7].QsoPoints = 50;
    SetStatus(table_, 7, c.text);
    EXPECT_EQ(GetStatus(table_, 7), c.status)
        << "from " << c.before << " with \"" << c.text << "\"";
    EXPECT_EQ(table_.details[7].QsoPoints, c.points)
        << "from " << c.before << " with \"" << c.text << "\"";
  }
}

TEST_F(QsoTableTest, SetQslTakesTheFirstCharacter) {
  struct Case {
    std::string text;
    char letter;
  };
  const std::vector<Case> cases = {
      {"Q", 'Q'},  {"QX", 'Q'}, {"\\", '\\'}, {"R", 'R'}, {"S", 'S'}, {"X", 'X'},
      {"XQ", 'X'}, {"q", ' '},  {"Z", ' '},   {"", ' '},  {" ", ' '}, {" Q", ' '},
  };
  // Starting from R, code 3, shows that old bits are cleared: were Q, code 1, merely ORed in, 3 |
  // 1 would still read as 'R'.
  for (const Case& c : cases) {
    SetQsl(table_, 3, "R");  // a state that every case must replace
    SetQsl(table_, 3, c.text);
    EXPECT_EQ(GetQsl(table_, 3), c.letter) << "text \"" << c.text << "\"";
  }
}

TEST_F(QsoTableTest, ModeRoundTrip) {
  // Four bits hold 0 to 15. The entry is not reset between rounds, so the step from 7 (0111) to 8
  // (1000) would read 15 if old bits stayed.
  for (int mode = 0; mode <= 15; ++mode) {
    SetMode(table_, 12, mode);
    EXPECT_EQ(GetMode(table_, 12), mode);
  }
}

TEST_F(QsoTableTest, BitLayoutOfTheFlagsWord) {
  struct Case {
    const char* what;
    void (*set)(QsoTable&);
    QsoFlags flags;
  };
  const std::vector<Case> cases = {
      {"status D", [](QsoTable& t) { SetStatus(t, 1, "D"); }, 1u},
      {"status E", [](QsoTable& t) { SetStatus(t, 1, "E"); }, 2u},
      {"status I", [](QsoTable& t) { SetStatus(t, 1, "I"); }, 3u},
      {"status V", [](QsoTable& t) { SetStatus(t, 1, "V"); }, 0u},
      {"mode 1", [](QsoTable& t) { SetMode(t, 1, 1); }, 1u << 6},
      {"mode 9", [](QsoTable& t) { SetMode(t, 1, 9); }, 9u << 6},
      {"mode 15", [](QsoTable& t) { SetMode(t, 1, 15); }, 15u << 6},
      {"QSL Q", [](QsoTable& t) { SetQsl(t, 1, "Q"); }, 1u << 11},
      {"QSL \\", [](QsoTable& t) { SetQsl(t, 1, "\\"); }, 2u << 11},
      {"QSL R", [](QsoTable& t) { SetQsl(t, 1, "R"); }, 3u << 11},
      {"QSL S", [](QsoTable& t) { SetQsl(t, 1, "S"); }, 4u << 11},
      {"QSL X", [](QsoTable& t) { SetQsl(t, 1, "X"); }, 5u << 11},
  };
  for (const Case& c : cases) {
    // Starting from 0 and comparing the whole word catches stray bits too: mode 9 must give
    // exactly 0x240.
    table_.details[1].Flags = 0;
    c.set(table_);
    EXPECT_EQ(table_.details[1].Flags, c.flags) << c.what;
  }
}

TEST_F(QsoTableTest, GettersReadTheirBits) {
  // Written without the setters: 0x2800 is QSL code 5, 0x1C0 is mode 7, and 2 is status E.
  table_.details[4].Flags = (5u << 11) | (7u << 6) | 2u;
  EXPECT_EQ(GetStatus(table_, 4), 'E');
  EXPECT_EQ(GetMode(table_, 4), 7);
  EXPECT_EQ(GetQsl(table_, 4), 'X');

  // Bits outside the three sub-fields are not read.
  table_.details[4].Flags = ~(kStatusBits | kModeBits | kQslBits) | (2u << 11) | 3u;
  EXPECT_EQ(GetStatus(table_, 4), 'I');
  EXPECT_EQ(GetMode(table_, 4), 0);
  EXPECT_EQ(GetQsl(table_, 4), '\\');
}

TEST_F(QsoTableTest, EachSetterChangesOnlyItsOwnBits) {
  struct Case {
    const char* what;
    void (*set)(QsoTable&);
    QsoFlags cleared;  // the sub-field the setter writes to 0
  };
  const std::vector<Case> cases = {
      {"status V", [](QsoTable& t) { SetStatus(t, 9, "V"); }, kStatusBits},
      {"status empty", [](QsoTable& t) { SetStatus(t, 9, ""); }, kStatusBits},
      {"mode 0", [](QsoTable& t) { SetMode(t, 9, 0); }, kModeBits},
      {"QSL none", [](QsoTable& t) { SetQsl(t, 9, ""); }, kQslBits},
      {"QSL other", [](QsoTable& t) { SetQsl(t, 9, "Z"); }, kQslBits},
  };
  for (const Case& c : cases) {
    // Each case writes a zero sub-field into a word of ones, so exactly the bits of its mask must
    // drop out: mode 0 leaves 0xFFFFFC3F.
    table_.details[9].Flags = 0xFFFFFFFFu;
    c.set(table_);
    EXPECT_EQ(table_.details[9].Flags, ~c.cleared) << c.what;
  }
}

TEST_F(QsoTableTest, SubFieldsAndPointsAreIndependent) {
  table_.details[20].QsoPoints = 321;
  SetStatus(table_, 20, "E");
  SetMode(table_, 20, 9);
  SetQsl(table_, 20, "\\");
  table_.details[20].QsoPoints = 123;  // points set after the status stay

  SetMode(table_, 20, 4);
  SetQsl(table_, 20, "S");
  EXPECT_EQ(GetStatus(table_, 20), 'E');
  EXPECT_EQ(table_.details[20].QsoPoints, 123);

  // Of the three setters, only the status one may touch the points: D zeroes the 123, while mode 4
  // and S stay.
  SetStatus(table_, 20, "D");
  EXPECT_EQ(GetMode(table_, 20), 4);
  EXPECT_EQ(GetQsl(table_, 20), 'S');
  EXPECT_EQ(table_.details[20].QsoPoints, 0);

  // Neighbouring entries are not touched.
  EXPECT_EQ(table_.details[19].Flags, 0u);
  EXPECT_EQ(table_.details[21].Flags, 0u);

  // The outermost entries work like any other.
  SetStatus(table_, 0, "I");
  SetMode(table_, 2000, 15);
  EXPECT_EQ(GetStatus(table_, 0), 'I');
  EXPECT_EQ(GetMode(table_, 2000), 15);
  EXPECT_EQ(GetStatus(table_, 2000), 'V');
}

}  // namespace
}  // namespace zmk
