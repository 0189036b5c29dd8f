#include "model/country_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "testing/memory_env.h"

namespace zmk {
namespace {

// A small list in the form of the field's file: overrides, a row of
// another award list ("*"), whole calls, an alias that two rows give, and
// lines of other forms.
const char kSmallList[] =
    "QA,Testland,100,EU,14,28,50.00,-10.00,-1.0,QA QB =QB1WC(15)[28] "
    "QC(14)[27]<1/2>{EU}~1~;\n"
    "*QB9,Testisland,100,EU,15,28,37.50,-14.00,-1.0,QB9 QB9Z;\r\n"
    "QD,Other,200,EU,14,28,50.00,-10.00,-1.0,QD QA =QB1WC QB1W;\n"
    "\n"
    "QE,Broken,300,EU,14,28,50.00,-10.00,-1.0,QE\n"      // no ";"
    "QF,Broken,x,EU,14,28,50.00,-10.00,-1.0,QF;\n"       // no DXCC number
    "QG,Broken,300,EU,14,28,50.00,-10.00,QG;\n"          // nine fields
    "QH,Bro,ken,300,EU,14,28,50.00,-10.00,-1.0,QH;\n"    // eleven fields
    "QJ,Last,400,EU,14,28,50.00,-10.00,-1.0,QJ =QJ/MM";  // no line end, no ";"

TEST(ReadCountryList, RowsAliasesAndLinesNotRead) {
  CountryList list;
  ReadCountryList(kSmallList, list);
  EXPECT_EQ(list.entities, 3);
  EXPECT_EQ(list.skipped, 6);  // the empty line and the five broken ones
  struct Case {
    const char* call;
    int dxcc;
  };
  const Case cases[] = {
      {"QA1ABC", 100}, {"QC1ABC", 100},  // a prefix with overrides
      {"QB9ABC", 100}, {"QB9ZZ", 100},   // a "*" row's number is its DXCC entity's
      {"QB1WC", 100},   // a whole call with overrides; the first row holds
      {"QB1WCX", 200},  // no whole call: the longest prefix, QB1W
      {"QD1ABC", 200}, {"qd1abc", 200},                 // compared in capitals
      {"QE1ABC", 0},   {"QF1ABC", 0},   {"QJ1ABC", 0},  // rows not read
      {"QZ1ABC", 0},   {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookupCountry(list, c.call), c.dxcc) << c.call;
  }
  // Entities by name: the first row that gives a number names it.
  EXPECT_EQ(NameOfCountry(list, 100), "Testland");
  EXPECT_EQ(NameOfCountry(list, 200), "Other");
  EXPECT_EQ(NameOfCountry(list, 300), "");
}

TEST(LoadCountryFile, MissingFileEndsTheRun) {
  MemoryEnv env;
  CountryList list;
  try {
    LoadCountryFile(env, "CTY.CSV", list);
    ADD_FAILURE() << "a missing list did not end the run";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code, kErrFileNotFound);
    EXPECT_EQ(error.location, "LoadCountryFile");
  }
  env.files["CTY.CSV"] = kSmallList;
  LoadCountryFile(env, "CTY.CSV", list);
  EXPECT_EQ(list.entities, 3);
  EXPECT_EQ(list.name, "CTY.CSV");
}

// The list that Debian ships in hamradio-files, which make test installs;
// without it the test fails.
constexpr const char* kDebianList = "/usr/share/hamradio-files/cty.csv";

bool LoadDebianList(CountryList& list) {
  std::ifstream in(kDebianList, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ReadCountryList(bytes.str(), list);
  return true;
}

TEST(LookupCountry, RulesWithTheDebianList) {
  CountryList list;
  ASSERT_TRUE(LoadDebianList(list))
      << kDebianList << " is missing: install the Debian package hamradio-files";
  EXPECT_EQ(list.entities, 346);
  EXPECT_EQ(list.skipped, 0);
  struct Case {
    const char* call;
    int dxcc;
  };
  const Case cases[] = {
      {"OK/Q9ABC", 503},     {"Q9ABC/OK", 503},  // the shortest part names the country
      {"Q9ABC/P", 0},        {"UA9ABC/3", 54},   // the call area replaces the digit
      {"SV1ABC/9", 40},      {"SV1ABC/5", 45},  {"DL1ABC/LH", 230},
      {"DL1ABC/P/QRP", 230}, {"G4ABC/MM", 0},  // maritime mobile: no country
      {"4U1VIC", 206},       {"IT9ABC", 248},   {"dl1abc", 230},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookupCountry(list, c.call), c.dxcc) << c.call;
  }
}

}  // namespace
}  // namespace zmk
