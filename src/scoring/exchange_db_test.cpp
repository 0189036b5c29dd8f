/*
 * Checks how an exchange type name is classified, how its database file is read, and how values
 * are then looked up. Record and Database build the file's bytes; CountingEnv serves them under a
 * path made from the type name, while MemorySource feeds ReadExchangeRecords directly. Record 0 is
 * a header whose limit byte carries the kind, and the entries follow from index 1.
 */
#include "scoring/exchange_db.h"

#include <gtest/gtest.h>

#include <map>

#include "testing/counting_env.h"

namespace zmk {
namespace {

// One 8-byte record: a length byte, six bytes of text padded with zeros, and the limit byte. A
// `length` of 0 or more replaces the real one, for records whose length byte disagrees with their
// text. `text` must have at most 6 characters, or it runs into the limit byte.
std::string Record(const std::string& text, unsigned char limit, int length = -1) {
  std::string record(8, '\0');
  record[0] = static_cast<char>(length < 0 ? text.size() : length);
  record.replace(1, text.size(), text);
  record[7] = static_cast<char>(limit);
  return record;
}

// A database of `values` (limit 2 each) behind a record 0 of kind `kind`.
std::string Database(const std::vector<std::string>& values, unsigned char kind = 0) {
  std::string bytes = Record("LOC", kind);
  for (const std::string& v : values) bytes += Record(v, 2);
  return bytes;
}

TEST(ClassifyExchangeType, BuiltInTypesAndFiles) {
  CountingEnv env;
  env.files["\\DATABASE\\DVLOC.VOE"] = Database({"A"});
  const std::pair<const char*, int> cases[] = {
      {"DXCC", 1},
      {"PREFIX", 2},
      {"RAWCAL", 3},
      {"MWWL", 4},
      {"SWWL", 5},
      {"NWWL", 6},
      {"MODE", 7},
      {"LOC", 0},
      {"NONE", 255},
      {"dxcc", 255},
      // a type that is no file name looks for no file
      {"..\\X", 255},
      {"A/B", 255},
      {"A B", 255},
      {"A*", 255},
      {"\x01", 255}};
  for (const auto& [type, kind] : cases) {
    SCOPED_TRACE(type);
    EXPECT_EQ(ClassifyExchangeType(env, type), kind);
  }
  // Classifying opens no file, not even for LOC, whose database is present.
  EXPECT_TRUE(env.opened.empty());
}

TEST(LoadExchangeDatabase, SizeRules) {
  struct Case {
    std::size_t bytes;
    int entries;  // -1: unusable
  };
  // Record 0 takes 8 bytes, so 16 bytes hold one entry, and a trailing partial record is ignored
  // (17 also gives 1). 4008 bytes are the header and 500 entries; 4015 still has only 501 whole
  // records, while 4016 would bring a 501st entry and makes the file unusable.
  const Case cases[] = {{8, -1},     {15, -1},    {16, 1},   {17, 1},
                        {4008, 500}, {4015, 500}, {4016, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    CountingEnv env;
    std::string bytes = Record("LOC", 0);
    while (bytes.size() + 8 <= c.bytes) bytes += Record("V", 1);
    bytes.resize(c.bytes, 'x');
    env.files["\\DATABASE\\DVLOC.VOE"] = bytes;
    ExchangeDatabase db;
    SetUpExchangeType(env, db, "LOC");
    EXPECT_EQ(db.ExchangeKind, 0);
    if (c.entries < 0) {
      EXPECT_EQ(db.ExchangeEntryCount, 0);
      EXPECT_EQ(db.ExchangeTable[0].text, "");
      EXPECT_EQ(LookupExchange(db, "V", true), -1);
    } else {
      EXPECT_EQ(db.ExchangeEntryCount, c.entries);
      EXPECT_EQ(db.ExchangeTable[0].text, "LOC");
    }
  }
}

TEST(ReadExchangeRecords, RecordFields) {
  // The last record claims one character, so its Y is dropped; its limit of 255 shows that the
  // byte is read as unsigned.
  std::string bytes = Record("HEAD", 0) + Record("ABCDEF", 3, 9) + Record("XY", 255, 1);
  MemorySource source(bytes);
  ExchangeDatabase db;
  ReadExchangeRecords(source, 3, db);
  EXPECT_EQ(db.ExchangeEntryCount, 2);
  EXPECT_EQ(db.ExchangeTable[1].text, "ABCDEF");  // a length above 6 is taken as 6
  EXPECT_EQ(db.ExchangeTable[1].limit, 3);
  EXPECT_EQ(db.ExchangeTable[2].text, "X");
  EXPECT_EQ(db.ExchangeTable[2].limit, 255);
}

TEST(ReadExchangeRecords, ReadsNoMoreThanMeasuredNorAPartialRecord) {
  std::string bytes = Database({"A", "B", "C"});
  MemorySource grown(bytes);
  ExchangeDatabase db;
  ReadExchangeRecords(grown, 2, db);  // the file grew after it was measured
  EXPECT_EQ(db.ExchangeEntryCount, 1);
  // 20 bytes are two whole records and half of a third, so only record 0 and A are read although 4
  // records are asked for.
  std::string shrunk_bytes = bytes.substr(0, 20);
  MemorySource shrunk(shrunk_bytes);
  ReadExchangeRecords(shrunk, 4, db);
  EXPECT_EQ(db.ExchangeEntryCount, 1);
}

TEST(SetUpExchangeType, RecordZeroSetsTheMode) {
  CountingEnv env;
  env.files["\\DATABASE\\DVLST.VOE"] = Database({"A", "B"}, 7);
  // An empty text in record 0 makes the database unusable: the kind is still 0, yet looking up A
  // gives -1.
  env.files["\\DATABASE\\DVEMPTY.VOE"] = Record("", 0) + Record("A", 1);
  ExchangeDatabase list;
  SetUpExchangeType(env, list, "LST");
  EXPECT_EQ(list.ExchangeKind, 7);
  EXPECT_EQ(LookupExchange(list, "A", true), -1);
  ExchangeDatabase empty;
  SetUpExchangeType(env, empty, "EMPTY");
  EXPECT_EQ(empty.ExchangeKind, 0);
  EXPECT_EQ(LookupExchange(empty, "A", true), -1);
  ExchangeDatabase built_in;
  SetUpExchangeType(env, built_in, "MODE");
  EXPECT_EQ(built_in.ExchangeKind, 7);
  EXPECT_EQ(LookupExchange(built_in, "A", true), -1);
}

// What setting the exchange up found, for tools that say how it is checked.
TEST(SetUpExchangeType, TheModeItFound) {
  CountingEnv env;
  env.files["\\DATABASE\\DVLST.VOE"] = Database({"A", "B"}, 7);
  env.files["\\DATABASE\\DVDB.VOE"] = Database({"A", "B"});
  env.files["\\DATABASE\\DVEMPTY.VOE"] = Record("", 0) + Record("A", 1);
  env.files["\\DATABASE\\DVSHORT.VOE"] = Record("S", 0);
  const std::pair<const char*, ExchangeMode> cases[] = {
      {"LST", ExchangeMode::kListByFile}, {"DB", ExchangeMode::kDatabase},
      {"EMPTY", ExchangeMode::kUnusable}, {"SHORT", ExchangeMode::kUnusable},
      {"MODE", ExchangeMode::kBuiltIn},   {"NONE", ExchangeMode::kNotFound},
  };
  for (const auto& [type, mode] : cases) {
    ExchangeDatabase db;
    SetUpExchangeType(env, db, type);
    EXPECT_EQ(db.mode, mode) << type;
  }
  ExchangeDatabase none;
  SetUpExchange(env, ContestRules(), none);
  EXPECT_EQ(none.mode, ExchangeMode::kNone);
}

TEST(LookupExchange, BinarySearch) {
  // The search needs ascending byte order, so the lower-case values come after Z1. Entries count
  // from 1 behind record 0: M1 is 13 and ab1 is 28.
  std::vector<std::string> values;
  for (char c = 'A'; c <= 'Z'; ++c) values.push_back(std::string(1, c) + "1");
  values.push_back("ab");
  values.push_back("ab1");
  std::string bytes = Database(values);
  MemorySource source(bytes);
  ExchangeDatabase db;
  ReadExchangeRecords(source, static_cast<int>(values.size()) + 1, db);
  EXPECT_EQ(LookupExchange(db, "A1", false), 1);
  EXPECT_EQ(LookupExchange(db, "Z1", false), 26);
  EXPECT_EQ(LookupExchange(db, "M1", false), 13);
  EXPECT_EQ(LookupExchange(db, "ab", false), 27);
  EXPECT_EQ(LookupExchange(db, "ab1", false), 28);
  EXPECT_EQ(LookupExchange(db, "AB", false), 0);  // case matters
  EXPECT_EQ(LookupExchange(db, "A", false), 0);
  EXPECT_EQ(LookupExchange(db, "\xe9", false), 0);
  // An empty value gives -1 (no entry applies) when it is optional, but 0 (not in the database)
  // when an exchange is required.
  EXPECT_EQ(LookupExchange(db, "", false), -1);
  EXPECT_EQ(LookupExchange(db, "", true), 0);
}

}  // namespace
}  // namespace zmk
