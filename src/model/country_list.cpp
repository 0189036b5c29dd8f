#include "model/country_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/ascii_case.h"
#include "platform/byte_places.h"
#include "platform/limits.h"
#include "text/text_utils.h"

namespace zmk {

namespace {

constexpr const char* kLocation = "LoadCountryFile";
constexpr int kFields = 10;

// The suffixes of a callsign that say how the station operates, not where.
constexpr std::string_view kOperatingSuffixes[] = {"P", "M", "R", "A", "B", "QRP", "LH"};

// The hash of an alias: its kind, its length and its bytes, a word at a
// time. `text` has a word's worth of readable bytes after its end.
std::uint64_t HashAlias(const char* text, std::size_t size, bool whole_call) {
  std::uint64_t hash =
      (whole_call ? 0x9E3779B97F4A7C15ull : 0xC2B2AE3D27D4EB4Full) ^ size;
  for (std::size_t k = 0; k < size; k += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + k, sizeof word);
    std::size_t left = size - k;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (left < 8) word &= ~(~std::uint64_t{0} << (8 * left));
#else
    if (left < 8) word &= ~(~std::uint64_t{0} >> (8 * left));
#endif
    hash = (hash ^ word) * 0x100000001B3ull;
    hash ^= hash >> 29;
  }
  return hash * 0x9E3779B97F4A7C15ull;  // the slot comes from the top bits
}

// The first slot of `hash` in a table of 2^bits slots.
inline std::size_t SlotOf(std::uint64_t hash, unsigned bits) {
  return static_cast<std::size_t>(hash >> (64 - bits));
}

std::string_view AliasText(const CountryList& list, const CountryAlias& alias) {
  return {list.storage.get() + alias.offset, alias.size};
}

// The DXCC number of the alias `text` of the kind asked for, 0 when the
// list has none. `text` has a word's worth of readable bytes after it.
std::uint16_t FindAlias(const CountryList& list, std::string_view text, bool whole_call) {
  if (!list.slots) return 0;
  std::size_t mask = (std::size_t{1} << list.slot_bits) - 1;
  std::uint64_t hash = HashAlias(text.data(), text.size(), whole_call);
  for (std::size_t slot = SlotOf(hash, list.slot_bits);; slot = (slot + 1) & mask) {
    std::uint32_t entry = list.slots[slot];
    if (entry == 0) return 0;
    const CountryAlias& alias = list.aliases[entry - 1];
    if (alias.hash == hash && alias.whole_call == whole_call &&
        AliasText(list, alias) == text) {
      return alias.dxcc;
    }
  }
}

// Indexes the aliases by hash; of equal aliases the first is kept.
void IndexAliases(CountryList& list) {
  std::size_t slots = 16;
  list.slot_bits = 4;
  while (slots < 2 * list.aliases.size()) {
    slots *= 2;
    ++list.slot_bits;
  }
  list.slots.reset(
      static_cast<std::uint32_t*>(std::calloc(slots, sizeof(std::uint32_t))));
  if (!list.slots) throw std::bad_alloc();
  for (std::size_t k = 0; k < list.aliases.size(); ++k) {
    const CountryAlias& alias = list.aliases[k];
    std::size_t slot = SlotOf(alias.hash, list.slot_bits);
    bool known = false;
    while (list.slots[slot] != 0) {
      const CountryAlias& other = list.aliases[list.slots[slot] - 1];
      if (other.hash == alias.hash && other.whole_call == alias.whole_call &&
          AliasText(list, other) == AliasText(list, alias)) {
        known = true;
        break;
      }
      slot = (slot + 1) & (slots - 1);
    }
    if (known) continue;
    list.slots[slot] = static_cast<std::uint32_t>(k + 1);
    if (!alias.whole_call) {
      list.longest_prefix = std::max<std::size_t>(list.longest_prefix, alias.size);
    }
  }
}

// Adds the aliases of one row (bytes from..to), and their hashes:
// blank-separated texts, each cut before its first override bracket.
void AddAliases(CountryList& list, std::size_t from, std::size_t to, std::uint16_t dxcc) {
  const char* bytes = list.storage.get();
  std::size_t at = from;
  while (at < to) {
    while (at < to && bytes[at] == ' ') ++at;  // blanks between aliases
    if (at == to) break;
    bool whole_call = bytes[at] == '=';
    if (whole_call) ++at;
    std::size_t start = at;
    at += FindFirstOf(bytes + at, to - at, " ([<{~");
    std::size_t size = at - start;
    if (size - 1 < kMaxText) {  // 1..255 characters
      list.aliases.push_back({HashAlias(bytes + start, size, whole_call),
                              static_cast<std::uint32_t>(start),
                              static_cast<std::uint8_t>(size), whole_call, dxcc});
    }
    if (at < to && bytes[at] != ' ')
      at += FindFirstOf(bytes + at, to - at, " ");  // overrides
  }
}

// Reads one line of the list (bytes from..to); false when it does not
// have the row's form.
bool ReadRow(CountryList& list, std::size_t from, std::size_t to) {
  const char* bytes = list.storage.get();
  std::size_t commas[kFields - 1];
  std::size_t at = from;
  for (std::size_t& comma : commas) {
    const void* found = std::memchr(bytes + at, ',', to - at);
    if (found == nullptr) return false;  // fewer than ten fields
    comma = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
    at = comma + 1;
  }
  if (std::memchr(bytes + at, ',', to - at) != nullptr) return false;  // more than ten
  if (to == at || bytes[to - 1] != ';') return false;
  std::string_view number(bytes + commas[1] + 1, commas[2] - commas[1] - 1);
  auto dxcc = static_cast<std::uint16_t>(ParseBoundedLong(number, 1, 65535, 0));
  if (dxcc == 0) return false;
  ++list.entities;
  list.names.push_back({dxcc, static_cast<std::uint32_t>(commas[0] + 1),
                        static_cast<std::uint16_t>(commas[1] - commas[0] - 1)});
  AddAliases(list, at, to - 1, dxcc);
  return true;
}

// Reads the rows of the list held in list.storage.
void ReadRows(CountryList& list) {
  std::memset(list.storage.get() + list.size, 0, CountryList::kPadding);
  list.aliases.clear();
  list.names.clear();
  list.entities = 0;
  list.skipped = 0;
  list.longest_prefix = 0;
  // About one alias in ten bytes: room for all at once.
  list.aliases.reserve(list.size / 10 + 16);
  const char* data = list.storage.get();
  std::size_t size = list.size;
  for (std::size_t at = 0; at < size;) {
    const void* lf = std::memchr(data + at, '\n', size - at);
    std::size_t end = lf != nullptr
                          ? static_cast<std::size_t>(static_cast<const char*>(lf) - data)
                          : size;
    std::size_t to = end;
    if (to > at && data[to - 1] == '\r') --to;
    if (!ReadRow(list, at, to)) ++list.skipped;
    at = end + 1;
  }
  IndexAliases(list);
}

}  // namespace

