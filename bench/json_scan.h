// A pull reader of JSON text whose shape the caller knows, for the
// cross-check's benchmark, which reads files of hundreds of megabytes: it
// walks the text in place, value by value, and builds nothing. Strings are
// given as they stand between their quotes (escapes not undone: the names
// it compares have none). It checks no more than it needs to find its way;
// text it cannot read throws std::runtime_error.
#ifndef ZMK_BENCH_JSON_SCAN_H_
#define ZMK_BENCH_JSON_SCAN_H_

#include <cstdint>
#include <string_view>

namespace zmk {

class JsonScan {
 public:
  explicit JsonScan(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  // An object's members: BeginObject, then NextKey until it is false, each
  // key followed by its value read or skipped. An array's elements the
  // same way with BeginArray and NextItem.
  void BeginObject() { Expect('{'); }
  bool NextKey(std::string_view& key);
  void BeginArray() { Expect('['); }
  bool NextItem();

  std::string_view String();
  std::int64_t Int();
  // Whether the next value is null, and if so reads it.
  bool Null();
  void Skip();  // any value

 private:
  char Peek();  // the next byte that is no blank; '\0' at the end
  void Expect(char c);
  // Past the separator before the next element of an object or array;
  // false, past `close`, at its end.
  bool Next(char close);
  [[noreturn]] void Fail(const char* what) const;

  const char* at_;
  const char* end_;
  bool first_ = false;  // just after a { or [
};

}  // namespace zmk

#endif  // ZMK_BENCH_JSON_SCAN_H_
