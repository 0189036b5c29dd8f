// What a text file's bytes show of its line ends and its end, gathered as
// the file is read (for tools that explain a file; zmk reads without it),
// and a source that gathers them from the bytes it passes on.
// Tested through render/text/text_report_test.cpp and tests/e2e/report_e2e_test.cpp.
#ifndef ZMK_PLATFORM_BYTE_FACTS_H_
#define ZMK_PLATFORM_BYTE_FACTS_H_

#include <cstddef>
#include <cstdint>
#include <algorithm>

#include "platform/byte_source.h"

namespace zmk {

struct ByteFacts {
  std::int64_t size = 0;  // bytes read
  bool line_feed = false;
  bool carriage_return = false;
  std::int64_t lone_line_feeds = 0;  // LF bytes with no CR before them
  std::int64_t ctrl_z = -1;          // where the first Ctrl-Z stands; -1: none

  // Line feeds but no carriage return: a DOS reader takes it as one line.
  bool OnlyLineFeeds() const { return line_feed && !carriage_return; }
  // A Ctrl-Z ends the file before its last byte.
  bool EndsEarly() const { return ctrl_z >= 0 && ctrl_z + 1 < size; }

  // Takes in the next `n` bytes of the file.
  void Add(const char* bytes, std::size_t n);

 private:
  char last_ = '\0';  // the byte before the next ones
};

// Passes the bytes of `base` on and gathers their facts, reading no
// further than the size the file had when it was opened, but for the first
// piece a reader takes, whatever the size: a file of the system's, such as
// /proc/self/pagemap, gives more than its size says, and without end.
class CountingSource : public ByteSource {
 public:
  explicit CountingSource(ByteSource& base);

  std::size_t Read(char* buffer, std::size_t size) override;
  std::int64_t Size() override { return base_.Size(); }
  void Close() override { base_.Close(); }

  const ByteFacts& facts() const { return facts_; }
  // From now on nothing past the size at the open, or what was read already.
  void KeepToSize() { limit_ = std::max(size_, facts_.size); }

 private:
  ByteSource& base_;
  ByteFacts facts_;
  std::int64_t size_;
  std::int64_t limit_;
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_BYTE_FACTS_H_
