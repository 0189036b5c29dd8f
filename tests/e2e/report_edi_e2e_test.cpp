// zmk-report --edi: the REG1TEST export read back by the test-only reader,
// a round trip from a REG1TEST log turned into a data file by hand, the
// example's header and marks, "?" for bytes outside ASCII, and the cases
// where nothing is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testing/contact_line.h"
#include "testing/reg1test_reader.h"
#include "zmk_runner.h"

namespace zmk_test {
namespace {

using zmk::Contact;
using zmk::Reg1Test;

RunResult RunReport(const TempDir& dir, const std::vector<std::string>& args) {
  RunOptions options;
  options.drive_root = dir.path() + "/root";
  return RunBinary(ZMK_REPORT_BINARY, dir.path(), args, options);
}

Reg1Test Read(const std::string& bytes) {
  Reg1Test file;
  std::string error;
  EXPECT_TRUE(zmk::ReadReg1Test(bytes, file, error)) << error;
  return file;
}

std::string Example(const std::string& name) {
  return TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/" + name);
}

// A REG1TEST log turned into a data file by hand comes back with its
// dates, times, calls, modes, reports, received numbers, exchanges,
// locators and points.
TEST(ReportEdi, RoundTripOfAHandMadeLog) {
  TempDir dir;
  dir.Write("ORIGINAL.DAT", Fixture("edi/ORIGINAL.DAT"));
  RunResult run = RunReport(dir, {"--edi", "OUT.EDI", "ORIGINAL.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  Reg1Test original = Read(Fixture("edi/ORIGINAL.EDI"));
  Reg1Test exported = Read(dir.Read("OUT.EDI"));
  ASSERT_EQ(exported.records.size(), original.records.size());
  for (std::size_t n = 0; n < original.records.size(); ++n) {
    const auto& want = original.records[n];
    const auto& got = exported.records[n];
    for (int field : {0, 1, 2, 3, 4, 6, 8, 9, 10}) {
      EXPECT_EQ(got[field], want[field]) << "record " << n << " field " << field;
    }
    EXPECT_EQ(std::atoi(got[7].c_str()), std::atoi(want[7].c_str())) << "record " << n;
  }
  for (const char* key : {"TName", "TDate", "PCall", "PWWLo", "PExch", "PBand", "CQSOs",
                          "CQSOP", "CWWLs", "CExcs", "CDXCs", "CODXC"}) {
    EXPECT_EQ(exported.Value(key), original.Value(key)) << key;
  }
}

// The example: the header's counts, the marks of the checking, the
// contacts left out, and the report beside it as usual.
TEST(ReportEdi, TheExample) {
  TempDir dir;
  dir.Write("LOG.DAT", Example("LOG.DAT"));
  dir.Write("ZMK.INI", Example("ZMK.INI"));
  RunResult run = RunReport(dir, {"--edi", "LOG.EDI", "LOG.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("== LOG.DAT =="), std::string::npos);
  Reg1Test edi = Read(dir.Read("LOG.EDI"));
  EXPECT_EQ(edi.header[0].first, "TName");
  EXPECT_EQ(edi.header.back().first, "CODXC");
  EXPECT_EQ(edi.header.size(), 36u);
  EXPECT_EQ(edi.Value("TName"), "Q9ABC/P in the November VHF contest, 144 MHz section");
  EXPECT_EQ(edi.Value("PCall"), "Q9ABC/P");
  EXPECT_EQ(edi.Value("PWWLo"), "JO62QM");
  EXPECT_EQ(edi.Value("PBand"), "144 MHz");
  EXPECT_EQ(edi.Value("MOpe1"), "Q9ABC;QA1XYZ");
  // Of the records written: not the contacts without a date or a callsign.
  EXPECT_EQ(edi.Value("CQSOs"), "41;1");
  EXPECT_EQ(edi.Value("CQSOP"), "9844");
  EXPECT_EQ(edi.Value("CWWLs"), "31;0;1");
  EXPECT_EQ(edi.Value("CExcs"), ";;");  // no exchange type
  EXPECT_EQ(edi.Value("CDXCs"), ";;");  // no country list
  EXPECT_EQ(edi.Value("CToSc"), "");
  EXPECT_EQ(edi.Value("CODXC"), "QP8SS;JN67WT;525");
  const std::vector<std::string> remarks = {
      "Converted from LOG.DAT by zmk-report 1.22",
      "Line 33: contact without a date left out (zmk writes 19930101)",
      "Line 43: QJ8II left out, status E", "Line 48: contact without a callsign left out"};
  EXPECT_EQ(edi.remarks, remarks);
  ASSERT_EQ(edi.records.size(), 42u);  // 41 with status V and the duplicate
  EXPECT_NE(run.out.find("  LOG.EDI: 2 contacts without a callsign or a real date and time "
                         "left out of the export (its [Remarks] name each); CQSOs and CQSOP "
                         "count the records written\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(edi.records[0],
            (std::vector<std::string>{"931106", "1400", "QA1XYZ", "1", "59", "001", "59",
                                      "001", "", "JO62PL", "12", "", "N", "", ""}));
  EXPECT_EQ(edi.records[8][2], "Q2DEF");
  EXPECT_EQ(edi.records[8][10], "0");
  EXPECT_EQ(edi.records[8][14], "D");
  EXPECT_EQ(dir.Read("ZMK.LOG"), "");
}

// A report field that holds the serial number too gives both fields of
// the record; an own locator of 4 characters leaves PWWLo empty, and says
// so.
TEST(ReportEdi, SplitReportsAndAnOwnSquare) {
  TempDir dir;
  dir.Write("LOG.DAT", "[Dravik Data]\r\nMAXQSOPOINTS=300\r\nOWNWWL=EM31\r\n[QSORecords]\r\n"
                       "19931102;1200;Q9ABC;1;59001;;59020;;;EM32AA;;1;1;10;;;;;V;\r\n");
  dir.Write("ZMK.INI", Example("ZMK.INI"));
  RunResult run = RunReport(dir, {"--edi", "LOG.EDI", "LOG.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  Reg1Test edi = Read(dir.Read("LOG.EDI"));
  EXPECT_EQ(edi.Value("PWWLo"), "");
  ASSERT_EQ(edi.records.size(), 1u);
  EXPECT_EQ(std::vector<std::string>(edi.records[0].begin() + 4, edi.records[0].begin() + 8),
            (std::vector<std::string>{"59", "001", "59", "020"}));
  EXPECT_NE(run.out.find("  LOG.EDI: PWWLo is empty in the export: zmk does not take the "
                         "own locator EM31 (it takes 6 or 8 characters). Fix: give OWNWWL "
                         "as 6 characters\n"),
            std::string::npos)
      << run.out;
}

TEST(ReportEdi, BytesOutsideAsciiAreCounted) {
  TempDir dir;
  dir.Write("LOG.DAT",
            "[Dravik Data]\r\nComment=M\x81nchen \x1b\r\nOWNCALL=Q9ABC\r\n"
            "[QSORecords]\r\n" +
                Contact("Q\x84X", "JO62QM", "\xe1") + "\r\n");
  RunResult run = RunReport(dir, {"--json", "--edi", "LOG.EDI", "LOG.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  Reg1Test edi = Read(dir.Read("LOG.EDI"));
  EXPECT_EQ(edi.Value("TName"), "M?nchen ?");
  EXPECT_EQ(edi.records[0][2], "Q?X");
  EXPECT_EQ(edi.records[0][8], "?");
  EXPECT_EQ(edi.Value("CODXC"), "Q?X;JO62QM;1");  // the best DX: the call a second time
  EXPECT_NE(
      run.out.find(
          "{\"file\":\"LOG.EDI\",\"code\":\"edi_not_ascii\",\"text\":\"5 bytes "
          "outside printable ASCII written as \\\"?\\\" in the export\",\"count\":5}"),
      std::string::npos)
      << run.out;
}

// A ";" inside one value of the header would split it: into MOpe1 a call
// of its own, into TName a second field.
TEST(ReportEdi, SemicolonsInsideHeaderValuesAreCounted) {
  TempDir dir;
  dir.Write("LOG.DAT",
            "[Dravik Data]\r\nCOMMENT=A;B\r\nOWNCALL=Q9;ABC\r\n"
            "OWNOPTIONALEXCHANGE=X;Y\r\n[Operators]\r\nOperator1=OP;ONE\r\n"
            "Operator2=OP2\r\n[QSORecords]\r\n" +
                Contact("QA1X", "JO62QM") + "\r\n");
  RunResult run = RunReport(dir, {"--json", "--edi", "LOG.EDI", "LOG.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  Reg1Test edi = Read(dir.Read("LOG.EDI"));
  EXPECT_EQ(edi.Value("TName"), "A?B");
  EXPECT_EQ(edi.Value("PCall"), "Q9?ABC");
  EXPECT_EQ(edi.Value("PExch"), "X?Y");
  EXPECT_EQ(edi.Value("MOpe1"), "OP?ONE;OP2");
  EXPECT_NE(run.out.find("{\"file\":\"LOG.EDI\",\"code\":\"edi_not_ascii\",\"text\":\"4 "
                         "\\\";\\\" inside a header value written as \\\"?\\\" in the "
                         "export\",\"count\":4}"),
            std::string::npos)
      << run.out;
}

TEST(ReportEdi, NothingWrittenAndTheFilesRefused) {
  TempDir dir;
  const std::string data =
      "[Dravik Data]\r\n[QSORecords]\r\n" + Contact("Q9ABC") + "\r\n";
  dir.Write("LOG.DAT", data);
  dir.Write("EMPTY.DAT", "[Dravik Data]\r\n[QSORecords]\r\n");
  dir.Write("CTY.INI", "COUNTRYFILE=NOPE.CSV\r\n");
  dir.Write("OLD.EDI", "an earlier export");
  struct stat before;
  ASSERT_EQ(::stat((dir.path() + "/OLD.EDI").c_str(), &before), 0);
  ASSERT_EQ(RunReport(dir, {"--edi", "OLD.EDI", "LOG.DAT"}).status, 0);
  struct stat after;
  ASSERT_EQ(::stat((dir.path() + "/OLD.EDI").c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);  // replaced whole, by a new file
  EXPECT_EQ(dir.Read("OLD.EDI").rfind("[REG1TEST;1]\r\n", 0), 0u);

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"--edi", "X.EDI", "EMPTY.DAT"},
       1,
       "zmk-report: X.EDI: the log has no contacts, so there is nothing to export; "
       "nothing "
       "written\n"},
      {{"--layout", "CTY.INI", "--edi", "X.EDI", "LOG.DAT"},
       1,
       "zmk-report: LOG.DAT: zmk would end with \"Runtime error 2 at LoadCountryFile.\": "
       "the "
       "country list NOPE.CSV is not there\n"},
      {{"--edi", "LOG.DAT", "LOG.DAT"},
       1,
       "zmk-report: LOG.DAT: cannot be written: it is one of the files read\n"},
      {{"--edi", "Zmk.Log", "LOG.DAT"},
       1,
       "zmk-report: Zmk.Log: not written: ZMK.LOG is zmk's log, which zmk-report never "
       "writes\n"},
      {{"--edi", "X.EDI", "LOG.DAT", "EMPTY.DAT"},
       2,
       "zmk-report: --edi exports one log, not 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    RunResult run = RunReport(dir, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
  }
  EXPECT_FALSE(dir.Exists("X.EDI"));
  EXPECT_FALSE(dir.Exists("Zmk.Log"));
  EXPECT_EQ(dir.Read("LOG.DAT"), data);

  // No "?" is counted for an export that is not written.
  dir.Write("HOST.DAT", "[Dravik Data]\r\n[QSORecords]\r\n" + Contact("Q\x84X") + "\r\n");
  RunResult host = RunReport(dir, {"--edi", "HOST.DAT", "HOST.DAT"});
  EXPECT_EQ(host.status, 1);
  EXPECT_EQ(host.out.find("edi_not_ascii"), std::string::npos);
  EXPECT_EQ(host.out.find("outside printable ASCII"), std::string::npos);
}

// A name taken as written must not read as an input when the next program
// looks for its files: the layout found as zmk.ini, the data file found by
// its DOS name.
TEST(ReportEdi, AnOutputNeverStandsInForAnInput) {
  TempDir dir;
  dir.Write("zmk.ini", "CALLPOS=1\r\nTOTALLINELENGTH=14\r\n");
  dir.Write("LOG.DAT", "[Dravik Data]\r\n[QSORecords]\r\n" + Contact("Q9ABC") + "\r\n");
  dir.Write("root/LOGS/X.DAT",
            "[Dravik Data]\r\n[QSORecords]\r\n" + Contact("Q9ABC") + "\r\n");
  const std::string refused =
      ": cannot be written: it is one of the files read\n";
  RunResult layout = RunReport(dir, {"--edi", "ZMK.INI", "LOG.DAT"});
  EXPECT_EQ(layout.status, 1);
  EXPECT_EQ(layout.err, "zmk-report: ZMK.INI" + refused);
  EXPECT_FALSE(dir.Exists("ZMK.INI"));
  RunResult dos = RunReport(dir, {"--edi", "C:\\LOGS\\X.DAT", "C:\\LOGS\\X.DAT"});
  EXPECT_EQ(dos.status, 1);
  EXPECT_EQ(dos.err, "zmk-report: C:\\LOGS\\X.DAT" + refused);
  EXPECT_FALSE(dir.Exists("C:\\LOGS\\X.DAT"));
}

}  // namespace
}  // namespace zmk_test
