// DXCC countries from the field's prefix list, switched on by COUNTRYFILE
// in ZMK.INI: the new-country column, the completeness rule of the
// duplicate pass, and the list as an input (a missing list ends the run;
// the list is never the name that ZMK.LOG replaces). Without the key the
// results are those of a log without countries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "testing/contact_line.h"
#include "zmk_runner.h"

namespace zmk_test {
namespace {

using zmk::Contact;

constexpr const char* kDebianList = "/usr/share/hamradio-files/cty.csv";

// Call at 1, locator at 16, the new-square and new-country columns.
const char kLayout[] =
    "CALLPOS=1\r\nWWLRECEIVEDPOS=16\r\nNEWWWLPOS=24\r\nNEWDXCCPOS=26\r\nTOTALLINELENGTH="
    "26\r\n";

std::string Line(const std::string& call, const std::string& locator, bool new_square,
                 bool new_country) {
  std::string line(26, ' ');
  line.replace(0, call.size(), call);
  line.replace(15, locator.size(), locator);
  line[23] = new_square ? 'N' : ' ';
  line[25] = new_country ? 'N' : ' ';
  return line + "\r\n";
}

// Contacts with Germany (230), the Czech Republic (503), England (223) and
// a maritime mobile (no country); RSTUSED=1, so a contact without reports
// is incomplete. DL2BB is worked twice: the earlier contact has no
// reports, so the later one is kept when countries are known.
const char kDefinitions[] = "RSTUSED=1\r\nWWLUSED=1\r\nWWLTYPE=N\r\n";
std::string Contacts() {
  return Contact("DL1AA", "JO62QM") + "\r\n" +           // 1 Germany, new
         Contact("OK1AA", "JO60AA", "", "E") + "\r\n" +  // 2 status E: not counted
         Contact("OK2AA", "JN89AA") + "\r\n" +           // 3 Czech Republic, new
         "19931102;1200;DL2BB;1;;;;1;;JO50AA;;1;1;10;;;;;V;\r\n" +  // 4 no reports
         Contact("G4AA", "IO91AA") + "\r\n" +                       // 5 England, new
         Contact("DL2BB", "JO50AA") + "\r\n" +                      // 6 complete: kept
         Contact("G4BB/MM", "IN99AA") + "\r\n";                     // 7 no country
}

struct Converted {
  RunResult run;
  std::string log;
};

Converted Convert(const std::string& layout) {
  TempDir dir;
  dir.Write("ZMK.INI", layout);
  dir.Write("LOG.DAT", "[Dravik Data]\r\n" + std::string(kDefinitions) +
                           "[QSORecords]\r\n" + Contacts());
  Converted result;
  result.run = RunZmk(dir.path(), {"LOG.DAT"});
  result.log = dir.Read("ZMK.LOG");
  return result;
}

TEST(Countries, NewCountriesAndTheCompleteContactKept) {
  ASSERT_TRUE(std::filesystem::exists(kDebianList))
      << kDebianList << " is missing: install the Debian package hamradio-files";
  Converted with = Convert(std::string(kLayout) + "COUNTRYFILE=" + kDebianList + "\r\n");
  EXPECT_EQ(with.run.out, Lines({kBanner}));
  EXPECT_EQ(with.run.status, 0);
  EXPECT_EQ(with.log, Line("DL1AA", "JO62QM", true, true) +      //
                          Line("OK2AA", "JN89AA", true, true) +  //
                          Line("G4AA", "IO91AA", true, true) +   //
                          Line("DL2BB", "JO50AA", true, false) +
                          Line("G4BB/MM", "IN99AA", true, false));
}

TEST(Countries, WithoutTheKeyNoContactHasACountry) {
  Converted without = Convert(kLayout);
  EXPECT_EQ(without.run.out, Lines({kBanner}));
  // No country: the earlier DL2BB is kept, and no column is marked.
  EXPECT_EQ(without.log, Line("DL1AA", "JO62QM", true, false) +
                             Line("OK2AA", "JN89AA", true, false) +
                             Line("DL2BB", "JO50AA", true, false) +
                             Line("G4AA", "IO91AA", true, false) +
                             Line("G4BB/MM", "IN99AA", true, false));
}

TEST(Countries, TheListIsAnInput) {
  struct Case {
    const char* what;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"a list that is not there", "COUNTRYFILE=CTY.CSV",
       "Runtime error 2 at LoadCountryFile."},
      {"a directory", "COUNTRYFILE=LISTS", "Runtime error 5 at LoadCountryFile."},
      {"a named pipe", "COUNTRYFILE=PIPE", "Runtime error 2 at LoadCountryFile."},
      {"the name ZMK.LOG", "COUNTRYFILE=ZMK.LOG", "Runtime error 5 at WriteLog."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("ZMK.INI", std::string(kLayout) + c.key + "\r\n");
    dir.Write("LOG.DAT", "[Dravik Data]\r\n[QSORecords]\r\n" + Contacts());
    dir.Write("ZMK.LOG", "QA,Testland,100,EU,14,28,50.00,-10.00,-1.0,QA;\n");
    dir.MakeDir("LISTS");
    ASSERT_EQ(mkfifo((dir.path() + "/PIPE").c_str(), 0600), 0);
    RunOptions options;
    options.timeout_seconds = 10;
    RunResult run = RunBinary(ZMK_BINARY, dir.path(), {"LOG.DAT"}, options);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.out, Lines({kBanner, c.expected}));
    EXPECT_EQ(dir.Read("ZMK.LOG"), "QA,Testland,100,EU,14,28,50.00,-10.00,-1.0,QA;\n");
  }
}

}  // namespace
}  // namespace zmk_test
