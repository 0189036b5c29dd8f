// Copies of a few bytes, made of two stores that overlap: the log writer's
// field texts and the packed values of the checking passes.
// Tested through zmklog/log_writer_test.cpp and scoring/value_table_test.cpp.
#ifndef ZMK_TEXT_SHORT_COPY_H_
#define ZMK_TEXT_SHORT_COPY_H_

#include <cstddef>
#include <cstring>

namespace zmk {

// Copies a text of at most 16 bytes, a few at a time.
inline void CopyShort(char* out, const char* text, std::size_t size) {
  if (size >= 8) {
    std::memcpy(out, text, 8);
    std::memcpy(out + size - 8, text + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(out, text, 4);
    std::memcpy(out + size - 4, text + size - 4, 4);
  } else if (size >= 2) {
    std::memcpy(out, text, 2);
    std::memcpy(out + size - 2, text + size - 2, 2);
  } else if (size == 1) {
    *out = *text;
  }
}

}  // namespace zmk

#endif  // ZMK_TEXT_SHORT_COPY_H_
