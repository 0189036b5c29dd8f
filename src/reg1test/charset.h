// How the lines of a REG1TEST log become its text: a line of valid UTF-8
// is taken as it stands; in any other line each field that is not UTF-8 is
// converted on its own, as Latin-1 or from the character set named.
// Tested in log_test.cpp.
#ifndef ZMK_REG1TEST_CHARSET_H_
#define ZMK_REG1TEST_CHARSET_H_

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reg1test/lines.h"

namespace zmk {

// Converts the bytes of a field that is not UTF-8 to UTF-8: as Latin-1,
// by hand, or from the character set named, through iconv, which each
// log opens for itself; a byte that names no character there becomes
// U+FFFD.
class FieldConverter {
 public:
  FieldConverter() = default;
  FieldConverter(const FieldConverter&) = delete;
  FieldConverter& operator=(const FieldConverter&) = delete;
  ~FieldConverter();

  // False, with `error`, when iconv knows no character set `charset`; an
  // empty `charset` is Latin-1.
  bool Open(const std::string& charset, std::string& error);

  void Append(std::string_view bytes, std::string& out);

 private:
  static void AppendLatin1(std::string_view bytes, std::string& out);
  void AppendConverted(std::string_view bytes, std::string& out);

  iconv_t iconv_ = nullptr;
  bool open_ = false;
};

// Why the character set `charset` (an iconv name) cannot be that of a
// log's texts: iconv does not know it, or it is no superset of ASCII (in
// UTF-16, UTF-32, UTF-7 or EBCDIC the ASCII of the format reads as other
// characters); empty when it can.
std::string CharsetProblem(const std::string& charset);

// Takes lines of the log into its text, with the places of their parts
// (views into the line): a line of valid UTF-8 as it stands, in one
// piece; any other line part by part, each part that is not UTF-8
// converted. The text never grows past its limit.
class TextTaker {
 public:
  enum class Taken : std::uint8_t { kAsWritten, kConverted, kOverLimit };

  TextTaker(std::string& text, std::size_t limit, FieldConverter& converter)
      : text_(text), limit_(limit), converter_(converter) {}

  std::size_t limit() const { return limit_; }

  // Takes the `count` parts of `line`, their places into `spans`;
  // kOverLimit, with nothing taken, when the text would pass its limit.
  Taken Take(const FileLine& line, const std::string_view* parts, TextSpan* spans,
             std::size_t count);

 private:
  Taken TakeWhole(std::string_view line, const std::string_view* parts, TextSpan* spans,
                  std::size_t count);
  Taken TakeParts(const std::string_view* parts, TextSpan* spans, std::size_t count);

  std::string& text_;
  std::size_t limit_;
  FieldConverter& converter_;
};

}  // namespace zmk

#endif  // ZMK_REG1TEST_CHARSET_H_
