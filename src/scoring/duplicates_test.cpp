/*
 * Runs the duplicate pass on small logs built from rule definitions and contact lines. Most
 * results are compared as a string with one status letter per contact, the rest through MarkOf,
 * which reads the mark back from the flags. The packed base callsign is also checked against the
 * plain way of cutting it out, over random calls and codes, and the completeness tests are tried
 * one rule at a time.
 */
#include "scoring/duplicates.h"

#include <gtest/gtest.h>

#include <random>

#include "model/base_call.h"
#include "testing/test_log.h"

namespace zmk {
namespace {

const std::vector<std::string> kPoints = {"MAXQSOPOINTS=100"};

std::string MarkedStatuses(const std::vector<std::string>& contacts) {
  TestLog log(kPoints, contacts);
  MarkDuplicates(log.sources(), log.count);
  return log.Statuses();
}

// Covers a base call at the start of the call, one before a slash, none at all for ERROR and the
// empty call, and one of nine characters cut to seven. The rover test is exact: a lower-case r or
// a further letter after /R fails it, while /R alone passes.
TEST(BaseCallAndRover, Basics) {
  TestLog log({}, {Contact("Q9ABC/P"), Contact("QA/Q9ABC"), Contact("ERROR"),
                   Contact("QA1XYZABC"), Contact("")});
  EXPECT_EQ(BaseCall(log.table, 1), "Q9ABC");
  EXPECT_EQ(BaseCall(log.table, 2), "QA");
  EXPECT_EQ(BaseCall(log.table, 3), "");
  EXPECT_EQ(BaseCall(log.table, 4), "QA1XYZA");
  EXPECT_EQ(BaseCall(log.table, 5), "");
  EXPECT_TRUE(IsRover("Q9ABC/R"));
  EXPECT_FALSE(IsRover("Q9ABC/r"));
  EXPECT_FALSE(IsRover("Q9ABC/RR"));
  EXPECT_FALSE(IsRover("R"));
  EXPECT_FALSE(IsRover("/"));
  EXPECT_TRUE(IsRover("/R"));
}

TEST(MarkDuplicates, Rules) {
  struct Case {
    const char* what;
    std::vector<std::string> contacts;
    const char* statuses;
  };
  // In the A, B, A case the third contact meets the second as survivor, not the first, so its
  // locator counts as new. In the E case the pass does not look at the status the earlier contact
  // came with: it keeps its E, and the later one gets the D.
  const Case cases[] = {
      {"one contact", {Contact("Q9ABC")}, "V"},
      {"a station worked three times",
       {Contact("Q9ABC"), Contact("QA1XYZ"), Contact("Q9ABC/P"), Contact("Q9ABC")},
       "VVDD"},
      {"a rover from A, B and A",
       {Contact("Q8ROV/R", "JO62AA"), Contact("Q8ROV/R", "JO63AA"),
        Contact("Q8ROV/R", "JO62AA")},
       "VVV"},
      {"a rover twice from one locator",
       {Contact("Q8ROV/R", "JO62AA"), Contact("Q8ROV/R", "JO62AA")},
       "VD"},
      {"one call of the pair ends in /R",
       {Contact("Q8ROV", "JO62AA"), Contact("Q8ROV/R", "JO63AA"),
        Contact("Q8ROV/R", "JO63AA")},
       "VVD"},
      {"ERROR calls and empty calls are one station",
       {Contact("ERROR"), Contact("Q9ABC"), Contact("ERROR"), Contact("")},
       "VVDD"},
      {"calls differing in case are different stations",
       {Contact("Q9ABC"), Contact("q9abc")},
       "VV"},
      {"an E contact beats a later valid one",
       {Contact("Q9ABC", "", "", "E"), Contact("Q9ABC")},
       "ED"},
      {"only seven characters of the base call count",
       {Contact("QA1XYZAB"), Contact("QA1XYZAC")},
       "VD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MarkedStatuses(c.contacts), c.statuses);
  }
}

// The points go as soon as the contact is marked: no scoring step runs between the pass and these
// checks.
TEST(MarkDuplicates, LoserLosesItsPoints) {
  TestLog log(kPoints, {Contact("Q9ABC"), Contact("Q9ABC")});
  MarkDuplicates(log.sources(), log.count);
  EXPECT_EQ(log.table.details[1].QsoPoints, 10);
  EXPECT_EQ(log.table.details[2].QsoPoints, 0);
}

TEST(MarkDuplicates, CompleteContactBeatsAnEarlierIncompleteOne) {
  // The first contact has an empty field for the report sent and 59 for the one received, so under
  // RSTUSED=1 it fails at the report sent.
  TestLog log({"RSTUSED=1"}, {"19931102;1200;Q9ABC;1;;;59;;;;;;;;;;;;V;",
                              Contact("Q9ABC"), Contact("Q9ABC")});
  // Without a country every contact would be incomplete, and the first would then win as the
  // earlier one.
  for (int i = 1; i <= log.count; ++i) log.table.records[i].Country = 12;
  EXPECT_FALSE(IsComplete(log.sources(), 1));  // no report sent
  EXPECT_TRUE(IsComplete(log.sources(), 2));
  MarkDuplicates(log.sources(), log.count);
  // The complete second contact wins, then beats the third as the earlier one.
  EXPECT_EQ(log.Statuses(), "DVD");
  EXPECT_EQ(MarkOf(log.table, 1).lost_to, 2);
  EXPECT_EQ(MarkOf(log.table, 1).lacked, Missing::kReportSent);  // why it lost
  EXPECT_EQ(MarkOf(log.table, 2).lost_to, 0);
  EXPECT_EQ(MarkOf(log.table, 3).lost_to, 2);
  EXPECT_EQ(MarkOf(log.table, 3).lacked, Missing::kNothing);
}

// Every contact marked D keeps the contact it lost to and the rule; the
// others keep no mark, also one with status D in the data file.
TEST(MarkDuplicates, KeepsEachMark) {
  TestLog log(kPoints,
              {Contact("Q8ROV/R", "JO62AA"), Contact("Q8ROV/R", "JO63AA"),
               Contact("Q9ABC"), Contact("Q8ROV/R", "JO63AA"), Contact("Q9ABC"),
               Contact("Q7XY", "", "", "D")});
  MarkDuplicates(log.sources(), log.count);
  EXPECT_EQ(log.Statuses(), "VVVDDD");
  // Contact 4 lost to contact 2, the rover's latest survivor, and not to contact 1, whose locator
  // differs. Contact 6 came with status D but met no earlier contact of its station, so its
  // lost_to stays 0.
  const std::pair<int, bool> marks[] = {{0, false}, {0, false}, {0, false},
                                        {2, true},  {3, false}, {0, false}};
  for (int i = 1; i <= log.count; ++i) {
    EXPECT_EQ(MarkOf(log.table, i).lost_to, marks[i - 1].first) << i;
    EXPECT_EQ(MarkOf(log.table, i).rover, marks[i - 1].second) << i;
  }
}

// The base call read from the call a word at a time is the one cut out of
// it, for every call and every code.
TEST(BaseCallValue, BothWaysAgree) {
  // The fixed seed gives the same calls and codes on each run, so a failure can be repeated.
  std::mt19937 random(31);
  const std::string kChars = "Q9ABC/PR/0\x80 ";
  QsoTable table;
  // Contacts count from 1, so two elements are needed to hold one contact.
  table.records.resize(2);
  table.details.resize(2);
  for (int round = 0; round < 100000; ++round) {
    std::string call;
    for (std::size_t k = random() % 16; k > 0; --k) call += kChars[random() % kChars.size()];
    QsoRecord& record = table.records[1];
    record.Call = call;
    // The code the reader gives, or any code at all.
    std::uint8_t& code = table.details[1].BaseCallCode;
    // Random codes run from 0 to 159, that is starts 0 to 15 and lengths 0 to 9. They include
    // start 0, starts beyond the end of the call, and lengths 8 and 9, which both ways have to cut
    // to seven.
    code = round % 2 == 0 ? BaseCallCodeOf(record.Call)
                          : static_cast<std::uint8_t>(random() % 160);
    ASSERT_EQ(BaseCallValue(table, 1), SortValue(BaseCall(table, 1)))
        << call << " " << int(code);
  }
}

TEST(IsComplete, TestsInOrder) {
  struct Case {
    std::vector<std::string> definitions;
    std::string contact;
    int country;
    bool complete;
  };
  // Each rule is tried on both sides of its limit: QSOUSED=1 demands a serial number and 2 does
  // not, and the four-character locator JO62 fails for WWLTYPE N but passes for S. With DXCC the
  // exchange is left empty and the contact is still complete, because no database applies.
  const Case cases[] = {
      {{}, Contact("Q9ABC"), 0, false},  // no country number
      {{}, Contact("Q9ABC"), 7, true},
      {{}, Contact("Q9"), 7, false},
      {{}, Contact("ERROR"), 7, false},
      {{"QSOUSED=1"}, "19931102;1200;Q9ABC;1;59;;59;;", 7, false},
      {{"QSOUSED=2"}, "19931102;1200;Q9ABC;1;59;;59;;", 7, true},
      {{"WWLUSED=1", "WWLTYPE=N"}, Contact("Q9ABC", "JO62"), 7, false},
      {{"WWLUSED=1", "WWLTYPE=S"}, Contact("Q9ABC", "JO62"), 7, true},
      {{"OPTIONALEXCHANGETYPE=DXCC"}, Contact("Q9ABC"), 7, true},  // list mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contact);
    TestLog log(c.definitions, {c.contact});
    log.table.records[1].Country = static_cast<std::uint16_t>(c.country);
    EXPECT_EQ(IsComplete(log.sources(), 1), c.complete);
  }
}

// Every contact is compared with the first one, which never loses to an equal, so 1999 contacts
// leave one V and 1998 D.
TEST(MarkDuplicates, OneStationThroughoutAWholeLog) {
  std::vector<std::string> contacts(1999, Contact("Q9ABC"));
  std::string expected = "V" + std::string(1998, 'D');
  EXPECT_EQ(MarkedStatuses(contacts), expected);
}

}  // namespace
}  // namespace zmk
