// The fast paths of lines.h against slow twins on random inputs: the line
// cursor, which looks at 8 bytes at a time, against a byte-by-byte cut; the
// UTF-8 test, which passes ASCII 8 bytes at a time, against a decoder of
// one code point after another.
#include "reg1test/lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zmk {
namespace {

struct SlowLine {
  std::string bytes;
  bool ascii = true;
};

// The lines of `bytes`, each ended by CR LF, LF or CR, one byte at a time.
std::vector<SlowLine> SlowLines(const std::string& bytes) {
  std::vector<SlowLine> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    SlowLine line;
    while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n') {
      line.ascii &= static_cast<unsigned char>(bytes[at]) < 0x80;
      line.bytes += bytes[at++];
    }
    if (at < bytes.size()) {
      bool crlf = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
      at += crlf ? 2 : 1;
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(LineCursor, CutsAsTheByteByByteTwin) {
  std::mt19937 random(29);
  const std::string kBytes = "abcdefgh \t;[\r\n\r\n\x80\xC3\xA9\xFF";
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    std::size_t size = random() % (round % 4 == 0 ? 200 : 24);
    for (std::size_t k = 0; k < size; ++k) {
      // Long runs without a line end now and then, across several words.
      bytes += random() % 3 == 0 ? kBytes[random() % kBytes.size()] : 'x';
    }
    std::vector<SlowLine> expected = SlowLines(bytes);
    LineCursor cursor(bytes);
    FileLine line;
    std::size_t n = 0;
    for (; cursor.Next(line); ++n) {
      ASSERT_LT(n, expected.size()) << bytes;
      ASSERT_EQ(line.bytes, expected[n].bytes) << "line " << n << " of " << bytes;
      ASSERT_EQ(line.ascii, expected[n].ascii) << "line " << n << " of " << bytes;
    }
    ASSERT_EQ(n, expected.size()) << bytes;
    ASSERT_EQ(cursor.Left(), 0u);
  }
}

// Whether `text` is UTF-8, one code point after another: each of the
// shortest form, none a surrogate or past U+10FFFF.
bool SlowIsUtf8(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    std::uint32_t lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                        : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || text.size() - at < length) return false;
    std::uint32_t point = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(k) & 0xC0) != 0x80) return false;
      point = point << 6 | (byte(k) & 0x3F);
    }
    const std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return false;
    }
    at += length;
  }
  return true;
}

// `point` in UTF-8, surrogates and all.
std::string Encoded(std::uint32_t point) {
  std::string out;
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | point >> 6);
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | point >> 12);
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | point >> 18);
    out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
  return out;
}

TEST(IsUtf8, AgreesWithTheDecoderTwin) {
  std::mt19937 random(31);
  // Code points near the edges of each length, the surrogates and the end.
  const std::uint32_t kEdges[] = {0x7F,   0x80,   0x7FF,  0x800,   0xD7FF,   0xD800,
                                  0xDFFF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF, 0x110000};
  int valid = 0;
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    std::size_t pieces = random() % 8;
    for (std::size_t k = 0; k < pieces; ++k) {
      switch (random() % 6) {
        case 0:  // a run of ASCII, often a word long or more
          text.append(random() % 20, static_cast<char>('a' + random() % 26));
          break;
        case 1:
          text += Encoded(kEdges[random() % std::size(kEdges)]);
          break;
        case 2:
          text += Encoded(static_cast<std::uint32_t>(random() % 0x110000));
          break;
        case 3:  // a sequence cut short
          text += Encoded(0x80 + static_cast<std::uint32_t>(random() % 0x10FF80)).substr(0, 1);
          break;
        case 4: {  // a lead whose next byte decides (overlong, surrogate, too large)
          const char kLeads[] = "\xC0\xC1\xC2\xE0\xED\xEF\xF0\xF4\xF5";
          text += kLeads[random() % (sizeof kLeads - 1)];
          for (std::size_t n = random() % 4; n > 0; --n) {
            text += static_cast<char>(0x80 + random() % 0x40);
          }
          break;
        }
        default:  // any byte: overlong leads, stray continuations
          text += static_cast<char>(random() % 256);
          break;
      }
    }
    bool expected = SlowIsUtf8(text);
    valid += expected;
    ASSERT_EQ(IsUtf8(text), expected) << text;
  }
  EXPECT_GT(valid, 5000);  // both answers were put to the test
  EXPECT_LT(valid, 45000);
}

}  // namespace
}  // namespace zmk
