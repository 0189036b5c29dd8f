// Where the program's readers take their bytes from (an open file, or
// bytes in memory) and where its writer puts them. The parsers see
// only these.
// Tested through text_reader_test.cpp and buffered_writer_test.cpp.
#ifndef ZMK_PLATFORM_BYTE_SOURCE_H_
#define ZMK_PLATFORM_BYTE_SOURCE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace zmk {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes into `buffer`; 0 only at the end of the bytes.
  // A file that cannot be read ends the run with a RunError.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // The number of bytes in all.
  virtual std::int64_t Size() = 0;
  // Closes the source; a file that cannot be closed ends the run.
  virtual void Close() = 0;
};

// Bytes held in memory, read already (a file read whole, a test's bytes).
// The bytes must outlive the source.
class MemorySource : public ByteSource {
 public:
  MemorySource(const char* data, std::size_t size) : data_(data), size_(size) {}
  explicit MemorySource(const std::string& bytes) : MemorySource(bytes.data(), bytes.size()) {}
  // The source reads the bytes where they are: they must outlive it.
  explicit MemorySource(std::string&&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override {
    std::size_t count = std::min(size, size_ - offset_);
    if (count > 0) std::memcpy(buffer, data_ + offset_, count);
    offset_ += count;
    return count;
  }
  std::int64_t Size() override { return static_cast<std::int64_t>(size_); }
  void Close() override {}

 private:
  const char* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

// Where a writer puts its bytes: most often a new file that takes the place
// of a name only when it is committed (until then the name, and whatever it
// leads to, is untouched; destroying an uncommitted file removes it); for a
// tool's output, also a descriptor or a device written through, which
// Commit only ends.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes some of the `size` bytes, at least one, and gives their number;
  // a failing write ends the run with a RunError.
  virtual std::size_t WriteSome(const char* data, std::size_t size) = 0;
  // Puts the bytes written so far on disk (fsync), before the file is
  // committed; nothing for a descriptor or device written through. A
  // failure ends the run, and the file is not committed.
  virtual void Flush() = 0;
  // Closes the file without putting it in place, so that many new files
  // can wait for their Commit without a descriptor each; a failure ends
  // the run. Closing again does nothing.
  virtual void Close() = 0;
  // Closes the file and puts it in place of its name; a failure ends the
  // run and leaves the name as it was.
  virtual void Commit() = 0;
};

}  // namespace zmk

#endif  // ZMK_PLATFORM_BYTE_SOURCE_H_
