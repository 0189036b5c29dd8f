/*
 * Checks that line numbers above the 32-bit range come through layout loading, the explanation of
 * a data file and the rendered text unharmed. Both input files are generated while they are read,
 * with billions of empty lines between a short head and a short tail, so that the lines of
 * interest lie beyond 2^31.
 */
#include "explain/data_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "explain/layout_findings.h"
#include "render/text/text_report.h"
#include "testing/contact_line.h"
#include "testing/memory_env.h"

namespace zmk {
namespace {

// The 1 is widened before the shift, as 2^31 does not fit a 32-bit int. The sum is 2147483748.
constexpr std::int64_t kEmptyLines = (std::int64_t{1} << 31) + 100;
// Both files have two lines before the empty ones, so the first line after them is 2 + 2147483748
// + 1.
constexpr std::int64_t kFirstAfter = 2 + kEmptyLines + 1;  // 2147483751

// Files of more lines than a 32-bit count holds: the line numbers of the
// report and of the layout's findings go on counting.
TEST(ExplainTest, LineNumbersPastTwoToTheThirtyOne) {
  MemoryEnv env;
  env.generated["ZMK.INI"] = [] {
    return std::make_unique<RepeatedByteSource>("CALLPOS=1\r\nTOTALLINELENGTH=14\r\n", '\r',
                                                kEmptyLines, "BADKEY=1\r\n");
  };
  const std::string contact = Contact("QA1X", "JO62QM");
  env.generated["LOG.DAT"] = [&] {
    return std::make_unique<RepeatedByteSource>("[Dravik Data]\r\n[QSORecords]\r\n", '\r',
                                                kEmptyLines,
                                                contact + "\r\n" + contact + "\r\n");
  };
  Cp437Table cp437;
  ASSERT_TRUE(MakeCp437Table(cp437));
  LayoutConfig layout;
  LayoutCheck check(cp437, "ZMK.INI");
  ByteFacts bytes;
  ASSERT_TRUE(LoadLayoutFrom(env, "ZMK.INI", layout, &check, &bytes));
  EXPECT_EQ(layout.TOTALLINELENGTH, 14);
  ReportSetup setup{cp437, &layout, "ZMK.INI", nullptr, std::nullopt, {}, nullptr, {}};
  // Finish puts the layout's findings into the setup, so it must run after the layout is loaded.
  check.Finish(layout, bytes, setup.layout_findings);
  ASSERT_EQ(setup.layout_findings.size(), 1u);
  // rfind with position 0 matches only at the start, so this tests a prefix.
  EXPECT_EQ(setup.layout_findings[0].text.rfind("line 2147483751: the key BADKEY", 0), 0u);

  LogReport report;
  ExplainDataFile(env, setup, "LOG.DAT", *env.OpenForReading("LOG.DAT", "test"), report);
  ASSERT_EQ(report.contacts.size(), 2u);
  EXPECT_EQ(report.contacts[0].line, kFirstAfter);
  EXPECT_EQ(report.totals.lines, kFirstAfter + 1);
  std::string text = RenderTextReport(cp437, report);
  EXPECT_NE(text.find("  data-file lines       2147483752\n"), std::string::npos);
  // The second contact carries two reasons, joined by "; " in the order in which they were found:
  // points before duplicates.
  EXPECT_NE(text.find("  line 2147483752  #2 1200  QA1X  10 points, written as 0: the data file has "
                      "no MAXQSOPOINTS line; duplicate of line 2147483751 (same station "
                      "QA1X)\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace zmk
