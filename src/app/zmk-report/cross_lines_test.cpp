// The cross-check's cut of a log into the lines its listings show, by the
// formats' own line cursors, against a slow twin that cuts the bytes one
// at a time by each format's rules, on random bytes and random lines
// wanted.
#include "app/zmk-report/cross_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace zmk {
namespace {

// The lines of `bytes`, one byte at a time: a data file's end at CR (an LF
// right after it belongs to the end, an LF alone is a character) and at a
// Ctrl-Z; a REG1TEST log's at CR LF, LF or CR.
std::vector<std::string> SlowLines(const std::string& bytes, bool data_file) {
  std::vector<std::string> lines;
  std::size_t end = data_file ? bytes.find('\x1A') : std::string::npos;
  std::string_view text = std::string_view(bytes).substr(0, end);
  for (std::size_t at = 0; at < text.size();) {
    std::string line;
    while (at < text.size() && text[at] != '\r' && (data_file || text[at] != '\n')) {
      line += text[at++];
    }
    if (at < text.size()) at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    lines.push_back(line);
  }
  return lines;
}

TEST(KeepLines, CutsAsTheByteByByteTwin) {
  std::mt19937 random(43);
  const std::string kBytes = "ab;9\r\r\n\n\x1A\x80 ";
  for (int round = 0; round < 20000; ++round) {
    const bool data_file = round % 2 == 0;
    std::string bytes;
    for (std::size_t k = random() % 60; k > 0; --k) {
      bytes += random() % 4 == 0 ? kBytes[random() % kBytes.size()] : 'x';
    }
    std::vector<std::string> lines = SlowLines(bytes, data_file);
    std::vector<LineNumber> wanted;
    for (LineNumber n = 1; n <= static_cast<LineNumber>(lines.size()) + 2; ++n) {
      if (random() % 3 == 0) wanted.push_back(n);
    }
    std::unordered_map<LineNumber, std::string> kept;
    KeepLines(bytes, data_file, wanted, kept);
    std::unordered_map<LineNumber, std::string> expected;
    for (LineNumber n : wanted) {
      if (n <= static_cast<LineNumber>(lines.size())) expected.emplace(n, lines[n - 1]);
    }
    ASSERT_EQ(kept, expected) << (data_file ? "data file " : "REG1TEST ") << bytes;
  }
}

}  // namespace
}  // namespace zmk