void ReadCountryList(std::unique_ptr<char[]> storage, std::size_t size,
                     CountryList& list) {
  list.storage = std::move(storage);
  list.size = size;
  ReadRows(list);
}

void LoadCountryFile(Env& env, const std::string& name, CountryList& list) {
  auto file = env.OpenForReading(name, kLocation);
  // Read into storage of the file's size (and more should it grow), which
  // is not filled first.
  std::size_t capacity =
      static_cast<std::size_t>(std::max<std::int64_t>(file->Size(), 0)) + 1;
  std::size_t size = 0;
  std::unique_ptr<char[]> storage;
  ReserveOrFail(env, capacity + CountryList::kPadding, kLocation,
                [&] { storage.reset(new char[capacity + CountryList::kPadding]); });
  for (;;) {
    if (size == capacity) {
      std::size_t larger = 2 * capacity;
      std::unique_ptr<char[]> grown;
      ReserveOrFail(env, larger + CountryList::kPadding, kLocation,
                    [&] { grown.reset(new char[larger + CountryList::kPadding]); });
      std::memcpy(grown.get(), storage.get(), size);
      storage = std::move(grown);
      capacity = larger;
    }
    std::size_t got = file->Read(storage.get() + size, capacity - size);
    if (got == 0) break;
    size += got;
  }
  file->Close();
  list.name = name;
  ReserveOrFail(env, size / 10 * sizeof(CountryAlias) * 2, kLocation,
                [&] { ReadCountryList(std::move(storage), size, list); });
}

std::uint16_t LookupCountry(const CountryList& list, std::string_view call) {
  // The callsign in capitals, with a word's worth of room after it.
  char text[kMaxText + CountryList::kPadding];
  std::size_t size = std::min(call.size(), kMaxText);
  for (std::size_t k = 0; k < size; ++k) {
    text[k] = AsciiUpper(call[k]);
  }
  std::memset(text + size, 0, CountryList::kPadding);
  if (std::uint16_t dxcc = FindAlias(list, std::string_view(text, size), true))
    return dxcc;

  // The parts between "/", the empty ones dropped; from the end, the
  // operating suffixes dropped, and a lone digit taken as the call area.
  std::size_t starts[kMaxText / 2 + 1];
  std::size_t ends[kMaxText / 2 + 1];
  std::size_t count = 0;
  for (std::size_t at = 0; at < size;) {
    std::size_t end = at;
    while (end < size && text[end] != '/') ++end;
    if (end > at) {
      starts[count] = at;
      ends[count++] = end;
    }
    at = end + 1;
  }
  auto part = [&](std::size_t k) {
    return std::string_view(text + starts[k], ends[k] - starts[k]);
  };
  char area = '\0';
  while (count > 0) {
    std::string_view last = part(count - 1);
    if (std::find(std::begin(kOperatingSuffixes), std::end(kOperatingSuffixes), last) !=
        std::end(kOperatingSuffixes)) {
      --count;
    } else if (last.size() == 1 && last[0] >= '0' && last[0] <= '9') {
      if (area == '\0') area = last[0];
      --count;
    } else if (last == "MM" || last == "AM") {
      return 0;  // maritime or aeronautical mobile: no country
    } else {
      break;
    }
  }
  if (count == 0) return 0;
  std::string_view shortest = part(0);
  for (std::size_t k = 1; k < count; ++k) {
    if (part(k).size() < shortest.size()) shortest = part(k);
  }
  char prefix[kMaxText + CountryList::kPadding];
  std::memcpy(prefix, shortest.data(), shortest.size());
  std::memset(prefix + shortest.size(), 0, CountryList::kPadding);
  if (area != '\0') {  // the call area replaces the first digit after a letter
    for (std::size_t k = 1; k < shortest.size(); ++k) {
      bool digit = prefix[k] >= '0' && prefix[k] <= '9';
      bool after_letter = prefix[k - 1] >= 'A' && prefix[k - 1] <= 'Z';
      if (digit && after_letter) {
        prefix[k] = area;
        break;
      }
    }
  }
  for (std::size_t n = std::min(shortest.size(), list.longest_prefix); n > 0; --n) {
    if (std::uint16_t dxcc = FindAlias(list, std::string_view(prefix, n), false))
      return dxcc;
  }
  return 0;
}

}  // namespace zmk
