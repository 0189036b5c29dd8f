// Compact JSON text written value by value into one string, without
// building a document first: the writer of zmk-report's --json lines. It
// writes the bytes that the report has always written: no spaces; control
// characters by name (\b \f \n \r \t) or as "\u001b", in lowercase hex;
// U+0080 to U+009F as "\u0080".."\u009f"; "/" and DEL as they are; and
// bytes that are not valid UTF-8 as U+FFFD, where and as often as
// nlohmann-json's dump() with error_handler_t::replace, its writer before,
// puts one.
#ifndef ZMK_RENDER_JSON_JSON_WRITER_H_
#define ZMK_RENDER_JSON_JSON_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zmk {

// The caller writes a well-formed sequence: each value of an object after
// its Key; the writer puts the commas and the colons.
class JsonWriter {
 public:
  // `expected`: the bytes the text is likely to take, reserved at once.
  explicit JsonWriter(std::size_t expected = 4096);

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The key of the next value of an object, escaped as a string is.
  void Key(std::string_view key) {
    String(key);
    *Room(1) = ':';
    ++used_;
    first_ = true;
  }
  // A string, from text in UTF-8.
  void String(std::string_view text);
  void Int(std::int64_t value);
  void Bool(bool value) { Literal(value ? std::string_view("true") : "false"); }
  void Null() { Literal("null"); }
  // Ends a line of JSON Lines after a whole value: the next value begins
  // the next line.
  void EndLine() {
    *Room(1) = '\n';
    ++used_;
    first_ = true;
  }

  // The text written so far; the writer starts again empty.
  std::string Finish();

 private:
  // Room for `bytes` more bytes at the end of the text, and where it starts.
  char* Room(std::size_t bytes) {
    if (text_.size() - used_ < bytes) Grow(bytes);
    return text_.data() + used_;
  }
  void Grow(std::size_t bytes);
  // A comma unless the value is the first of its object or array.
  void Separate() {
    if (!first_) {
      *Room(1) = ',';
      ++used_;
    }
    first_ = false;
  }
  void Open(char bracket) {
    Separate();
    *Room(1) = bracket;
    ++used_;
    first_ = true;
  }
  void Close(char bracket) {
    *Room(1) = bracket;
    ++used_;
    first_ = false;
  }
  void Literal(std::string_view word) {
    Separate();
    std::memcpy(Room(word.size()), word.data(), word.size());
    used_ += word.size();
  }

  std::string text_;  // text_[0..used_) is written; the rest is room
  std::size_t used_ = 0;
  bool first_ = true;  // no value yet in this object or array, or a key just written
};

}  // namespace zmk

#endif  // ZMK_RENDER_JSON_JSON_WRITER_H_
