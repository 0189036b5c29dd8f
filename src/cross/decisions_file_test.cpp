/*
 * Checks the reading of decisions files through ParseDecisions alone, with whole small files given
 * as strings. One test reads a sound file and compares the fields; a table of faulty files, run
 * once for each row, pins the line and the wording of the first error. The remaining tests cover
 * the order of errors, decisions that may stand together, the writing of targets so that they read
 * back, and the keys by which sections compare.
 */
#include "cross/decisions_file.h"

#include <gtest/gtest.h>

#include <string>

namespace zmk {
namespace {

constexpr const char* kLog = "a.edi#0123456789ab";

TEST(DecisionsFile, ReadsEachActionWithItsArguments) {
  std::string text =
      "# the committee's rulings\r\n"
      "zmk-decisions 1\r\n"
      "\n"
      "line a.edi#0123456789AB:12 confirm by=OM2XX on=2016-05-20 -- B's log is known wrong\n"
      "line a.edi#0123456789ab:13 void -- not in the other log's paper log\n"
      "line a.edi#0123456789ab:14 pair line b.edi#ba9876543210:20 -- one contact, call busted\n"
      "line a.edi#0123456789ab:15 unpair -- two contacts, not one\n"
      "log \"my log.edi#0123456789ab\" late by=\"Jan Novak\" -- came on day 15\n"
      "log a.edi#0123456789ab section SINGLE -- one operator\n"
      "log a.edi#0123456789ab clock -12 -- PC clock slow\n"
      "log a.edi#0123456789ab charset ISO-8859-2 -- Polish log\n"
      "log a.edi#0123456789ab note -- # 2 of 3 sent by mail\n"
      "contest status preliminary -- first results\n"
      "contest comments-until 2016-06-30 -- the rules' four weeks\n"
      "contest section SINGLE = single, SO, SOSB, \"A. Individual\" -- the society's rules\n";
  DecisionsFile file = ParseDecisions(text);
  // The message after << is built only when the check fails, so errors[0] is not touched while the
  // list is empty.
  ASSERT_TRUE(file.errors.empty()) << file.errors[0].at << ": " << file.errors[0].what;
  // A fatal check, because the lines below index up to decisions[11].
  ASSERT_EQ(file.decisions.size(), 12u);
  const Decision& confirm = file.decisions[0];
  EXPECT_EQ(confirm.at, 4u);
  EXPECT_EQ(confirm.target, DecisionTarget::kLine);
  EXPECT_EQ(confirm.action, DecisionAction::kConfirm);
  // The file writes the hash as ...89AB; it comes back in lower case.
  EXPECT_EQ(LineTargetText(confirm.line), "a.edi#0123456789ab:12");
  EXPECT_EQ(confirm.by, "OM2XX");
  EXPECT_EQ(confirm.on, "2016-05-20");
  EXPECT_EQ(confirm.reason, "B's log is known wrong");
  EXPECT_EQ(LineTargetText(file.decisions[2].other), "b.edi#ba9876543210:20");
  EXPECT_EQ(file.decisions[4].line.log.name, "my log.edi");
  // The name holds a blank, so the whole target is written in quotes, not the name alone.
  EXPECT_EQ(LogTargetText(file.decisions[4].line.log), "\"my log.edi#0123456789ab\"");
  EXPECT_EQ(file.decisions[4].by, "Jan Novak");
  EXPECT_EQ(file.decisions[5].value, "SINGLE");
  EXPECT_EQ(file.decisions[6].minutes, -12);
  EXPECT_EQ(file.decisions[7].value, "ISO-8859-2");
  // The reason starts with "#" and is kept whole: after "--" nothing is a comment.
  EXPECT_EQ(file.decisions[8].reason, "# 2 of 3 sent by mail");
  EXPECT_EQ(file.decisions[9].value, "preliminary");
  EXPECT_EQ(file.decisions[10].value, "2016-06-30");
  const Decision& list = file.decisions[11];
  EXPECT_EQ(list.action, DecisionAction::kSectionList);
  EXPECT_EQ(list.value, "SINGLE");
  EXPECT_EQ(list.spellings, (std::vector<std::string>{"single", "SO", "SOSB", "A. Individual"}));
}

struct ErrorCase {
  const char* text;
  std::uint32_t at;
  const char* what;  // a part of the message
};

// Adds nothing to the gtest base; the class exists to give the table's tests a name and
// GetParam().
class DecisionsFileErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(DecisionsFileErrors, NameTheLineAndWhatIsWrong) {
  const ErrorCase& c = GetParam();
  DecisionsFile file = ParseDecisions(c.text);
  ASSERT_FALSE(file.errors.empty()) << c.text;
  // Only the first error is compared, so a row may cause more. Errors are sorted by line, so the
  // first is the one with the lowest line number.
  EXPECT_EQ(file.errors[0].at, c.at) << c.text;
  EXPECT_NE(file.errors[0].what.find(c.what), std::string::npos) << file.errors[0].what;
}

const ErrorCase kErrorCases[] = {
    {"# ok\nline a.edi#0123456789ab:1 confirm -- ok \xC3(\n", 2, "not UTF-8"},
    {"line a.edi#0123456789ab:1 confirm -- a\x01" "b\n", 1, "control character"},
    {"zmk-decisions 2\n", 1, "version \"2\""},
    {"contest status final -- x\nzmk-decisions 1\n", 2, "comes first"},
    {"station a.edi#0123456789ab note -- x\n", 1, "begins with contest, log or line"},
    {"line a.edi#0123456789ab:1 approve -- x\n", 1, "unknown action \"approve\""},
    {"log a.edi#0123456789ab confirm -- x\n", 1, "unknown action \"confirm\": a log takes"},
    {"line a.edi#0123456789ab:1 confirm\n", 1, "no reason"},
    {"line a.edi#0123456789ab:1 confirm --   \n", 1, "the reason is empty"},
    {"line a.edi#0123456789ab:1 confirm --\n", 1, "the reason is empty"},
    {"line a.edi:1 confirm -- x\n", 1, "NAME#HASH:LINE"},
    {"line a.edi#0123456789ab confirm -- x\n", 1, "NAME#HASH:LINE"},
    {"line a.edi#0123456789ab:0 confirm -- x\n", 1, "NAME#HASH:LINE"},
    {"log a.edi#01234567 remove -- x\n", 1, "NAME#HASH"},
    {"log a.edi#0123456789ag remove -- x\n", 1, "NAME#HASH"},
    {"line a.edi#0123456789ab:1 pair line a.edi#0123456789ab:2 -- x\n", 1, "two lines of one log"},
    {"line a.edi#0123456789ab:1 pair b.edi#0123456789ab:2 -- x\n", 1, "pair line NAME"},
    {"log a.edi#0123456789ab clock 12.5 -- x\n", 1, "whole minutes"},
    {"log a.edi#0123456789ab clock 20000 -- x\n", 1, "whole minutes"},
    {"contest status draft -- x\n", 1, "preliminary or final"},
    {"contest comments-until 2016-02-30 -- x\n", 1, "YYYY-MM-DD"},
    {"line a.edi#0123456789ab:1 confirm on=20160520 -- x\n", 1, "on= takes a date"},
    {"line a.edi#0123456789ab:1 confirm by=A by=B -- x\n", 1, "given twice"},
    {"line a.edi#0123456789ab:1 confirm now -- x\n", 1, "a word too many"},
    {"contest section SINGLE single, SO -- x\n", 1, "NAME = SPELLING"},
    {"contest section SINGLE = single, -- x\n", 1, "NAME = SPELLING"},
    {"log \"a.edi#0123456789ab remove -- x\n", 1, "not closed"},
    {"log a\"b\".edi#0123456789ab remove -- x\n", 1, "quote inside a word"},
    // What decisions say against each other.
    {"line a.edi#0123456789ab:1 confirm -- x\nline a.edi#0123456789AB:1 void -- y\n", 2,
     "has a decision already (line 1)"},
    {"line a.edi#0123456789ab:1 pair line b.edi#0123456789ab:2 -- x\n"
     "line c.edi#0123456789ab:3 pair line b.edi#0123456789ab:2 -- y\n",
     2, "b.edi#0123456789ab:2 is paired twice (line 1)"},
    {"log a.edi#0123456789ab late -- x\nlog a.edi#0123456789ab remove -- y\n", 2,
     "check-log, late, remove or disqualify decision already"},
    {"log a.edi#0123456789ab section A -- x\nlog a.edi#0123456789ab section B -- y\n", 2,
     "a section decision already"},
    {"log a.edi#0123456789ab clock 3 -- x\nlog a.edi#0123456789ab clock 4 -- y\n", 2,
     "a clock decision already"},
    {"contest status preliminary -- x\ncontest status final -- y\n", 2, "a status already"},
    {"contest section SINGLE = SO -- x\nlog a.edi#0123456789ab section multi -- y\n", 2,
     "none of the contest's sections"},
    {"contest section SINGLE = SO -- x\ncontest section MULTI = so -- y\n", 2,
     "another section's list (line 1)"},
};

// A row added to kErrorCases is run without further change.
INSTANTIATE_TEST_SUITE_P(Table, DecisionsFileErrors, testing::ValuesIn(kErrorCases));

TEST(DecisionsFile, ListsEveryErrorByLine) {
  DecisionsFile file = ParseDecisions(
      "line a.edi#0123456789ab:1 confirm -- x\n"
      "bogus\n"
      "line a.edi#0123456789ab:1 void -- y\n"
      "contest status final\n");
  // The clash is found last, after the whole file is read, yet must be listed between the other
  // two: 2, 3, 4.
  ASSERT_EQ(file.errors.size(), 3u);
  EXPECT_EQ(file.errors[0].at, 2u);
  EXPECT_EQ(file.errors[1].at, 3u);
  EXPECT_EQ(file.errors[2].at, 4u);
}

TEST(DecisionsFile, NotesMaySitBesideOtherDecisions) {
  // Two notes on one log do not clash, and remove and section are different kinds. No section list
  // is given, so "SO 6H" is accepted as it is.
  DecisionsFile file = ParseDecisions(
      "log a.edi#0123456789ab note -- one\n"
      "log a.edi#0123456789ab note -- two\n"
      "log a.edi#0123456789ab remove -- three\n"
      "log a.edi#0123456789ab section \"SO 6H\" -- four\n");
  EXPECT_TRUE(file.errors.empty());
  EXPECT_EQ(file.decisions.size(), 4u);
}

TEST(DecisionsFile, TargetsReadBackAsWritten) {
  // Names that would be misread if written bare: a blank or a comma would cut the word and a quote
  // would be refused. The "#" in a#b.edi also tests that the hash is cut at the last one. The
  // plain names must read back too.
  for (const char* name : {"a.edi", "d1/log.edi", "my log.edi", "say \"hi\".edi", "a#b.edi",
                           "x,y.edi", "--odd.edi"}) {
    LineRef line{{name, "0123456789ab"}, 42};
    std::string text = "line " + LineTargetText(line) + " void -- x\n";
    DecisionsFile file = ParseDecisions(text);
    // Fatal, so that decisions[0] is read only when the line gave a decision.
    ASSERT_TRUE(file.errors.empty()) << text << file.errors[0].what;
    EXPECT_EQ(file.decisions[0].line, line) << text;
  }
  // A plain name gets no quotes; the loop alone would not show that, as a quoted target reads back
  // just as well.
  EXPECT_EQ(LogTargetText({"a.edi", "0123456789ab"}), kLog);
}

TEST(DecisionsFile, SectionKeysSqueezeBlanksAndIgnoreCase) {
  EXPECT_EQ(SectionKey("  a.  Individual\t"), "A. INDIVIDUAL");
  EXPECT_EQ(SectionKey("so 6h"), SectionKey("SO   6H"));
  // Nothing but blanks gives an empty key, which the reading of a section list relies on to refuse
  // such a spelling.
  EXPECT_EQ(SectionKey(" \t "), "");
}

}  // namespace
}  // namespace zmk
