// Reads a text file line by line the way the DOS run-time library does:
// a line ends at CR and an LF right after the CR belongs to that line end;
// an LF alone is an ordinary character; Ctrl-Z ends the file. A line longer
// than the caller's limit is cut and the rest of it skipped. Bytes are
// passed through as they are. The file is read in pieces of 64 KiB.
#ifndef ZMK_PLATFORM_TEXT_READER_H_
#define ZMK_PLATFORM_TEXT_READER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_source.h"
#include "platform/limits.h"
#include "platform/byte_places.h"

namespace zmk {

class TextReader {
 public:
  explicit TextReader(ByteSource& source) : source_(source) {}
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Reads the next line, without its line end, cut to `limit` characters.
  // At the end of the file the line is empty. The view is valid until the
  // next call, and kReadPadding bytes after its end can be read (what they
  // hold is not part of the line), so that a reader may take the line a
  // word at a time.
  std::string_view ReadLine(std::size_t limit) {
    // Most lines lie in the buffer with their CR and the byte after it;
    // the CR is looked for in place (the buffer's padding may be read).
    const char* start = buffer_ + pos_;
    std::size_t left = end_ - pos_;
    std::size_t run = FindFirstOf(start, left, std::string_view(&kCarriageReturn, 1));
    if (run + 1 >= left) return ReadPiecedLine(limit);
    pos_ += run + 1;
    if (buffer_[pos_] == kLineFeed) ++pos_;
    cut_ = run > limit;
    return {start, std::min(run, limit)};
  }

  static constexpr std::size_t kReadPadding = 16;

  // True when the line last read was longer than its limit.
  bool cut() const { return cut_; }

  // Reads on over the empty lines that follow, all at once, and gives
  // their number: for a reader to whom an empty line means nothing.
  std::int64_t SkipEmptyLines();

  // True when nothing but the physical end or a Ctrl-Z is left.
  bool AtEnd() { return pos_ == end_ && !Fill(); }

 private:
  static constexpr char kCarriageReturn = '\r';
  static constexpr char kLineFeed = '\n';

  // Refills an empty buffer, up to a Ctrl-Z; false at the end of the file.
  bool Fill();
  // ReadLine for a line that crosses the end of the buffer.
  std::string_view ReadPiecedLine(std::size_t limit);

  ByteSource& source_;
  // Not filled first: each fill clears the padding after what it read.
  char buffer_[kFileBufferSize + kReadPadding];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;  // physical end or Ctrl-Z seen
  bool cut_ = false;    // the last line was cut
  std::string line_;    // a line that crosses the end of the buffer
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_TEXT_READER_H_
