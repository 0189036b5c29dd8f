// A text of at most N bytes held in place, for the fields of a contact
// record: reading a contact allocates nothing. Bytes past the text are
// zero, so that the storage can be read a whole word at a time.
#ifndef ZMK_UTIL_FIXED_TEXT_H_
#define ZMK_UTIL_FIXED_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>

namespace zmk {

template <std::size_t N>
class FixedText {
 public:
  // The storage: N bytes rounded up to whole 8-byte words.
  static constexpr std::size_t kStorage = (N + 7) / 8 * 8;

  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }  // NOLINT: a text converts
  FixedText(const char* text) { assign(text); }       // NOLINT: a text converts
  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  FixedText& operator=(const char* text) {
    assign(text);
    return *this;
  }

  // Takes the first N bytes of `text`.
  void assign(std::string_view text) {
    size_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
    std::memset(bytes_, 0, kStorage);
    if (size_ > 0) std::memcpy(bytes_, text.data(), size_);
  }

  void clear() { assign(std::string_view()); }
  // The same, where `text` is followed by enough readable bytes to fill
  // the whole storage (kStorage bytes from its start): copied a word at a
  // time.
  void AssignFromPadded(std::string_view text) {
    size_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
    for (std::size_t k = 0; k < kStorage; k += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + k, sizeof word);
      std::size_t keep = size_ > k ? size_ - k : 0;  // bytes of the text in this word
      word &= FirstBytesMask(keep);
      std::memcpy(bytes_ + k, &word, sizeof word);
    }
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return bytes_; }
  std::string_view view() const { return {bytes_, size_}; }
  operator std::string_view() const { return view(); }  // NOLINT: reads as a text

  // The first eight bytes of the storage as one big-endian number: byte 0
  // in the most significant place, zeros after the text.
  std::uint64_t FirstWord() const {
    std::uint64_t word;
    std::memcpy(&word, bytes_, sizeof word);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
  }

  friend bool operator==(const FixedText& a, std::string_view b) {
    return a.view() == b;
  }
  friend bool operator!=(const FixedText& a, std::string_view b) {
    return a.view() != b;
  }
  friend std::ostream& operator<<(std::ostream& out, const FixedText& text) {
    return out << text.view();
  }

 private:
  // A mask of the first `count` bytes in memory of a word, all of it from 8.
  static std::uint64_t FirstBytesMask(std::size_t count) {
    if (count >= 8) return ~std::uint64_t{0};
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return ~(~std::uint64_t{0} << (8 * count));
#else
    return ~(~std::uint64_t{0} >> (8 * count));
#endif
  }

  char bytes_[kStorage] = {};
  std::uint8_t size_ = 0;
};

}  // namespace zmk

#endif  // ZMK_UTIL_FIXED_TEXT_H_
