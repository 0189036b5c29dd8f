/*
 * Turns the bytes of a log's lines into UTF-8 text and notes where each part landed.
 * TextTaker::Take picks the way: a valid line is copied in one piece; in any other the parts are
 * appended singly, those not UTF-8 through FieldConverter, which uses iconv once Open has
 * succeeded with a name and Latin-1 otherwise. A line over the limit leaves the shared text at its
 * former length.
 */
#include "reg1test/charset.h"

#include <cerrno>

namespace zmk {

namespace {

TextSpan SpanOf(std::size_t at, std::size_t size) {
  return {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)};
}

}  // namespace

std::string CharsetProblem(const std::string& charset) {
  iconv_t convert = iconv_open("UTF-8", charset.c_str());
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's value for a failure
  if (convert == reinterpret_cast<iconv_t>(-1))
    return "iconv knows no such character set";
  // Each ASCII byte on its own, from the initial state, must read as itself.
  bool superset = true;
  for (int byte = 1; byte < 0x80 && superset; ++byte) {
    char in_byte = static_cast<char>(byte);
    char out[8];
    char* in = &in_byte;
    char* at = out;
    std::size_t in_left = 1, room = sizeof out;
    iconv(convert, nullptr, nullptr, nullptr, nullptr);
    // The second call flushes what the converter holds back. In UTF-7 a "+" opens a shifted run
    // and does not come out as itself, so this test turns that set down.
    superset =
        iconv(convert, &in, &in_left, &at, &room) != static_cast<std::size_t>(-1) &&
        iconv(convert, nullptr, nullptr, &at, &room) != static_cast<std::size_t>(-1) &&
        at == out + 1 && out[0] == in_byte;
  }
  iconv_close(convert);
  if (superset) return {};
  return "it is no superset of ASCII: the ASCII of a REG1TEST log would read as other "
         "characters";
}

FieldConverter::~FieldConverter() {
  if (open_) iconv_close(iconv_);
}

bool FieldConverter::Open(const std::string& charset, std::string& error) {
  if (charset.empty()) return true;
  iconv_ = iconv_open("UTF-8", charset.c_str());
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's value for a failure
  open_ = iconv_ != reinterpret_cast<iconv_t>(-1);
  if (!open_) error = "iconv knows no character set " + Quoted(charset);
  return open_;
}

void FieldConverter::Append(std::string_view bytes, std::string& out) {
  if (open_) {
    AppendConverted(bytes, out);
  } else {
    AppendLatin1(bytes, out);
  }
}

void FieldConverter::AppendLatin1(std::string_view bytes, std::string& out) {
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      // Two bytes share the 8 bits: 0xE9 gives 0xC3 (from its top two bits) and 0xA9 (from its low
      // six).
      out += static_cast<char>(0xC0u | (byte >> 6));
      out += static_cast<char>(0x80u | (byte & 0x3Fu));
    }
  }
}

void FieldConverter::AppendConverted(std::string_view bytes, std::string& out) {
  iconv(iconv_, nullptr, nullptr, nullptr, nullptr);  // from the initial state
  char* in = const_cast<char*>(bytes.data());         // iconv only reads it
  std::size_t in_left = bytes.size();
  char buffer[256];
  while (in_left > 0) {
    char* at = buffer;
    std::size_t room = sizeof buffer;
    std::size_t done = iconv(iconv_, &in, &in_left, &at, &room);
    out.append(buffer, static_cast<std::size_t>(at - buffer));
    // E2BIG after some output only means that the buffer is full, and the loop goes on with the
    // rest. On any other failure one byte is given up for U+FFFD, so that each pass moves forward
    // and the loop ends.
    if (done == static_cast<std::size_t>(-1) && (errno != E2BIG || at == buffer)) {
      // A byte that names no character, or a sequence cut short.
      out += "\xEF\xBF\xBD";
      ++in;
      --in_left;
      iconv(iconv_, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* at = buffer;
  std::size_t room = sizeof buffer;
  iconv(iconv_, nullptr, nullptr, &at, &room);  // back to the initial state
  out.append(buffer, static_cast<std::size_t>(at - buffer));
}

TextTaker::Taken TextTaker::Take(const FileLine& line, const std::string_view* parts,
                                 TextSpan* spans, std::size_t count) {
  if (line.ascii || IsUtf8(line.bytes)) return TakeWhole(line.bytes, parts, spans, count);
  return TakeParts(parts, spans, count);
}

TextTaker::Taken TextTaker::TakeWhole(std::string_view line, const std::string_view* parts,
                                      TextSpan* spans, std::size_t count) {
  std::size_t start = text_.size();
  // The subtraction cannot wrap as long as text_ starts within limit_, which both ways of taking a
  // line preserve.
  if (line.size() > limit_ - start) return Taken::kOverLimit;
  text_.append(line);
  for (std::size_t n = 0; n < count; ++n) {
    // Holds only for parts that are views into `line` itself: a part 5 bytes into a line taken at
    // 100 gets place 105.
    auto offset = static_cast<std::size_t>(parts[n].data() - line.data());
    spans[n] = SpanOf(start + offset, parts[n].size());
  }
  return Taken::kAsWritten;
}

TextTaker::Taken TextTaker::TakeParts(const std::string_view* parts, TextSpan* spans,
                                      std::size_t count) {
  std::size_t start = text_.size();
  Taken taken = Taken::kAsWritten;
  for (std::size_t n = 0; n < count; ++n) {
    std::size_t at = text_.size();
    if (parts[n].size() > limit_ - at) {
      text_.resize(start);
      return Taken::kOverLimit;
    }
    if (IsUtf8(parts[n])) {
      text_.append(parts[n]);
    } else {
      converter_.Append(parts[n], text_);
      taken = Taken::kConverted;
    }
    // Conversion can lengthen a part, as Latin-1 turns each byte above 127 into two, so the size
    // is tested again; cutting back to `start` also drops the line's earlier parts.
    if (text_.size() > limit_) {
      text_.resize(start);
      return Taken::kOverLimit;
    }
    spans[n] = SpanOf(at, text_.size() - at);
  }
  return taken;
}

}  // namespace zmk
