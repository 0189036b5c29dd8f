/*
 * Tells UTF-16 and UTF-32 by at most the first eight bytes, and turns such text into one byte for
 * each unit. The WideText that WideTextOf returns gives NarrowedText its unit size and byte order.
 * Counting UTF-8 marks is separate and leaves the unit at 1.
 */
#include "reg1test/wide_text.h"

namespace zmk {

namespace {

// Whether `bytes` begin with the bytes `prefix`, NUL bytes included.
bool Starts(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// The byte at `at`, 0xFF past the end.
unsigned ByteAt(std::string_view bytes, std::size_t at) {
  // 0xFF is neither NUL nor ASCII to the tests below, so input too short for a pattern fails it
  // without a length check.
  return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0xFFu;
}

}  // namespace

WideText WideTextOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  // Must come before the two-byte marks: these four bytes also begin with FF FE and would pass for
  // UTF-16.
  if (Starts(bytes, "\xFF\xFE\0\0"sv)) return {4, false, true};
  if (Starts(bytes, "\0\0\xFE\xFF"sv)) return {4, true, true};
  if (Starts(bytes, "\xFF\xFE"sv)) return {2, false, true};
  if (Starts(bytes, "\xFE\xFF"sv)) return {2, true, true};
  // Without a mark: the first two characters ASCII, not NUL.
  auto zero = [&](std::size_t at) { return ByteAt(bytes, at) == 0; };
  // The subtraction is unsigned, so NUL wraps to a huge value and fails; 1 to 0x7F pass.
  auto ascii = [&](std::size_t at) { return ByteAt(bytes, at) - 1 < 0x7F; };
  auto zeros = [&](std::size_t from, std::size_t count) {
    for (std::size_t at = from; at < from + count; ++at) {
      if (!zero(at)) return false;
    }
    return true;
  };
  if (ascii(0) && zeros(1, 3) && ascii(4) && zeros(5, 3)) return {4, false, false};
  if (zeros(0, 3) && ascii(3) && zeros(4, 3) && ascii(7)) return {4, true, false};
  if (ascii(0) && zero(1) && ascii(2) && zero(3)) return {2, false, false};
  if (zero(0) && ascii(1) && zero(2) && ascii(3)) return {2, true, false};
  return {};
}

std::string WideTextName(const WideText& wide) {
  return std::string(wide.unit == 4 ? "UTF-32" : "UTF-16") + " (" +
         (wide.big_endian ? "big-endian" : "little-endian") +
         (wide.marked ? ", with a byte-order mark)" : ")");
}

std::string NarrowedText(std::string_view bytes, const WideText& wide) {
  std::string text;
  text.reserve(bytes.size() / wide.unit);
  // Bytes at the end that fill no whole unit are dropped.
  for (std::size_t at = 0; at + wide.unit <= bytes.size(); at += wide.unit) {
    std::uint32_t character = 0;
    for (std::size_t n = 0; n < wide.unit; ++n) {
      // Takes the most significant byte first: for little-endian 41 00, byte 1 and then byte 0,
      // giving 0x0041, "A".
      std::size_t byte = wide.big_endian ? at + n : at + wide.unit - 1 - n;
      character = character << 8 | static_cast<unsigned char>(bytes[byte]);
    }
    text += character < 0x80 ? static_cast<char>(character) : '?';
  }
  return text;
}

std::size_t ByteOrderMarks(std::string_view bytes) {
  std::size_t marks = 0;
  while (Starts(bytes.substr(marks * kByteOrderMark.size()), kByteOrderMark)) ++marks;
  return marks;
}

}  // namespace zmk
