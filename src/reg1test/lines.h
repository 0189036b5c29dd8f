// The lines of a REG1TEST file and the UTF-8 in them: the file cut at its
// line ends (CR LF, LF or CR) eight bytes at a time, whether a text is
// valid UTF-8, and a text cut or quoted for a finding without splitting a
// character.
#ifndef ZMK_REG1TEST_LINES_H_
#define ZMK_REG1TEST_LINES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zmk {

// A place in a text: that of a REG1TEST log (Reg1TestLog::text).
struct TextSpan {
  std::uint32_t at = 0;
  std::uint32_t size = 0;
};

// A line of the file, without its line end.
struct FileLine {
  std::string_view bytes;
  bool ascii = true;  // no byte above 127
};

// The lines of a file one after the other, each ended by CR LF, LF or CR
// (or the file's end). Looks at 8 bytes at a time.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}

  bool Next(FileLine& line) {
    if (at_ >= bytes_.size()) return false;
    std::uint64_t seen = 0;  // every byte looked at, or-ed together
    std::size_t end = at_;
    for (; end + 8 <= bytes_.size(); end += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes_.data() + end, 8);
      if (HasZeroByte(word ^ (kOnes * '\r')) || HasZeroByte(word ^ (kOnes * '\n'))) break;
      seen |= word;
    }
    for (; end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n'; ++end) {
      seen |= static_cast<unsigned char>(bytes_[end]);
    }
    line.bytes = bytes_.substr(at_, end - at_);
    line.ascii = (seen & kHighBits) == 0;
    bool crlf = end + 1 < bytes_.size() && bytes_[end] == '\r' && bytes_[end + 1] == '\n';
    at_ = end + (crlf ? 2 : 1);
    return true;
  }

  std::size_t Left() const { return at_ < bytes_.size() ? bytes_.size() - at_ : 0; }

 private:
  static constexpr std::uint64_t kOnes = 0x0101010101010101u;
  static constexpr std::uint64_t kHighBits = 0x8080808080808080u;

  static bool HasZeroByte(std::uint64_t word) {
    return ((word - kOnes) & ~word & kHighBits) != 0;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The length of the valid UTF-8 sequence of more than one byte that
// starts at text[at]; 0 when none does (overlong forms, surrogates and
// code points past U+10FFFF are none).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);

// Whether `text` is valid UTF-8.
bool IsUtf8(std::string_view text);

// `text` cut to at most `size` bytes, not inside a UTF-8 sequence.
std::string_view CutUtf8(std::string_view text, std::size_t size);

// `text` quoted for a finding, cut to its first 60 bytes, its control
// characters escaped.
std::string Quoted(std::string_view text);

}  // namespace zmk

#endif  // ZMK_REG1TEST_LINES_H_
