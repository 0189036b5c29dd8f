#include "render/json/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "text/shown_text.h"

namespace zmk {
namespace {

using Json = nlohmann::ordered_json;

// The bytes the report wrote with nlohmann-json: its compact dump with
// invalid UTF-8 replaced, then the C1 controls escaped.
std::string OldBytes(const Json& json) {
  std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
  EscapeC1Controls(text);
  return text;
}

std::string Written(std::string_view text) {
  JsonWriter w;
  w.String(text);
  return w.Finish();
}

TEST(JsonWriterTest, StringsEscapedAsTheReportAlwaysDid) {
  struct Case {
    std::string text, json;
  };
  const Case cases[] = {
      {"", "\"\""},
      {"Q9ABC/P", "\"Q9ABC/P\""},  // "/" as it is
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},                     // by name
      {std::string("\0\x1b\x7f", 3), "\"\\u0000\\u001b\x7f\""},  // lowercase hex; DEL
      {"\xc3\xa4\xe2\x82\xac\xf0\x9f\x93\xbb",
       "\"\xc3\xa4\xe2\x82\xac\xf0\x9f\x93\xbb\""},
      {"\xc2\x80\xc2\x9b\xc2\xa0", "\"\\u0080\\u009b\xc2\xa0\""},  // C1 controls
      {"a\xff!", "\"a\xef\xbf\xbd!\""},                // a byte that begins nothing
      {"\xe0\x80z", "\"\xef\xbf\xbd\xef\xbf\xbdz\""},  // overlong: 0x80 read again
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // a surrogate
      {"a\xf0\x9f\x93", "\"a\xef\xbf\xbd\""},  // cut short by the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written(c.text), c.json) << c.json;
    EXPECT_EQ(Written(c.text), OldBytes(Json(c.text))) << c.json;
  }
}

// A random text from pieces that each take another way through the
// escaping: plain runs long and short, every kind of escape, valid
// characters of each length and the sequences that are not.
std::string RandomText(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      // plain
      "a", "Q9ABC/P ", "exchange not in DVBEN.VOE, over its limit",
      // escaped
      "\"", "\\", "/", "\x7f", "\t", "\n", "\x01", "\x1f", std::string(1, '\0'),
      // valid UTF-8, C1 controls among them
      "\xc3\xa4", "\xc2\x85", "\xc2\x9f", "\xc2\xa0", "\xe2\x82\xac", "\xef\xbf\xbd",
      "\xf0\x9f\x93\xbb", "\xf4\x8f\xbf\xbf",
      // not UTF-8: lone bytes, overlong forms, surrogates, sequences cut short
      "\x80", "\xbf", "\xc0\xaf", "\xc1", "\xc2", "\xe0\x80", "\xe0\xa0", "\xed\xa0\x80",
      "\xed\x9f", "\xf0\x8f", "\xf0\x90\x80", "\xf4\x90", "\xf5", "\xff"};
  std::uniform_int_distribution<std::size_t> count(0, 12), piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text;
  for (std::size_t n = count(random); n > 0; --n) {
    // Now and then a byte of any value, so that no case is left out.
    if (byte(random) < 32) {
      text += static_cast<char>(byte(random));
    } else {
      text += pieces[piece(random)];
    }
  }
  return text;
}

// Writes a random value (nested no deeper than `depth`) with `w` and
// gives the same value as nlohmann-json's.
Json RandomValue(std::mt19937& random, JsonWriter& w, int depth) {
  std::uniform_int_distribution<int> kind(0, depth > 0 ? 6 : 3), size(0, 4);
  switch (kind(random)) {
    case 0: {
      std::uniform_int_distribution<std::int64_t> number(
          std::numeric_limits<std::int64_t>::min(),
          std::numeric_limits<std::int64_t>::max());
      std::int64_t value = number(random) >> size(random) * 15;  // long and short
      w.Int(value);
      return value;
    }
    case 1: {
      bool value = size(random) % 2 == 0;
      w.Bool(value);
      return value;
    }
    case 2:
      w.Null();
      return nullptr;
    case 3:
    case 4: {
      std::string text = RandomText(random);
      w.String(text);
      return text;
    }
    case 5: {
      Json array = Json::array();
      w.BeginArray();
      for (int n = size(random); n > 0; --n)
        array.push_back(RandomValue(random, w, depth - 1));
      w.EndArray();
      return array;
    }
    default: {
      Json object = Json::object();
      w.BeginObject();
      for (int n = size(random); n > 0; --n) {
        std::string key = RandomText(random) + std::to_string(n);  // distinct
        w.Key(key);
        object[key] = RandomValue(random, w, depth - 1);
      }
      w.EndObject();
      return object;
    }
  }
}

// The writer against nlohmann-json on the same random documents, arrays
// of values nested up to three deep, each from a writer that starts too
// small, so that it grows along the way.
TEST(JsonWriterTest, SameBytesAsNlohmannOnRandomDocuments) {
  std::mt19937 random(20240601);
  for (int document = 0; document < 1000; ++document) {
    JsonWriter w(1);
    Json json = Json::array();
    w.BeginArray();
    for (int n = 0; n < 20; ++n) json.push_back(RandomValue(random, w, 3));
    w.EndArray();
    ASSERT_EQ(w.Finish(), OldBytes(json)) << "document " << document;
  }
}

}  // namespace
}  // namespace zmk
