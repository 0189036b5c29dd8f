#include "platform/buffered_writer.h"

#include <cstring>

namespace zmk {

void BufferedWriter::Write(const char* data, std::size_t size) {
  if (used_ + size > sizeof buffer_) Flush();
  if (size >= sizeof buffer_) {
    WriteAll(data, size);
    return;
  }
  std::memcpy(buffer_ + used_, data, size);
  used_ += size;
}

void BufferedWriter::Commit() {
  Flush();
  file_->Commit();
}

void BufferedWriter::Flush() {
  // Emptied first: should the write fail, nothing of it is written again.
  std::size_t size = used_;
  used_ = 0;
  WriteAll(buffer_, size);
}

void BufferedWriter::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    std::size_t put = file_->WriteSome(data, size);
    data += put;
    size -= put;
  }
}

}  // namespace zmk
