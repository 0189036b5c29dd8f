// The optional exchange: its type, and for a type that is not built in,
// the database file "\DATABASE\DV<type>.VOE" of valid values with a limit
// per value. Kind 0 is database mode; any other kind is list mode, in which
// each distinct value counts once.
#ifndef ZMK_SCORING_EXCHANGE_DB_H_
#define ZMK_SCORING_EXCHANGE_DB_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/contest_rules.h"
#include "platform/byte_source.h"
#include "platform/env.h"
#include "platform/limits.h"
#include "scoring/value_table.h"
#include "text/fixed_text.h"

namespace zmk {

struct ExchangeEntry {
  FixedText<kExchangeLength> text;
  std::uint8_t limit = 0;  // how many contacts with this value may be flagged
  std::uint64_t key = 0;   // SortValue of the text, set with it: lookups compare these
};

// How the optional exchange is checked, as setting it up found.
enum class ExchangeMode {
  kNone,        // no OPTIONALEXCHANGETYPE
  kBuiltIn,     // one of the seven built-in types: list mode
  kNotFound,    // no database file: list mode
  kDatabase,    // the database file with its values
  kUnusable,    // a database file of the wrong size or an empty first record
  kListByFile,  // a database file whose first record turns list mode on
};

struct ExchangeDatabase {
  ExchangeMode mode = ExchangeMode::kNone;
  std::uint16_t ExchangeKind = 0;
  std::array<ExchangeEntry, kMaxExchangeValues + 1> ExchangeTable;  // entry 0: record 0
  std::uint16_t ExchangeEntryCount = 0;
  // Entries 1..ExchangeEntryCount by the hash of their keys, kept when the
  // values stand in strictly ascending order: a value is then found exactly
  // where the binary search would find it. Empty otherwise.
  std::vector<std::uint16_t> ValueIndex;
};

// The kind of `type`: 1..7 for the built-in types, 0 when its database file
// exists, 255 otherwise (also for a type that cannot name a file).
std::uint16_t ClassifyExchangeType(Env& env, const std::string& type);

// Classifies `type` and, for a database type, loads its database.
void SetUpExchangeType(Env& env, ExchangeDatabase& db, const std::string& type);

// What the run does right after the data file is read, before its contact
// count is looked at: sets up the optional exchange of `rules`, when the
// data file names one.
void SetUpExchange(Env& env, const ContestRules& rules, ExchangeDatabase& db);

// Loads the database of `type` into `db`.
void LoadExchangeDatabase(Env& env, ExchangeDatabase& db, const std::string& type);

// Fills `db` from the records of `source`, at most `record_count` of them.
void ReadExchangeRecords(ByteSource& source, int record_count, ExchangeDatabase& db);

// The hash index of the values: twice as many slots as values.
constexpr int kExchangeIndexBits = 10;
constexpr std::size_t kExchangeIndexSlots = std::size_t{1} << kExchangeIndexBits;

// The first slot to look at for `key`: the top bits of the product, which
// depend on every bit of the key.
inline std::size_t ExchangeIndexSlot(std::uint64_t key) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kExchangeIndexBits));
}

// The entry of `key` by binary search over entries 1..count; 0 when it is
// not there.
int SearchExchange(const ExchangeDatabase& db, std::uint64_t key);

// -1: no database applies; 0: the value is not in the database; k: entry k.
// In line: every contact is looked up, most of them more than once.
inline int LookupExchange(const ExchangeDatabase& db,
                          const FixedText<kExchangeLength>& value, bool required) {
  if (db.ExchangeTable[0].text.empty() || db.ExchangeKind != 0) return -1;
  if (!required && value.empty()) return -1;
  // Values and entries are at most 6 characters, so their packed sort
  // values compare as the texts do.
  std::uint64_t key = SortValue(value);
  if (db.ValueIndex.empty()) return SearchExchange(db, key);
  for (std::size_t slot = ExchangeIndexSlot(key);; slot = (slot + 1) & (kExchangeIndexSlots - 1)) {
    std::uint16_t entry = db.ValueIndex[slot];
    if (entry == 0 || db.ExchangeTable[entry].key == key) return entry;
  }
}

// The DOS name of the database file of `type`.
std::string ExchangeDatabasePath(const std::string& type);

}  // namespace zmk

#endif  // ZMK_SCORING_EXCHANGE_DB_H_
