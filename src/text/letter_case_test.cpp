#include "text/letter_case.h"

#include <gtest/gtest.h>

namespace zmk {
namespace {

TEST(LetterCase, CapitalsAndSmallLettersAlike) {
  struct Case {
    const char* text;
    const char* part;
    bool holds;
  };
  const Case cases[] = {
      {"IARU Region 1 UHF", "region 1", true},
      {"\xC3\x96STERREICH VHF", "\xC3\xB6sterreich", true},                    // Ö ö
      {"\xC5\xBDUPANIJA", "\xC5\xBEupanija", true},                            // Ž ž
      {"GDA\xC5\x83SK", "gda\xC5\x84sk", true},                                // Ń ń
      {"CONCURSUL \xC8\x98TEFAN", "\xC8\x99tefan", true},                      // Ș ș
      {"\xC5\xB8", "\xC3\xBF", true},                                          // Ÿ ÿ
      {"\xCE\xA3\xCE\xA0\xCE\x91\xCE\xA1", "\xCF\x83\xCF\x80\xCE\xB1", true},  // ΣΠΑΡ
      {"\xD0\x91\xD0\xAA\xD0\x9B\xD0\x93", "\xD0\xB1\xD1\x8A\xD0\xBB", true},  // БЪЛГ
      {"\xD2\x90\xD0\x86", "\xD2\x91\xD1\x96", true},                          // Ґ І
      {"\xC3\x97", "\xC3\xB7", false},  // × is no letter
      {"\xC4\xB0", "\xC4\xB1", false},  // İ is not ı's
      {"Caf\xC9", "caf\xE9", false},    // not UTF-8: the bytes as written
      {"Caf\xC9", "CAF\xC9", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HoldsIgnoringCase(c.text, c.part), c.holds) << c.text << " / " << c.part;
  }
}

}  // namespace
}  // namespace zmk
