#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace zmk {
namespace {

// Of all 256 bytes only "a".."z" and "A".."Z" change, each to its pair,
// in any locale.
TEST(AsciiCase, OnlyAsciiLettersFold) {
  std::setlocale(LC_ALL, "");  // whatever the user's locale, nothing changes
  for (int byte = 0; byte < 256; ++byte) {
    char c = static_cast<char>(byte);
    bool small = byte >= 'a' && byte <= 'z', capital = byte >= 'A' && byte <= 'Z';
    EXPECT_EQ(AsciiUpper(c), small ? static_cast<char>(byte - 32) : c) << byte;
    EXPECT_EQ(AsciiLower(c), capital ? static_cast<char>(byte + 32) : c) << byte;
  }
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(Capitals("s51a/p \x82t\xC3\xA9"), "S51A/P \x82T\xC3\xA9");
}

TEST(AsciiCase, SameIgnoringCase) {
  struct Case {
    std::string a;
    std::string b;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"ZMK.INI", "zmk.ini", true},
      {"", "", true},
      {"abc", "abd", false},
      {"abc", "ab", false},
      {"a", "A", true},
      {"@", "`", false},        // 0x40 and 0x60 are no letter pair
      {"[", "{", false},        // nor are 0x5B and 0x7B
      {"\x82", "\x90", false},  // code page 437 letters keep their case
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(SameIgnoringCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

TEST(AsciiCase, BeginningsAndOrder) {
  const struct {
    const char* a;
    const char* b;
    bool starts;  // a begins with b
    bool less;    // a before b
  } cases[] = {
      {"[reg1test;1]", "[REG1TEST;", true, false},
      {"PBand", "pband", true, false},
      {"PBan", "pband", false, true},
      {"pcall", "PBand", false, false},
      {"Zeta", "alpha", false, false},  // Z after a, whatever the case
      {"\xC3\xA9", "z", false, false},  // bytes above 127 after every ASCII letter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartsIgnoringCase(c.a, c.b), c.starts) << c.a << " / " << c.b;
    EXPECT_EQ(LessIgnoringCase(c.a, c.b), c.less) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace zmk
