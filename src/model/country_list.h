// The list of DXCC countries by callsign prefix that contest loggers of
// the field share (the "cty.csv" form): one entity per line, ten fields
// separated by ",", the line ending with ";" - primary prefix, name, DXCC
// number, continent, CQ zone, ITU zone, latitude, longitude, offset from
// UTC, and the aliases, separated by blanks. An alias is a prefix, or "="
// and a whole callsign; either may carry bracketed overrides ("(cq)",
// "[itu]", "<lat/lon>", "{continent}", "~offset~") that do not change the
// entity. Only the aliases are matched; the first row to give an alias
// holds it. A contact's country is the DXCC number found for its callsign.
#ifndef ZMK_MODEL_COUNTRY_LIST_H_
#define ZMK_MODEL_COUNTRY_LIST_H_

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace zmk {

struct CountryAlias {
  std::uint64_t hash;    // of the text and its kind
  std::uint32_t offset;  // the alias's text in CountryList::bytes()
  std::uint8_t size;
  bool whole_call;     // "=CALL": the whole callsign; else a prefix
  std::uint16_t dxcc;  // the DXCC number of its row
};

// The name of an entity: its DXCC number and its text in the list.
struct CountryName {
  std::uint16_t dxcc;
  std::uint32_t offset;
  std::uint16_t size;
};

struct CountryList {
  std::string name;  // as the layout file names it
  // The file as read, the aliases' texts in it, and kPadding bytes after
  // it, so that a text can be read a whole word at a time.
  std::unique_ptr<char[]> storage;
  std::size_t size = 0;
  std::string_view bytes() const { return {storage.get(), size}; }
  static constexpr std::size_t kPadding = 16;

  std::vector<CountryAlias> aliases;
  std::vector<CountryName> names;  // one a row, in the list's order
  // By the hash of an alias: its number + 1; 0 free. 2^slot_bits of them,
  // from the system zeroed.
  std::unique_ptr<std::uint32_t[], void (*)(void*)> slots{nullptr, std::free};
  unsigned slot_bits = 0;
  std::size_t longest_prefix = 0;
  int entities = 0;  // rows read
  int skipped = 0;   // lines of another form, not read
};

// The name of entity `dxcc` as the first row that gives it names it; empty
// when no row does.
inline std::string_view NameOfCountry(const CountryList& list, std::uint16_t dxcc) {
  for (const CountryName& name : list.names) {
    if (name.dxcc == dxcc) return list.bytes().substr(name.offset, name.size);
  }
  return {};
}

// Reads the list `name` (found as written, else as a DOS name). A list
// that cannot be opened or read ends the run at LoadCountryFile: 2 for a
// file that is not there.
void LoadCountryFile(Env& env, const std::string& name, CountryList& list);

// Reads the rows of a list from its `size` bytes, held in `storage` with
// CountryList::kPadding bytes of room after them (lines end with LF or
// CR LF; no length is cut).
void ReadCountryList(std::unique_ptr<char[]> storage, std::size_t size,
                     CountryList& list);

// The same from bytes held elsewhere, which are copied.
inline void ReadCountryList(std::string_view bytes, CountryList& list) {
  std::unique_ptr<char[]> storage(new char[bytes.size() + CountryList::kPadding]);
  if (!bytes.empty()) std::memcpy(storage.get(), bytes.data(), bytes.size());
  ReadCountryList(std::move(storage), bytes.size(), list);
}

// The DXCC number of `call` (compared in capitals), 0 when none: a whole-
// call alias equal to the callsign; otherwise the longest prefix alias that
// begins the part of the callsign that names the country (see the rules in
// country_list.cpp).
std::uint16_t LookupCountry(const CountryList& list, std::string_view call);

}  // namespace zmk

#endif  // ZMK_MODEL_COUNTRY_LIST_H_
