// The pull reader: a byte at a time, strings by memchr.
#include "json_scan.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zmk {

// Moves past blanks but not past the byte it returns, so the caller can look and still read the
// value.
char JsonScan::Peek() {
  while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  return at_ == end_ ? '\0' : *at_;
}

// Shows up to 40 bytes of the text from where the scan stopped.
void JsonScan::Fail(const char* what) const {
  std::string near(at_, static_cast<std::size_t>(std::min<std::ptrdiff_t>(end_ - at_, 40)));
  throw std::runtime_error(std::string("JSON: ") + what + " at \"" + near + "\"");
}

void JsonScan::Expect(char c) {
  if (Peek() != c) Fail("unexpected text");
  ++at_;
  // Only an opening bracket sets this; it tells Next not to ask for a comma.
  first_ = c == '{' || c == '[';
}

// In [1,2] the first call finds no comma due, the second takes the comma, and the third takes the
// bracket and returns false. Text that ends early does not loop: either the comma is missed here
// or the value's reader throws.
bool JsonScan::Next(char close) {
  char c = Peek();
  if (c == close) {
    ++at_;
    first_ = false;
    return false;
  }
  if (!first_) {
    if (c != ',') Fail("no comma");
    ++at_;
  }
  first_ = false;
  return true;
}

bool JsonScan::NextKey(std::string_view& key) {
  if (!Next('}')) return false;
  key = String();
  Expect(':');
  first_ = false;
  return true;
}

bool JsonScan::NextItem() { return Next(']'); }

std::string_view JsonScan::String() {
  if (Peek() != '"') Fail("no string");
  const char* start = ++at_;
  for (;;) {
    const void* quote = std::memchr(at_, '"', static_cast<std::size_t>(end_ - at_));
    if (quote == nullptr) Fail("unterminated string");
    at_ = static_cast<const char*>(quote);
    // A quote after an odd run of backslashes is escaped.
    const char* back = at_;
    while (back != start && back[-1] == '\\') --back;
    // In a\" one backslash precedes the quote, so the search goes on; in a\\" there are two, which
    // pair up, and the string ends.
    if ((at_ - back) % 2 == 0) break;
    ++at_;
  }
  std::string_view text(start, static_cast<std::size_t>(at_ - start));
  ++at_;
  first_ = false;
  return text;
}

// Reads whole numbers only: of 1.5 it takes the 1, and Next then fails on the point.
std::int64_t JsonScan::Int() {
  char c = Peek();
  bool negative = c == '-';
  if (negative) ++at_;
  if (at_ == end_ || *at_ < '0' || *at_ > '9') Fail("no number");
  std::int64_t value = 0;
  while (at_ != end_ && *at_ >= '0' && *at_ <= '9') value = value * 10 + (*at_++ - '0');
  first_ = false;
  return negative ? -value : value;
}

bool JsonScan::Null() {
  if (Peek() != 'n') return false;
  if (end_ - at_ < 4 || std::memcmp(at_, "null", 4) != 0) Fail("no null");
  at_ += 4;
  first_ = false;
  return true;
}

// Calls itself for nested values, so the depth of the stack follows that of the text.
void JsonScan::Skip() {
  char c = Peek();
  std::string_view key;
  if (c == '{') {
    BeginObject();
    while (NextKey(key)) Skip();
  } else if (c == '[') {
    BeginArray();
    while (NextItem()) Skip();
  } else if (c == '"') {
    String();
  } else if (c == '-' || (c >= '0' && c <= '9')) {
    // Takes any run of these characters without checking that they form a number.
    auto in_number = [](char d) {
      return (d >= '0' && d <= '9') || d == '-' || d == '+' || d == '.' || d == 'e' || d == 'E';
    };
    while (at_ != end_ && in_number(*at_)) ++at_;
    first_ = false;
  } else {
    for (const char* word : {"null", "true", "false"}) {
      std::size_t size = std::strlen(word);
      // The size is compared first to keep memcmp within the text.
      if (static_cast<std::size_t>(end_ - at_) >= size && std::memcmp(at_, word, size) == 0) {
        at_ += size;
        first_ = false;
        return;
      }
    }
    Fail("no value");
  }
}

}  // namespace zmk
