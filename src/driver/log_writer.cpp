#include "driver/log_writer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/buffered_writer.h"
#include "platform/limits.h"
#include "platform/text_reader.h"

namespace zmk {

namespace {

const std::string& QslCodeFor(const LayoutConfig& layout, char letter) {
  switch (letter) {
    case 'Q':
      return layout.QslCodes[QSLPROMISED];
    case 'R':
      return layout.QslCodes[QSLRECEIVED];
    case 'S':
      return layout.QslCodes[QSLSENT];
    case 'X':
      return layout.QslCodes[QSLEXCHANGED];
    case '\\':
      return layout.QslCodes[QSLPROMRCVD];
    default:
      return layout.QslCodes[QSLNONE];
  }
}

// "00" to "99", for writing numbers two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of `value` (with "-" before a negative one)
// so that they end just before `end`, and gives their number.
std::size_t WriteNumberBefore(std::int32_t value, char* end) {
  char* first = end;
  std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                      : static_cast<std::uint32_t>(value);
  while (magnitude >= 100) {
    std::uint32_t rest = magnitude % 100;
    magnitude /= 100;
    first -= 2;
    std::memcpy(first, kDigitPairs + 2 * rest, 2);
  }
  if (magnitude >= 10) {
    first -= 2;
    std::memcpy(first, kDigitPairs + 2 * magnitude, 2);
  } else {
    *--first = static_cast<char>('0' + magnitude);
  }
  if (value < 0) *--first = '-';
  return static_cast<std::size_t>(end - first);
}

// Writes the decimal digits of `value` and gives their number.
std::size_t WriteNumber(std::int32_t value, char* out) {
  char digits[12];
  std::size_t n = WriteNumberBefore(value, digits + sizeof digits);
  std::memcpy(out, digits + sizeof digits - n, n);
  return n;
}

// Copies a short text; most field texts are a few characters, and none
// but the memo is longer than 16.
inline void CopyText(char* out, const char* text, std::size_t size) {
  if (size >= 8) {
    if (size > 16) {
      std::memcpy(out, text, size);
      return;
    }
    std::memcpy(out, text, 8);
    std::memcpy(out + size - 8, text + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(out, text, 4);
    std::memcpy(out + size - 4, text + size - 4, 4);
  } else if (size >= 2) {
    std::memcpy(out, text, 2);
    std::memcpy(out + size - 2, text + size - 2, 2);
  } else if (size == 1) {
    *out = *text;
  }
}

// The fields whose text is the same on every line of a run.
bool IsConstantField(int field) {
  return field == OWNCALLPOS || field == OWNWWLPOS || field == OWNOPTEXCHANGEPOS ||
         field == MEMOPOS;
}

}  // namespace

void FormatRst(std::uint16_t value, char out[3]) {
  static constexpr char kTones[] = {' ', ' ', ' ', ' ', 'S', 'M', 'A', '7', '8', '9'};
  if (value == 0) {
    out[0] = out[1] = out[2] = ' ';
    return;
  }
  std::memcpy(out, kDigitPairs + 2 * (value / 10 % 100), 2);
  out[2] = kTones[value % 10];
}

std::size_t FormatQsoNumber(std::uint16_t value, char* out) {
  if (value >= 1000) return WriteNumber(value, out);
  if (value == 0) {
    std::memcpy(out, "    ", 4);
    return 4;
  }
  out[0] = ' ';
  out[1] = static_cast<char>('0' + value / 100);
  std::memcpy(out + 2, kDigitPairs + 2 * (value % 100), 2);
  return 4;
}

std::size_t PadNumber(std::int32_t value, std::size_t width, char* out) {
  // The digits end a run of blanks, so that the padded text is the last
  // `width` characters of the run when the number is shorter.
  char text[24];
  std::memset(text, ' ', sizeof text);
  std::size_t n = WriteNumberBefore(value, text + sizeof text);
  std::size_t size = std::max(n, std::min(width, sizeof text));
  if (size > n && width > sizeof text) {
    std::memset(out, ' ', width - n);
    size = width - n;
    CopyText(out + size, text + sizeof text - n, n);
    return width;
  }
  CopyText(out, text + sizeof text - size, size);
  return size;
}

LogLineComposer::LogLineComposer(const LogSources& sources)
    : sources_(sources), length_(sources.layout.TOTALLINELENGTH) {
  const LayoutConfig& layout = sources.layout;
  std::array<int, 256> field_at_column;
  field_at_column.fill(-1);
  // The first field in order of precedence wins a column.
  for (int field = kFieldCount - 1; field >= 0; --field) {
    std::uint8_t column = layout.positions[field];
    if (column > 0) field_at_column[column] = field;
  }
  for (std::size_t column = 1; column <= length_; ++column) {
    if (field_at_column[column] < 0) continue;
    if (!placed_.empty()) placed_.back().room = column - placed_.back().column;
    placed_.push_back({column, field_at_column[column], kComposeRoom});
  }
  char band = sources.state.BandLetter;
  if (band >= 'A' && band < 'A' + kBandCount) {
    phone_code_ = layout.BandCodes[band - 'A'].phone;
    morse_code_ = layout.BandCodes[band - 'A'].morse;
  }

  // The template: blanks, and the constant texts at their columns. It
  // serves only when each of those texts fits its room.
  template_.assign(length_ + kComposeRoom, ' ');
  for (const PlacedField& placed : placed_) {
    if (!IsConstantField(placed.field)) {
      template_column_[placed.field] = static_cast<std::uint8_t>(placed.column);
      template_room_[placed.field] = placed.room;
      continue;
    }
    std::size_t size = WriteField(placed.field, 0, &template_[placed.column - 1]);
    if (size == 0 || size > placed.room) {
      template_.clear();
      return;
    }
  }
  template_.resize(length_);
}

// Inlined into each of its three callers: the template, the line made from
// it, and the walk.
[[gnu::always_inline]] inline std::size_t LogLineComposer::WriteField(int field, int i,
                                                                      char* out) {
  const QsoTable& table = sources_.table;
  const QsoRecord& record = table.records[i];
  const QsoDetail& detail = table.details[i];
  const LayoutConfig& layout = sources_.layout;
  const RunState& state = sources_.state;
  std::string_view text;
  switch (field) {
    case OWNCALLPOS:
      text = sources_.rules.OWNCALL;
      break;
    case OWNWWLPOS:
      text = sources_.rules.OWNWWL;
      break;
    case OWNOPTEXCHANGEPOS:
      text = sources_.rules.OWNOPTIONALEXCHANGE;
      break;
    case FREQUENCYPOS: {
      int mode = GetMode(table, i);
      text = (mode == 2 || mode == 4) ? morse_code_ : phone_code_;
      break;
    }
    case MODEPOS: {
      int mode = GetMode(table, i);
      if (mode < kModeCodeCount) text = layout.ModeCodes[mode];
      break;
    }
    case DATEPOS:
      if (record.QsoDate != last_date_) {
        char digits[12];
        last_date_size_ =
            FormatDate(layout.DATEFORMAT,
                       std::string_view(digits, WriteNumber(record.QsoDate, digits)),
                       last_date_text_);
        last_date_ = record.QsoDate;
      }
      text = {last_date_text_, last_date_size_};
      break;
    case TIMEPOS: {
      char digits[4];
      FormatQsoTime(table, i, digits);
      return FormatTime(layout.TIMEFORMAT, digits, out);
    }
    case CALLPOS:
      text = record.Call;
      break;
    case RSTSENTPOS:
      FormatRst(record.RstSent, out);
      return 3;
    case RSTRECEIVEDPOS:
      FormatRst(record.RstReceived, out);
      return 3;
    case QSONOSENTPOS:
      return FormatQsoNumber(static_cast<std::uint16_t>(i), out);
    case QSONORECEIVEDPOS:
      return FormatQsoNumber(detail.QsoNoReceived, out);
    case OPTEXCHANGERECEIVEDPOS:
      text = detail.OptExchangeReceived.empty() ? std::string_view(" ")
                                                : detail.OptExchangeReceived.view();
      break;
    case WWLRECEIVEDPOS:
      text = detail.WwlReceived;
      break;
    case QSLPOS:
      text = QslCodeFor(layout, GetQsl(table, i));
      break;
    case QRBPOS:
      return PadNumber(detail.Qrb, 6, out);
    case QTFPOS:
      return PadNumber(detail.Qtf, 3, out);
    case QSOPOINTSPOS:
      return PadNumber(detail.QsoPoints, 6, out);
    case NEWOPTEXCHANGEPOS:
      *out = state.NewOptExchangeFlags[i] == 1 ? 'N' : ' ';
      return 1;
    case NEWWWLPOS:
      *out = state.NewWwlFlags[i] == 1 ? 'N' : ' ';
      return 1;
    case NEWDXCCPOS:
      *out = state.NewDxccFlags[i] == 1 ? 'N' : ' ';
      return 1;
    default:  // MEMOPOS
      text = layout.MEMO;
      break;
  }
  CopyText(out, text.data(), text.size());
  return text.size();
}

// A text that fills no column, or runs into the next field, is not for the
// template. Texts that fit never overlap, so the fields can be put in in
// any order.
[[gnu::always_inline]] inline bool LogLineComposer::FillField(int field, int i,
                                                              char* out) {
  std::uint8_t column = template_column_[field];
  if (column == kNotInTemplate) return true;
  return WriteField(field, i, out + column - 1) - 1 < template_room_[field];
}

// Each field by its own number, so that WriteField is laid out for it alone.
template <int... Fields>
bool LogLineComposer::FillTemplate(int i, char* out,
                                   std::integer_sequence<int, Fields...>) {
  return (FillField(Fields, i, out) && ...);
}

std::size_t LogLineComposer::ComposeLogLine(int i, char* out) {
  if (template_.empty()) return WalkColumns(i, out);
  std::memcpy(out, template_.data(), length_);
  if (!FillTemplate(i, out, std::make_integer_sequence<int, kFieldCount>())) {
    return WalkColumns(i, out);
  }
  return length_;
}

// Walks the columns: at a column where a field begins its text is
// appended, and the walk goes on after the line's end when the text ran
// past the column; every other column gets a blank. A text that fills no
// column leaves the line one character short of the column, so that what
// follows lands one column to the left.
std::size_t LogLineComposer::WalkColumns(int i, char* out) {
  if (length_ == 0) return 0;
  std::memset(out, ' ', length_);  // the blanks, where no text is put
  std::size_t line = 0;            // characters appended so far
  std::size_t next = 1;            // the next column the walk looks at
  for (const PlacedField& placed : placed_) {
    if (placed.column < next) continue;  // inside the text of an earlier field
    line += placed.column - next;
    line += WriteField(placed.field, i, out + line);
    std::size_t column = std::max(placed.column, line);
    if (column >= length_) return std::min(line, length_);
    next = column + 1;
  }
  return line + length_ - next + 1;
}

void FindBandLetter(Env& env, const std::string& name, RunState& state) {
  auto file = env.OpenForReading(name, "FindBandLetter");
  std::string letter;  // the sixth character of the first "Band=" line
  {
    TextReader reader(*file);
    bool found = false;
    while (!found && !reader.AtEnd()) {
      std::string_view line = reader.ReadLine(kMaxText);
      found = line.substr(0, 5) == "Band=";
      if (found) letter = line.substr(5, 1);
    }
  }
  file->Close();
  if (!letter.empty()) state.BandLetter = letter[0];
}

void WriteLog(Env& env, const LogSources& sources, int count) {
  BufferedWriter log(env.ReplaceFile("ZMK.LOG", "WriteLog"));
  LogLineComposer composer(sources);
  for (int i = 1; i <= count; ++i) {
    if (GetStatus(sources.table, i) != 'V') continue;
    char* out = log.Room(kComposeRoom + 2);
    std::size_t size = composer.ComposeLogLine(i, out);
    out[size] = '\r';
    out[size + 1] = '\n';
    log.Used(size + 2);
  }
  log.Commit();
}

}  // namespace zmk
