/*
 * Decides how a log's optional exchange is judged and, for a type backed by a file, reads the
 * valid values into an ExchangeDatabase. SetUpExchange leads to ClassifyExchangeType, which yields
 * a kind; kind 0 goes on to LoadExchangeDatabase and ReadExchangeRecords. Loading may overwrite
 * that kind from the file's first record, so the mode is settled only afterwards. The entries and
 * the hash index left behind serve LookupExchange, which falls back to SearchExchange when the
 * index is empty.
 */
#include "scoring/exchange_db.h"

#include <algorithm>
#include <cstring>

#include "scoring/value_table.h"
#include "text/file_utils.h"
#include "text/text_utils.h"

namespace zmk {

namespace {

constexpr const char* kLocation = "LoadExchangeDatabase";
constexpr std::uint16_t kNoDatabase = 255;

const char* const kBuiltInTypes[] = {"DXCC", "PREFIX", "RAWCAL", "MWWL",
                                     "SWWL", "NWWL",   "MODE"};

// True when every character of `type` may stand in a DOS file name, so that
// the type names a file in the database directory and nowhere else.
bool IsFileNameText(const std::string& type) {
  static constexpr char kForbidden[] = "\"*+,./:;<=>?[\\]| ";
  for (char c : type) {
    auto byte = static_cast<unsigned char>(c);
    // The control-character test comes first and also catches a zero byte, which strchr would
    // match at the terminator of kForbidden.
    if (byte < 32 || std::strchr(kForbidden, c) != nullptr) return false;
  }
  return true;
}

// Builds db.ValueIndex when entries 1..count stand in strictly ascending
// order; clears it otherwise.
void IndexExchangeValues(ExchangeDatabase& db) {
  db.ValueIndex.clear();
  for (int k = 2; k <= db.ExchangeEntryCount; ++k) {
    // Equal or descending neighbours leave the index empty: with such a table a hash lookup could
    // find a value that the binary search misses.
    if (db.ExchangeTable[k - 1].key >= db.ExchangeTable[k].key) return;
  }
  db.ValueIndex.assign(kExchangeIndexSlots, 0);
  for (std::uint16_t k = 1; k <= db.ExchangeEntryCount; ++k) {
    // Collisions move on to the next slot, wrapping at the end; LookupExchange must probe the same
    // way. With at least half the slots free, both loops end.
    std::size_t slot = ExchangeIndexSlot(db.ExchangeTable[k].key);
    while (db.ValueIndex[slot] != 0) slot = (slot + 1) & (kExchangeIndexSlots - 1);
    db.ValueIndex[slot] = k;
  }
}

}  // namespace

std::string ExchangeDatabasePath(const std::string& type) {
  return "\\DATABASE\\DV" + type + ".VOE";
}

std::uint16_t ClassifyExchangeType(Env& env, const std::string& type) {
  std::string name = Cut(type, kExchangeLength);
  for (std::uint16_t i = 0; i < 7; ++i) {
    // Built-in names win over a file of the same name; SWWL, at position 4, gives kind 5.
    if (name == kBuiltInTypes[i]) return static_cast<std::uint16_t>(i + 1);
  }
  if (!IsFileNameText(name)) return kNoDatabase;
  return FileExists(env, ExchangeDatabasePath(name)) ? 0 : kNoDatabase;
}

void SetUpExchangeType(Env& env, ExchangeDatabase& db, const std::string& type) {
  db.ExchangeKind = ClassifyExchangeType(env, type);
  if (db.ExchangeKind == 0) {
    LoadExchangeDatabase(env, db, type);
    if (db.ExchangeTable[0].text.empty()) {
      db.mode = ExchangeMode::kUnusable;
    } else {
      // The kind is tested again because ReadExchangeRecords has replaced it with the first
      // record's limit.
      db.mode = db.ExchangeKind == 0 ? ExchangeMode::kDatabase : ExchangeMode::kListByFile;
    }
  } else {
    db.mode = db.ExchangeKind == kNoDatabase ? ExchangeMode::kNotFound : ExchangeMode::kBuiltIn;
    db.ExchangeEntryCount = 0;
  }
}

void SetUpExchange(Env& env, const ContestRules& rules, ExchangeDatabase& db) {
  if (!rules.OPTIONALEXCHANGETYPE.empty()) {
    SetUpExchangeType(env, db, rules.OPTIONALEXCHANGETYPE);
  }
}

void LoadExchangeDatabase(Env& env, ExchangeDatabase& db, const std::string& type) {
  std::string path = ExchangeDatabasePath(Cut(type, kExchangeLength));
  // The division drops a trailing partial record: 807 bytes count as 100 records.
  std::int32_t records = FileLength(env, path, kLocation) / kExchangeRecordSize;
  if (records < kMinExchangeRecords || records > kMaxExchangeRecords) {
    // An empty first text is the sign of an unusable database, both for SetUpExchangeType and for
    // LookupExchange, which then returns -1.
    db.ExchangeTable[0].text.clear();
    db.ExchangeKind = 0;
    db.ExchangeEntryCount = 0;
    db.ValueIndex.clear();
    return;
  }
  auto file = env.OpenForReading(path, kLocation);
  ReadExchangeRecords(*file, records, db);
  file->Close();
}

void ReadExchangeRecords(ByteSource& source, int record_count, ExchangeDatabase& db) {
  record_count = std::clamp(record_count, 0, kMaxExchangeRecords);
  db.ExchangeTable[0].text.clear();
  // The whole file at once: at most 501 records of 8 bytes.
  // A word of room after the last record: each text is taken a word at a time.
  char bytes[kMaxExchangeRecords * kExchangeRecordSize + 8];
  std::size_t wanted = static_cast<std::size_t>(record_count) * kExchangeRecordSize;
  std::size_t got = 0;
  while (got < wanted) {
    std::size_t n = source.Read(bytes + got, wanted - got);
    if (n == 0) break;  // the file ended early: no partial record is taken
    got += n;
  }
  int read = static_cast<int>(got / kExchangeRecordSize);
  for (int r = 0; r < read; ++r) {
    const char* record = bytes + static_cast<std::size_t>(r) * kExchangeRecordSize;
    // The length byte is read as unsigned and capped, so a value of 200 cannot pull the limit byte
    // into the text.
    std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(record[0]), kExchangeLength);
    ExchangeEntry& entry = db.ExchangeTable[r];
    entry.text.AssignFromPadded(std::string_view(record + 1, length));
    entry.limit = static_cast<std::uint8_t>(record[7]);
    entry.key = SortValue(entry.text);
  }
  // Record 0 is a header: its limit becomes the kind, and 101 records read give entries 1 to 100.
  if (read > 0) db.ExchangeKind = db.ExchangeTable[0].limit;
  db.ExchangeEntryCount = static_cast<std::uint16_t>(read > 0 ? read - 1 : 0);
  IndexExchangeValues(db);
}

int SearchExchange(const ExchangeDatabase& db, std::uint64_t key) {
  int lo = 1;
  int hi = db.ExchangeEntryCount;
  while (hi >= lo) {
    int mid = (lo + hi) / 2;
    std::uint64_t entry = db.ExchangeTable[mid].key;
    if (key > entry) {
      lo = mid + 1;
    } else if (key < entry) {
      hi = mid - 1;
    } else {
      return mid;
    }
  }
  // Entry 0 is never searched, so 0 is free to mean not found.
  return 0;
}

}  // namespace zmk
