/*
 * Checks and cuts UTF-8 by its byte patterns, without decoding code points. IsUtf8 steps over
 * ASCII and leaves each longer sequence to Utf8SequenceAt, whose 0 ends the test; Quoted shortens
 * through CutUtf8 before it escapes.
 */
#include "reg1test/lines.h"

#include "text/shown_text.h"

namespace zmk {

namespace {

// The bytes of a file's line that a finding quotes.
constexpr std::size_t kQuotedBytes = 60;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

}  // namespace

std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  unsigned char lead = byte(0);
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0 || text.size() - at < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0u) != 0x80u) return 0;
  }
  unsigned char second = byte(1);
  // After these leads the second byte decides: E0 80 and F0 80 would be overlong, ED A0 a
  // surrogate, F4 90 past U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return length;
}

// ASCII 8 bytes at a time.
bool IsUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.size() - at >= 8) {
      std::uint64_t word;
      // Copied, since the text may start at any address; a byte above 127 in the word leaves this
      // position to the single steps below.
      std::memcpy(&word, text.data() + at, 8);
      if ((word & kHighBits) == 0) {
        at += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = Utf8SequenceAt(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string_view CutUtf8(std::string_view text, std::size_t size) {
  if (text.size() <= size) return text;
  // text[cut] is the first byte left out; while it is a continuation byte, the cut lies inside a
  // character. "aé" (3 bytes) cut to 2 becomes "a".
  std::size_t cut = size;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
  return text.substr(0, cut);
}

std::string Quoted(std::string_view text) {
  std::string_view cut = CutUtf8(text, kQuotedBytes);
  return "\"" + ShowName(cut) + (cut.size() < text.size() ? "...\"" : "\"");
}

}  // namespace zmk
