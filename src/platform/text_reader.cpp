#include "platform/text_reader.h"

namespace zmk {

namespace {
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kCtrlZ = 26;
}  // namespace

int TextReader::Peek() {
  if (ended_) return -1;
  if (pos_ == end_) {
    pos_ = 0;
    end_ = source_.Read(buffer_, sizeof buffer_);
    if (end_ == 0) {
      ended_ = true;
      return -1;
    }
  }
  if (buffer_[pos_] == kCtrlZ) {
    ended_ = true;
    return -1;
  }
  return static_cast<unsigned char>(buffer_[pos_]);
}

bool TextReader::AtEnd() {
  return Peek() < 0;
}

std::string TextReader::ReadLine(std::size_t limit) {
  std::string line;
  int c;
  while ((c = Peek()) >= 0 && c != kCarriageReturn) {
    if (line.size() < limit) line.push_back(static_cast<char>(c));
    Take();
  }
  if (c == kCarriageReturn) {
    Take();
    if (Peek() == kLineFeed) Take();
  }
  return line;
}

}  // namespace zmk
