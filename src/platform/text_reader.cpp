#include "platform/text_reader.h"

#include <algorithm>
#include <cstring>

namespace zmk {

namespace {
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kCtrlZ = 26;
}  // namespace

bool TextReader::Fill() {
  if (ended_) return false;
  pos_ = 0;
  end_ = source_.Read(buffer_, sizeof buffer_);
  if (end_ == 0) ended_ = true;
  return end_ > 0;
}

int TextReader::Peek() {
  if (pos_ == end_ && !Fill()) return -1;
  if (buffer_[pos_] == kCtrlZ) {
    ended_ = true;
    end_ = pos_;
    return -1;
  }
  return static_cast<unsigned char>(buffer_[pos_]);
}

bool TextReader::AtEnd() {
  return Peek() < 0;
}

std::string TextReader::ReadLine(std::size_t limit) {
  std::string line;
  ReadLine(limit, line);
  return line;
}

void TextReader::ReadLine(std::size_t limit, std::string& line) {
  line.clear();
  while (pos_ < end_ || Fill()) {
    const char* start = buffer_ + pos_;
    std::size_t left = end_ - pos_;
    auto* stop = static_cast<const char*>(std::memchr(start, kCarriageReturn, left));
    std::size_t run = stop != nullptr ? static_cast<std::size_t>(stop - start) : left;
    if (const void* z = std::memchr(start, kCtrlZ, run)) {
      run = static_cast<std::size_t>(static_cast<const char*>(z) - start);
      stop = nullptr;
      ended_ = true;
      end_ = pos_ + run;
    }
    if (line.size() < limit) line.append(start, std::min(run, limit - line.size()));
    pos_ += run;
    if (ended_) return;
    if (stop != nullptr) {
      ++pos_;  // the CR
      if (Peek() == kLineFeed) ++pos_;
      return;
    }
  }
}

}  // namespace zmk
