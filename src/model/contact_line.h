// A contact line of the data file cut into its parts, as the reader takes
// them: the date and the time at their fixed places, then the fields 3 to
// 19. Tools that explain a log read the raw texts through it too.
// Tested through data_file_test.cpp.
#ifndef ZMK_MODEL_CONTACT_LINE_H_
#define ZMK_MODEL_CONTACT_LINE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/byte_places.h"

namespace zmk {

// The fields of a contact line that the reader takes, by number.
enum ContactField : int {
  kCallField = 3,
  kModeField = 4,
  kRstSentField = 5,
  kRstReceivedField = 7,
  kSerialField = 8,
  kExchangeField = 9,
  kLocatorField = 10,
  kDistanceField = 12,
  kBearingField = 13,
  kPointsField = 14,
  kQslField = 18,
  kStatusField = 19,
};

// The date and the time stand at fixed places, before the fields.
inline constexpr std::size_t kDateStart = 0;
inline constexpr std::size_t kDateLength = 8;
inline constexpr std::size_t kTimeStart = 9;
inline constexpr std::size_t kTimeLength = 4;

// A contact line cut into its parts: the date and the time at their fixed
// places, then the fields 3 to 19, each the text before the next ";" (once
// no ";" is left, every further field is empty). The line is scanned once,
// many bytes at a time; it has 16 readable bytes behind its end
// (TextReader::kReadPadding), so every part has a word's worth too.
class ContactLine {
 public:
  static constexpr int kFields = 17;

  explicit ContactLine(std::string_view line) : text_(line.data()), size_(line.size()) {
    found_ = static_cast<int>(FindBytePlaces(text_, kFieldsStart, size_, ';', ends_,
                                             static_cast<std::size_t>(kFields)));
  }

  // Characters from..from+length of the line, fewer or none past its end.
  std::string_view Part(std::size_t from, std::size_t length) const {
    from = std::min(from, size_);
    return {text_ + from, std::min(length, size_ - from)};
  }

  // The date and the time, at their fixed places.
  std::string_view Date() const { return Part(kDateStart, kDateLength); }
  std::string_view Time() const {
    constexpr std::size_t kEnd = kTimeStart + kTimeLength;
    return size_ >= kEnd ? std::string_view(text_ + kTimeStart, kTimeLength)
                         : Part(kTimeStart, kTimeLength);
  }

  // The text after the last ";" of a line with fewer than all its fields
  // ended: a field without its ";", which is not read. Empty when every
  // field has its ";".
  std::string_view Unended() const {
    if (found_ >= kFields) return {};
    std::size_t start = found_ == 0 ? kFieldsStart : ends_[found_ - 1] + 1u;
    return Part(start, size_);
  }
  // The number (3..19) of that field.
  int UnendedField() const { return found_ + 3; }

  // True when every field has its ";": then Field<true> serves.
  bool AllEnded() const { return found_ >= kFields; }

  // Field `number` (3..19).
  std::string_view operator[](int number) const { return Field<false>(number); }

  // The same; `kAllEnded` when AllEnded() holds, which spares the test of
  // whether the field was ended.
  template <bool kAllEnded>
  std::string_view Field(int number) const {
    int k = number - 3;
    if (!kAllEnded && (k >= found_ || k >= kFields))
      return std::string_view(text_ + size_,
                              std::size_t{0});  // the padding after the line
    std::size_t start = k == 0 ? kFieldsStart : ends_[k - 1] + 1u;
    return {text_ + start, ends_[k] - start};
  }

 private:
  static constexpr std::size_t kFieldsStart =
      14;  // after the date, the time, two separators

  const char* text_;
  std::size_t size_;
  std::uint8_t ends_[kFields + 16];  // where the ";" after each field stands
  int found_ = 0;
};

}  // namespace zmk

#endif  // ZMK_MODEL_CONTACT_LINE_H_
