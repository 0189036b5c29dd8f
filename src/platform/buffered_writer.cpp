#include "platform/buffered_writer.h"

namespace zmk {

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
