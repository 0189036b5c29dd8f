/*
 * Checks how TextReader splits bytes into lines: line ends, Ctrl-Z, cut lines, the end of the file
 * and lines that cross a refill of the buffer. Most tests are tables of cases, read to the end by
 * ReadAll and compared with the expected lines. ExpectLines reads each case twice, from memory and
 * one byte at a time, so that both the quick path of ReadLine and its pieced path must give the
 * same answer. The last tests compare SkipEmptyLines with plain reading and watch the size of the
 * reads.
 */
#include "platform/text_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "testing/memory_env.h"

namespace zmk {
namespace {

// Hands out one byte per read, so that every byte starts a new buffer.
class TrickleSource : public ByteSource {
 public:
  explicit TrickleSource(const std::string& bytes) : bytes_(bytes) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    // The 0 at the end of the bytes is what the reader takes for the physical end.
    if (size == 0 || offset_ == bytes_.size()) return 0;
    buffer[0] = bytes_[offset_++];
    return 1;
  }
  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
  void Close() override {}

 private:
  // A reference, so the string must outlive the source.
  const std::string& bytes_;
  std::size_t offset_ = 0;
};

// Asks AtEnd before each line, since ReadLine gives an empty line both for an empty line and past
// the end; only AtEnd tells the two apart.
std::vector<std::string> ReadAll(ByteSource& source, std::size_t limit) {
  TextReader reader(source);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) {
    lines.emplace_back(reader.ReadLine(limit));
    if (lines.size() > 100000) break;  // a reader that never ends
  }
  // Past the end every line is empty and the end stays.
  EXPECT_EQ(reader.ReadLine(limit), "");
  EXPECT_TRUE(reader.AtEnd());
  return lines;
}

struct Case {
  const char* what;
  std::string bytes;
  std::size_t limit;
  std::vector<std::string> lines;
};

// With one byte in the buffer, ReadLine never sees the byte after a CR and hands every line to
// ReadPiecedLine. A case that passes in one buffer and fails here points to the refill.
void ExpectLines(const Case& c) {
  MemorySource memory(c.bytes);
  EXPECT_EQ(ReadAll(memory, c.limit), c.lines) << c.what << " (one buffer)";
  TrickleSource trickle(c.bytes);
  EXPECT_EQ(ReadAll(trickle, c.limit), c.lines) << c.what << " (one byte a read)";
}

TEST(TextReaderTest, LineEnds) {
  const std::vector<Case> cases = {
      {"empty file", "", 255, {}},
      {"no line end at the end", "abc", 255, {"abc"}},
      {"CR", "abc\r", 255, {"abc"}},
      {"CR LF", "abc\r\n", 255, {"abc"}},
      {"CR LF lines", "a\r\nb\r\n", 255, {"a", "b"}},
      {"CR lines", "a\rb\r", 255, {"a", "b"}},
      {"empty lines", "a\r\r\nb", 255, {"a", "", "b"}},
      {"an empty last line", "a\r\n\r\n", 255, {"a", ""}},
      {"an empty line after CR LF", "a\r\n\r", 255, {"a", ""}},
      {"LF alone is a character", "a\nb\r\n", 255, {"a\nb"}},
      {"a lone LF line", "\n", 255, {"\n"}},
      {"only one LF belongs to the CR", "a\r\n\nb", 255, {"a", "\nb"}},
      {"LF CR", "a\n\rb", 255, {"a\n", "b"}},
      {"tab and other bytes pass through",
       std::string("\t\0\x80\xff\x1b", 5) + "\r\n",
       255,
       {std::string("\t\0\x80\xff\x1b", 5)}},
  };
  for (const Case& c : cases) ExpectLines(c);
}

// Fill ends the buffer at the Ctrl-Z and reads no more, so a line in progress is still given. In
// "a\r\x1a\n" the look for an LF after the CR meets the end instead, and the LF behind the Ctrl-Z
// is not seen as a line.
TEST(TextReaderTest, CtrlZEndsTheFile) {
  const std::vector<Case> cases = {
      {"after a line without end", "a\x1a", 255, {"a"}},
      {"after CR LF", "a\r\n\x1a", 255, {"a"}},
      {"text after it is not read",
       "a\r\n\x1a"
       "b\r\nc\r\n",
       255,
       {"a"}},
      {"inside a line",
       "ab\x1a"
       "cd\r\nef",
       255,
       {"ab"}},
      {"at the start",
       "\x1a"
       "abc\r\n",
       255,
       {}},
      {"where the LF of a CR LF would stand", "a\r\x1a\n", 255, {"a"}},
      {"inside the ignored rest of a long line",
       "abcdef\x1a"
       "gh\r\nij",
       3,
       {"abc"}},
  };
  for (const Case& c : cases) ExpectLines(c);
}

