// The places of bytes in a run of bytes, for the readers that cut lines
// into fields and find line ends: found 16 bytes at a time with SSE2 where
// the machine has it, else a word of 8 bytes or a byte at a time. Both ways
// give the same places; the tests run both.
#ifndef ZMK_PLATFORM_BYTE_PLACES_H_
#define ZMK_PLATFORM_BYTE_PLACES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zmk {

// For each pattern of 8 bits: the places of its set bits, in order, and
// their number.
struct BitPlaces {
  std::uint8_t places[256][8];
  std::uint8_t count[256];
};

constexpr BitPlaces MakeBitPlaces() {
  BitPlaces table{};
  for (unsigned pattern = 0; pattern < 256; ++pattern) {
    std::uint8_t n = 0;
    for (std::uint8_t bit = 0; bit < 8; ++bit) {
      if ((pattern >> bit) & 1u) table.places[pattern][n++] = bit;
    }
    table.count[pattern] = n;
  }
  return table;
}

inline constexpr BitPlaces kBitPlaces = MakeBitPlaces();

// Appends to places[found..] the places (from + bit) of the set bits of an
// 8-bit pattern; writes 8 places whatever the count. Gives the new count.
inline std::size_t AppendBitPlaces(unsigned pattern, std::size_t from,
                                   std::uint8_t* places, std::size_t found) {
  std::uint64_t word;
  std::memcpy(&word, kBitPlaces.places[pattern], sizeof word);
  word += 0x0101010101010101ull * from;  // each place under 256: no carries
  std::memcpy(places + found, &word, sizeof word);
  return found + kBitPlaces.count[pattern];
}

// Bit k set where byte k of the 8 bytes at `p` is `byte`.
inline unsigned BytePattern8(const char* p, char byte) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));  // 0 where it was
  std::uint64_t top = ~(((x & kLow7) + kLow7) | x | kLow7);             // its top bit set
  return static_cast<unsigned>((top * 0x0002040810204081ull) >> 56);
}

// The places (offsets from `text`) of `byte` in text[from..size), in
// order, into `places`, until at least `enough` are found (or the end);
// gives their number. Up to 16 bytes after text[size] are read, and up to
// 16 places past `enough` written: `places` has room for enough + 16.
inline std::size_t FindBytePlacesByWords(const char* text, std::size_t from,
                                         std::size_t size, char byte,
                                         std::uint8_t* places, std::size_t enough) {
  std::size_t found = 0;
  for (std::size_t k = from; k < size && found < enough; k += 8) {
    unsigned pattern = BytePattern8(text + k, byte);
    if (size - k < 8) pattern &= (1u << (size - k)) - 1;  // none past the end
    found = AppendBitPlaces(pattern, k, places, found);
  }
  return found;
}

inline std::size_t FindBytePlaces(const char* text, std::size_t from, std::size_t size,
                                  char byte, std::uint8_t* places, std::size_t enough) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(byte);
  std::size_t found = 0;
  for (std::size_t k = from; k < size && found < enough; k += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
    auto pattern =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
    if (size - k < 16) pattern &= (1u << (size - k)) - 1;  // none past the end
    found = AppendBitPlaces(pattern & 0xFFu, k, places, found);
    found = AppendBitPlaces(pattern >> 8, k + 8, places, found);
  }
  return found;
#else
  return FindBytePlacesByWords(text, from, size, byte, places, enough);
#endif
}

// The first place in text[0..size) of a byte of `set` (a text of up to 8
// bytes), or `size` when there is none. Up to 16 bytes after text[size]
// are read. Portable: a byte at a time.
inline std::size_t FindFirstOfByBytes(const char* text, std::size_t size,
                                      std::string_view set) {
  for (std::size_t k = 0; k < size; ++k) {
    if (set.find(text[k]) != std::string_view::npos) return k;
  }
  return size;
}

inline std::size_t FindFirstOf(const char* text, std::size_t size, std::string_view set) {
#if defined(__SSE2__)
  for (std::size_t k = 0; k < size; k += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
    __m128i hits = _mm_setzero_si128();
    for (char c : set) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)));
    auto pattern = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (pattern != 0)
      return std::min(size, k + static_cast<unsigned>(__builtin_ctz(pattern)));
  }
  return size;
#else
  return FindFirstOfByBytes(text, size, set);
#endif
}

// How many of the bytes text[0..size) before the first that is not `byte`
// (`size` when all are). Up to 16 bytes after text[size] are read.
// Portable: a byte at a time.
inline std::size_t CountLeadingByBytes(const char* text, std::size_t size, char byte) {
  std::size_t k = 0;
  while (k < size && text[k] == byte) ++k;
  return k;
}

inline std::size_t CountLeading(const char* text, std::size_t size, char byte) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(byte);
  for (std::size_t k = 0; k < size; k += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
    auto others =
        ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))) & 0xFFFFu;
    if (others != 0)
      return std::min(size, k + static_cast<unsigned>(__builtin_ctz(others)));
  }
  return size;
#else
  return CountLeadingByBytes(text, size, byte);
#endif
}

}  // namespace zmk

#endif  // ZMK_PLATFORM_BYTE_PLACES_H_
