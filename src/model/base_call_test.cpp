#include "model/base_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zmk {
namespace {

TEST(AnalyseCallTest, BaseCallCode) {
  struct Case {
    std::string call;
    int code;  // 10 + length of the base callsign; 0: none
  };
  const std::vector<Case> cases = {
      {"Q9ABC", 15},
      {"Q9ABC/P", 15},  // additions after "/" are not part of it
      {"Q9ABC/MM", 15},
      {"Q9ABC/R", 15},
      {"Q9ABC/5", 15},
      {"Q9ABC/p", 15},
      {"Q9ABC/", 15},
      {"Q9ABC/P/QA", 15},  // the first "/" counts
      {"QA/Q9ABC", 12},    // a prefix before "/" is the base callsign
      {"QA/Q9ABC/P", 12},
      {"Q9ABC/QA", 15},
      {"q9abc", 15},  // case is kept, not judged
      {"Q", 11},
      {"Q9ABCD", 16},
      {"QA1XYZQ", 17},         // seven characters
      {"QA1XYZQR", 17},        // eight: only the first seven
      {"QA1XYZQRS", 17},       // nine
      {"QA1XYZQRSTUVWX", 17},  // fourteen
      {"QA1XYZQRS/P", 17},
      {"QA1XYZQ/P", 17},
      {"QA1XYZ/P", 16},
      {"ERROR", 0},  // no base callsign
      {"ERROR/P", 15},
      {"ERRORS", 16},
      {"error", 15},
      {"ERROR ", 16},
      {" ERROR", 16},
      {"", 0},
      {"/Q9ABC", 0},
      {"/", 0},
      {" ", 11},  // blanks are ordinary characters
      {"\x8e"
       "9ABC",
       15},
  };
  for (const Case& c : cases) {
    CallAnalysis result = AnalyseCall(FixedText<kCallLength>(c.call), nullptr);
    EXPECT_EQ(result.BaseCallCode, c.code) << "call \"" << c.call << "\"";
    EXPECT_EQ(result.Country, 0) << "call \"" << c.call << "\"";
  }
}

}  // namespace
}  // namespace zmk