// The cut shortens only what is returned; the reader still moves past the whole line. So limit 0
// on "abc\r\nde" gives two empty lines, not an endless row of them.
TEST(TextReaderTest, LongLineIsCutAndItsRestIgnored) {
  const std::vector<Case> cases = {
      {"longer than the limit", "abcdefgh\r\nxy\r\n", 5, {"abcde", "xy"}},
      {"exactly the limit", "abcde\r\nxy", 5, {"abcde", "xy"}},
      {"a LF in the ignored rest", "abc\ndefg\r\nz", 3, {"abc", "z"}},
      {"a CR alone ends the ignored rest", "abcdefg\rz\r\n", 3, {"abc", "z"}},
      {"limit 0", "abc\r\nde", 0, {"", ""}},
      {"a line of 300 at limit 255",
       std::string(300, 'x') + "\r\nnext",
       255,
       {std::string(255, 'x'), "next"}},
  };
  for (const Case& c : cases) ExpectLines(c);
}

// Which lines the reader says it cut, for each way of feeding it.
TEST(TextReaderTest, CutSaysWhichLinesWereLonger) {
  struct CutCase {
    const char* what;
    std::string bytes;
    std::size_t limit;
    std::vector<bool> cut;
  };
  // In the boundary case n - 3 letters and CR LF fill n - 1 bytes, so the 300 letters that follow
  // have one in the first buffer and 299 in the next. The length must be added up over both pieces
  // to be found above 255.
  const std::size_t n = kFileBufferSize;
  const std::vector<CutCase> cases = {
      {"longer, exact, shorter", "abcdef\r\nabcde\r\nab", 5, {true, false, false}},
      {"a cut line with no line end", "abcdef", 5, {true}},
      {"a cut line over the buffer boundary",
       std::string(n - 3, 'z') + "\r\n" + std::string(300, 'y') + "\r\nb",
       255,
       {true, true, false}},
      {"exactly the limit over the boundary",
       std::string(n - 100, 'z') + "\r\n" + std::string(255, 'y') + "\r\nb",
       n,
       {false, false, false}},
  };
  for (const CutCase& c : cases) {
    MemorySource memory(c.bytes);
    TextReader reader(memory);
    std::vector<bool> cut;
    while (!reader.AtEnd()) {
      reader.ReadLine(c.limit);
      cut.push_back(reader.cut());
    }
    EXPECT_EQ(cut, c.cut) << c.what;
    // A read past the end must clear the flag too, or the last cut line would still be reported.
    reader.ReadLine(c.limit);
    EXPECT_FALSE(reader.cut()) << c.what << ": past the end";
  }
}

TEST(TextReaderTest, AtEnd) {
  struct EndCase {
    std::string bytes;
    bool at_end_after_first_line;
  };
  const std::vector<EndCase> cases = {
      {"abc", true},
      {"abc\r", true},
      {"abc\r\n", true},
      {"abc\r\n\x1a", true},
      {"abc\r\n\x1a"
       "def",
       true},
      {"abc\r\n\r\n", false},
      {"abc\r\n ", false},
      {"abc\r\n\n", false},
  };
  for (const EndCase& c : cases) {
    MemorySource source(c.bytes);
    TextReader reader(source);
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(255), "abc");
    EXPECT_EQ(reader.AtEnd(), c.at_end_after_first_line) << "bytes \"" << c.bytes << "\"";
    // AtEnd may refill the buffer to find its answer; asking again must neither lose a byte nor
    // change the result.
    EXPECT_EQ(reader.AtEnd(), c.at_end_after_first_line) << "asked twice";
  }
  // Before the first line.
  for (const std::string& bytes : {std::string(), std::string("\x1a"
                                                              "abc")}) {
    MemorySource source(bytes);
    TextReader reader(source);
    EXPECT_TRUE(reader.AtEnd()) << "bytes \"" << bytes << "\"";
  }
}

TEST(TextReaderTest, BufferBoundaries) {
  const std::size_t n = kFileBufferSize;
  // One byte short of the buffer, so a CR added to it is the buffer's last byte. The reader must
  // then copy the line before it refills to look for the LF, as the refill overwrites the bytes a
  // view would point to.
  const std::string a(n - 1, 'a');
  const std::string full(n, 'a');
  const std::size_t whole = 3 * n;  // a limit no line here reaches
  const std::vector<Case> cases = {
      {"CR as the last byte of the buffer, LF the first of the next",
       a + "\r\nb\r\n",
       whole,
       {a, "b"}},
      {"CR as the first byte of the next buffer", full + "\r\nb", whole, {full, "b"}},
      {"CR LF ends the first buffer",
       std::string(n - 2, 'a') + "\r\n" + "b",
       whole,
       {std::string(n - 2, 'a'), "b"}},
      {"Ctrl-Z as the first byte of the next buffer",
       full + "\x1a"
              "more\r\n",
       whole,
       {full}},
      {"Ctrl-Z where the LF would stand", a + "\r\x1a\n", whole, {a}},
      {"a cut line over the boundary",
       std::string(n + 1000, 'z') + "\r\nb",
       255,
       {std::string(255, 'z'), "b"}},
      {"a line longer than the buffer",
       std::string(n + 5000, 'y') + "\r\nb",
       whole,
       {std::string(n + 5000, 'y'), "b"}},
  };
  for (const Case& c : cases) {
    MemorySource memory(c.bytes);
    EXPECT_EQ(ReadAll(memory, c.limit), c.lines) << c.what;
  }
}

