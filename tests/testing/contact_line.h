// The one builder of contact lines for tests: a data-file contact line
// with the given call, locator, exchange and status, 10 points, without
// its line end.
#ifndef ZMK_TESTING_CONTACT_LINE_H_
#define ZMK_TESTING_CONTACT_LINE_H_

#include <string>

namespace zmk {

inline std::string Contact(const std::string& call, const std::string& locator = "",
                           const std::string& exchange = "",
                           const std::string& status = "V") {
  return "19931102;1200;" + call + ";1;59;;59;1;" + exchange + ";" + locator +
         ";;1;1;10;;;;;" + status + ";";
}

}  // namespace zmk

#endif  // ZMK_TESTING_CONTACT_LINE_H_
