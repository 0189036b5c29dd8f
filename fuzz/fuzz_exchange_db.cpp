// Fuzz target: arbitrary bytes as the optional-exchange database of the
// type "LIM", set up by SetUpExchangeType from a MemoryEnv, then looked up
// with values taken from the input and a few fixed ones (of at most 6
// characters, as a contact's exchange is). Checks the entry
// count, the table's texts, the type code a load leaves, and that every
// lookup gives -1, 0 or the entry that holds the value (and, when the
// values are in order, finds every value that is there).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "platform/limits.h"
#include "platform/run_error.h"
#include "scoring/exchange_db.h"
#include "testing/memory_env.h"

namespace {

constexpr const char* kType = "LIM";

// The text of record `r` of the input as the database file holds it.
std::string RecordText(const std::uint8_t* data, std::size_t r) {
  const std::uint8_t* record = data + r * zmk::kExchangeRecordSize;
  std::size_t length = std::min<std::size_t>(record[0], zmk::kExchangeLength);
  return std::string(reinterpret_cast<const char*>(record + 1), length);
}

// `value` has at most 6 characters, as a contact's exchange.
void CheckLookup(const zmk::ExchangeDatabase& db, const std::string& value, bool sorted) {
  for (bool required : {false, true}) {
    int k =
        zmk::LookupExchange(db, zmk::FixedText<zmk::kExchangeLength>(value), required);
    ZMK_FUZZ_CHECK(k >= -1 && k <= db.ExchangeEntryCount);
    bool applies = !db.ExchangeTable[0].text.empty() && db.ExchangeKind == 0 &&
                   (required || !value.empty());
    ZMK_FUZZ_CHECK((k == -1) == !applies);
    if (k > 0) ZMK_FUZZ_CHECK(db.ExchangeTable[k].text == value);
    if (k == 0 && sorted) {
      for (int e = 1; e <= db.ExchangeEntryCount; ++e) {
        ZMK_FUZZ_CHECK(db.ExchangeTable[e].text != value);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = zmk::ExchangeDatabasePath(kType);
  zmk::MemoryEnv env;
  env.files[path].assign(reinterpret_cast<const char*>(data), size);

  zmk::ExchangeDatabase db;
  try {
    zmk::SetUpExchangeType(env, db, kType);
  } catch (const zmk::RunError&) {
    __builtin_trap();  // the file is there: nothing may fail
  }

  ZMK_FUZZ_CHECK(db.ExchangeEntryCount <= zmk::kMaxExchangeValues);
  for (int e = 0; e <= db.ExchangeEntryCount; ++e) {
    ZMK_FUZZ_CHECK(db.ExchangeTable[e].text.size() <= zmk::kExchangeLength);
  }

  std::size_t records = size / zmk::kExchangeRecordSize;
  if (records < static_cast<std::size_t>(zmk::kMinExchangeRecords) ||
      records > static_cast<std::size_t>(zmk::kMaxExchangeRecords)) {
    // Not a usable file: database mode with no table.
    ZMK_FUZZ_CHECK(db.ExchangeKind == 0);
    ZMK_FUZZ_CHECK(db.ExchangeEntryCount == 0);
    ZMK_FUZZ_CHECK(db.ExchangeTable[0].text.empty());
  } else {
    ZMK_FUZZ_CHECK(db.ExchangeKind == data[zmk::kExchangeRecordSize - 1]);
    ZMK_FUZZ_CHECK(db.ExchangeEntryCount == records - 1);
    for (std::size_t r = 0; r < records; ++r) {
      ZMK_FUZZ_CHECK(db.ExchangeTable[r].text == RecordText(data, r));
      ZMK_FUZZ_CHECK(db.ExchangeTable[r].limit ==
                     data[r * zmk::kExchangeRecordSize + zmk::kExchangeRecordSize - 1]);
    }
  }

  bool sorted = true;
  for (int e = 2; e <= db.ExchangeEntryCount; ++e) {
    if (!(db.ExchangeTable[e - 1].text.view() < db.ExchangeTable[e].text.view()))
      sorted = false;
  }

  std::vector<std::string> values = {"", "LIM", "A", "ZZZZZZ", "\xff"};
  values.emplace_back(reinterpret_cast<const char*>(data),
                      std::min<std::size_t>(size, zmk::kExchangeLength));
  if (size > 1) {
    values.emplace_back(reinterpret_cast<const char*>(data + 1),
                        std::min<std::size_t>(size - 1, zmk::kExchangeLength));
  }
  for (std::size_t r : {std::size_t{0}, std::size_t{1}, records / 2, records - 1}) {
    if (r < records) values.push_back(RecordText(data, r));
  }
  for (int e :
       {1, db.ExchangeEntryCount / 2 + 1, static_cast<int>(db.ExchangeEntryCount)}) {
    if (e >= 1 && e <= db.ExchangeEntryCount) {
      std::string text(db.ExchangeTable[e].text.view());
      values.push_back(text);
      values.push_back((text + "0").substr(0, zmk::kExchangeLength));
      if (!text.empty()) values.push_back(text.substr(0, text.size() - 1));
    }
  }
  for (const std::string& value : values) CheckLookup(db, value, sorted);
  return 0;
}