TEST(TextReaderTest, ManyBuffersOfLines) {
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "L%04d", i);
    expected.push_back(line);
    bytes += line;
    // Every third line ends in CR alone, so the reader must keep the "L" that follows it and yet
    // drop the LF after the other lines.
    bytes += (i % 3 == 0) ? "\r" : "\r\n";
  }
  MemorySource memory(bytes);
  EXPECT_EQ(ReadAll(memory, 255), expected);
}

}  // namespace
}  // namespace zmk

namespace zmk {
namespace {

// The lines of `source` as (empty lines passed over, line): with
// `skipping`, each run of empty lines after a line is passed over at once;
// without, line by line.
std::vector<std::pair<std::int64_t, std::string>> LinesAndGaps(ByteSource& source,
                                                                bool skipping) {
  TextReader reader(source);
  std::vector<std::pair<std::int64_t, std::string>> lines;
  std::int64_t gap = 0;
  while (!reader.AtEnd()) {
    std::string line(reader.ReadLine(100));
    if (line.empty()) {
      // ReadLine has already taken one empty line, hence the 1; SkipEmptyLines counts the rest of
      // the run. For "a\r\r\rb" that is 1 + 1, and "b" is stored with a gap of 2.
      gap += 1 + (skipping ? reader.SkipEmptyLines() : 0);
      continue;
    }
    lines.emplace_back(gap, line);
    gap = 0;
  }
  // Keeps the count of empty lines at the end of the file, which no later line would carry.
  lines.emplace_back(gap, "");
  return lines;
}

// Passing over empty lines at once reads them as reading each one does:
// CR, CR LF, and an LF alone that begins a line, also where a buffer ends.
TEST(TextReaderTest, EmptyLinesPassedOverAtOnceAsOneByOne) {
  // A fixed seed gives the same bytes on each run, so a failing round can be repeated by its
  // number.
  std::mt19937 random(17);
  const char kBytes[] = {'\r', '\r', '\r', '\n', 'a', '\x1a'};
  for (int round = 0; round < 300; ++round) {
    // The length runs from 40 bytes below the buffer size to 39 above it, and the last 41 to 100
    // bytes are then drawn at random. Whenever the file is longer than one buffer, the boundary
    // therefore falls among the random bytes.
    std::string bytes(kFileBufferSize - 40 + random() % 80, 'a');
    for (std::size_t k = bytes.size() - 100 + random() % 60; k < bytes.size(); ++k) {
      // Ctrl-Z is the sixth entry and can be drawn only in every seventh round; elsewhere it would
      // often end the file before the boundary. CR stands three times in the table to make runs of
      // empty lines common.
      bytes[k] = kBytes[random() % (round % 7 == 0 ? 6 : 5)];
    }
    MemorySource one_by_one(bytes), at_once(bytes);
    TrickleSource trickled(bytes);
    auto expected = LinesAndGaps(one_by_one, false);
    EXPECT_EQ(LinesAndGaps(at_once, true), expected) << round;
    // This source needs a read for each of some 65,000 bytes, so only one round in ten uses it.
    if (round % 10 == 0) {
      EXPECT_EQ(LinesAndGaps(trickled, true), expected) << round;
    }
  }
}

// The file is read in pieces of 64 KiB: a file of 4 GB is 65536 reads.
TEST(TextReaderTest, ReadsInPiecesOf64KiB) {
  class Asked : public MemorySource {
   public:
    using MemorySource::MemorySource;
    std::size_t Read(char* buffer, std::size_t size) override {
      smallest = std::min(smallest, size);
      return MemorySource::Read(buffer, size);
    }
    // Starts at the largest value, so the first read sets it.
    std::size_t smallest = SIZE_MAX;
  };
  // Without a CR this is a single line: one ReadLine, though cut to 10 characters, goes through
  // all the refills.
  const std::string bytes(3 * kFileBufferSize, 'x');
  Asked source(bytes);
  TextReader reader(source);
  while (!reader.AtEnd()) reader.ReadLine(10);
  EXPECT_GE(source.smallest, std::size_t{65536});
}

}  // namespace
}  // namespace zmk
