// Reads a text file line by line the way the DOS run-time library does:
// a line ends at CR and an LF right after the CR belongs to that line end;
// an LF alone is an ordinary character; Ctrl-Z ends the file. A line longer
// than the caller's limit is cut and the rest of it skipped. Bytes are
// passed through as they are.
#ifndef ZMK_PLATFORM_TEXT_READER_H_
#define ZMK_PLATFORM_TEXT_READER_H_

#include <cstddef>
#include <string>

#include "platform/byte_source.h"
#include "platform/limits.h"

namespace zmk {

class TextReader {
 public:
  explicit TextReader(ByteSource& source) : source_(source) {}
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Reads the next line, without its line end, cut to `limit` characters.
  // At the end of the file the line is empty.
  std::string ReadLine(std::size_t limit);
  // The same into `line`, which keeps its storage from line to line.
  void ReadLine(std::size_t limit, std::string& line);

  // True when nothing but the physical end or a Ctrl-Z is left.
  bool AtEnd();

 private:
  // The next byte without taking it, or -1 at the end of the file.
  int Peek();
  // Refills an empty buffer; false at the physical end.
  bool Fill();

  ByteSource& source_;
  char buffer_[kFileBufferSize];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;  // physical end or Ctrl-Z seen
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_TEXT_READER_H_
