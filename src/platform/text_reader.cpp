#include "platform/text_reader.h"

#include <algorithm>
#include <cstring>

namespace zmk {

namespace {
constexpr char kCtrlZ = 26;
}  // namespace

bool TextReader::Fill() {
  if (ended_) return false;
  pos_ = 0;
  end_ = source_.Read(buffer_, kFileBufferSize);
  std::memset(buffer_ + end_, 0, kReadPadding);  // readable, and part of no line
  if (const void* z = std::memchr(buffer_, kCtrlZ, end_)) {
    end_ = static_cast<std::size_t>(static_cast<const char*>(z) - buffer_);
    ended_ = true;
  } else if (end_ == 0) {
    ended_ = true;
  }
  return end_ > 0;
}

std::int64_t TextReader::SkipEmptyLines() {
  std::int64_t skipped = 0;
  while (pos_ < end_ || Fill()) {
    // A run of CRs is as many empty lines; an LF after the last belongs to it.
    std::size_t run = CountLeading(buffer_ + pos_, end_ - pos_, kCarriageReturn);
    if (run == 0) break;
    skipped += static_cast<std::int64_t>(run);
    pos_ += run;
    if ((pos_ < end_ || Fill()) && buffer_[pos_] == kLineFeed) ++pos_;
  }
  cut_ = false;
  return skipped;
}

std::string_view TextReader::ReadPiecedLine(std::size_t limit) {
  line_.clear();
  cut_ = false;
  std::size_t length = 0;  // of the whole line
  bool pieced = false;     // the line is collected in line_, as the buffer is refilled
  while (pos_ < end_ || Fill()) {
    const char* start = buffer_ + pos_;
    std::size_t left = end_ - pos_;
    auto* stop = static_cast<const char*>(std::memchr(start, kCarriageReturn, left));
    std::size_t run = stop != nullptr ? static_cast<std::size_t>(stop - start) : left;
    pos_ += run;
    length += run;
    cut_ = length > limit;
    if (pieced || stop == nullptr || pos_ + 1 == end_) {
      if (!pieced) line_.reserve(limit + kReadPadding);
      if (line_.size() < limit) line_.append(start, std::min(run, limit - line_.size()));
      pieced = true;
      if (stop == nullptr) continue;  // the line goes on in the next buffer
    }
    ++pos_;  // the CR
    if ((pos_ < end_ || Fill()) && buffer_[pos_] == kLineFeed) ++pos_;
    return pieced ? std::string_view(line_)
                  : std::string_view(start, std::min(run, limit));
  }
  return line_;
}

}  // namespace zmk
