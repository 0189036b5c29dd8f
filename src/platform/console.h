// The console: the program's few messages, each a whole line ended with
// CR LF. Lines are collected and written to standard output at once by
// Flush, which main calls before the program ends.
// Tested end to end by tests/e2e/conversion_e2e_test.cpp and
// startup_e2e_test.cpp.
#ifndef ZMK_PLATFORM_CONSOLE_H_
#define ZMK_PLATFORM_CONSOLE_H_

#include <string>

namespace zmk {

class Console {
 public:
  void WriteLine(const std::string& line) {
    text_ += line;
    text_ += "\r\n";
  }
  // Everything written so far.
  const std::string& text() const { return text_; }
  // Writes the collected lines to file descriptor `fd`.
  void Flush(int fd);

 private:
  std::string text_;
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_CONSOLE_H_
