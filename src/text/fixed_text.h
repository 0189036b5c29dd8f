// A text of at most N bytes held in place, for the fields of a contact
// record: reading a contact allocates nothing. Bytes past the text are
// zero (up to N), so that the storage can be read a whole word at a time.
// Tested through model/base_call_test.cpp and scoring/value_table_test.cpp.
#ifndef ZMK_TEXT_FIXED_TEXT_H_
#define ZMK_TEXT_FIXED_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>

namespace zmk {

// 16 bytes of ones, then 16 of zeros: from place 16 - n on, a mask that
// keeps the first n bytes of a run of up to 16.
inline constexpr unsigned char kKeepMasks[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};

template <std::size_t N>
class FixedText {
 public:
  // The storage: N bytes rounded up to whole 8-byte words. The size of the
  // text is kept in the storage's last byte, which a text of N < kStorage
  // bytes never reaches, else in one byte after it.
  static constexpr std::size_t kStorage = (N + 7) / 8 * 8;
  static constexpr std::size_t kBytes = kStorage > N ? kStorage : kStorage + 1;
  static_assert(kStorage <= 16, "the keep masks cover 16 bytes");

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
    std::size_t size = text.size() < N ? text.size() : N;
    std::memset(bytes_, 0, kStorage);
    if (size > 0) std::memcpy(bytes_, text.data(), size);
    SetSize(size);
  }

  void clear() { assign(std::string_view()); }
  // The same, where `text` is followed by enough readable bytes to fill
  // the whole storage (kStorage bytes from its start): copied a word at a
  // time, the bytes past the text masked out.
  void AssignFromPadded(std::string_view text) {
    std::size_t size = text.size() < N ? text.size() : N;
    // kStorage bytes of which the first `size` are all ones, in memory order.
    const unsigned char* mask = kKeepMasks + 16 - size;
    for (std::size_t k = 0; k < kStorage; k += 8) {
      std::uint64_t word;
      std::uint64_t keep;
      std::memcpy(&word, text.data() + k, sizeof word);
      std::memcpy(&keep, mask + k, sizeof keep);
      word &= keep;
      std::memcpy(bytes_ + k, &word, sizeof word);
    }
    SetSize(size);
  }
  std::size_t size() const { return static_cast<unsigned char>(bytes_[kBytes - 1]); }
  bool empty() const { return size() == 0; }
  const char* data() const { return bytes_; }
  std::string_view view() const { return {bytes_, size()}; }
  operator std::string_view() const { return view(); }  // NOLINT: reads as a text

  // The first eight bytes of the storage as one big-endian number: byte 0
  // in the most significant place, zeros after the text up to N.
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
  void SetSize(std::size_t size) { bytes_[kBytes - 1] = static_cast<char>(size); }

  char bytes_[kBytes] = {};
};

}  // namespace zmk

#endif  // ZMK_TEXT_FIXED_TEXT_H_
