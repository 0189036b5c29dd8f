// Test-only reader of REG1TEST files, the format zmk-report exports: the
// header's key=value lines, the remarks and the records, with the checks
// that a file is of the form (CR LF line ends, 7-bit printable ASCII, the
// sections in their order, as many records as the section line says, 15
// fields each).
#ifndef ZMK_TESTING_REG1TEST_READER_H_
#define ZMK_TESTING_REG1TEST_READER_H_

#include <string>
#include <utility>
#include <vector>

namespace zmk {

struct Reg1Test {
  std::vector<std::pair<std::string, std::string>> header;  // in file order
  std::vector<std::string> remarks;
  std::vector<std::vector<std::string>> records;  // the fields of each record

  // The value of header key `key`; empty when there is none.
  std::string Value(const std::string& key) const;
};

// Reads `bytes`; false, with `error` saying what is wrong, when they are
// not a REG1TEST file.
bool ReadReg1Test(const std::string& bytes, Reg1Test& file, std::string& error);

}  // namespace zmk

#endif  // ZMK_TESTING_REG1TEST_READER_H_
