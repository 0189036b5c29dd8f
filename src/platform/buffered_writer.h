// Writes a new file through a buffer: every byte is handed to the file
// once, in order. After a short write the next write goes on from the
// first byte not yet written; a failing write ends the run, and nothing
// is written after it.
#ifndef ZMK_PLATFORM_BUFFERED_WRITER_H_
#define ZMK_PLATFORM_BUFFERED_WRITER_H_

#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/byte_source.h"
#include "platform/limits.h"

namespace zmk {

class BufferedWriter {
 public:
  explicit BufferedWriter(std::unique_ptr<ByteSink> file) : file_(std::move(file)) {}
  BufferedWriter(const BufferedWriter&) = delete;
  BufferedWriter& operator=(const BufferedWriter&) = delete;

  // Writes `size` bytes: through the buffer, or at once when they fill it.
  void Write(const char* data, std::size_t size) {
    if (size >= sizeof buffer_) {
      Flush();
      WriteAll(data, size);
      return;
    }
    std::memcpy(Room(size), data, size);
    Used(size);
  }
  // Room for `size` bytes (at most the buffer's size) at the end of the
  // buffer, to be written in place and then taken with Used.
  char* Room(std::size_t size) {
    if (used_ + size > sizeof buffer_) Flush();
    return buffer_ + used_;
  }
  void Used(std::size_t size) { used_ += size; }
  // Writes what is buffered and commits the file.
  void Commit();

 private:
  void Flush();
  void WriteAll(const char* data, std::size_t size);

  std::unique_ptr<ByteSink> file_;
  char buffer_[kWriteBufferSize];
  std::size_t used_ = 0;
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_BUFFERED_WRITER_H_
