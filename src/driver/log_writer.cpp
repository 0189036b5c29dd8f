#include "driver/log_writer.h"

#include <algorithm>
#include <cstring>

#include "driver/date_time.h"
#include "platform/buffered_writer.h"
#include "platform/limits.h"
#include "platform/text_reader.h"

namespace zmk {

namespace {

const std::string kNoCode;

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

// Writes the decimal digits of `value` (with "-" before a negative one) and
// gives their number.
std::size_t WriteNumber(std::int32_t value, char* out) {
  char digits[12];
  char* first = digits + sizeof digits;
  std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                      : static_cast<std::uint32_t>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) *--first = '-';
  auto n = static_cast<std::size_t>(digits + sizeof digits - first);
  std::memcpy(out, first, n);
  return n;
}

// Writes `pattern` with each digit character k replaced by character k of
// `source`.
std::size_t WritePattern(const std::string& pattern, const char* source, char* out) {
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    char c = pattern[k];
    out[k] = (c >= '0' && c <= '9') ? source[c - '0'] : c;
  }
  return pattern.size();
}

char ToneLetter(int tone) {
  static constexpr char kTones[] = {' ', ' ', ' ', ' ', 'S', 'M', 'A', '7', '8', '9'};
  return kTones[tone];
}

// The three characters of an RST number.
void WriteRst(std::uint16_t value, char* out) {
  if (value == 0) {
    out[0] = out[1] = out[2] = ' ';
    return;
  }
  out[0] = static_cast<char>('0' + (value / 100) % 10);
  out[1] = static_cast<char>('0' + (value / 10) % 10);
  out[2] = ToneLetter(value % 10);
}

// The characters of a serial number: 4, or more above 9999.
std::size_t WriteQsoNumber(std::uint16_t value, char* out) {
  if (value >= 1000) return WriteNumber(value, out);
  out[0] = ' ';
  out[1] = static_cast<char>('0' + value / 100);
  out[2] = static_cast<char>('0' + (value / 10) % 10);
  out[3] = static_cast<char>('0' + value % 10);
  if (value == 0) out[1] = out[2] = out[3] = ' ';
  return 4;
}

}  // namespace

std::string FormatRst(std::uint16_t value) {
  char text[3];
  WriteRst(value, text);
  return std::string(text, 3);
}

std::string FormatQsoNumber(std::uint16_t value) {
  char text[8];
  return std::string(text, WriteQsoNumber(value, text));
}

std::string PadNumber(std::int32_t value, std::size_t width) {
  char digits[12];
  std::string text(digits, WriteNumber(value, digits));
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

LogLineComposer::LogLineComposer(const LogSources& sources)
    : sources_(sources), phone_code_(&kNoCode), morse_code_(&kNoCode) {
  const LayoutConfig& layout = sources.layout;
  std::array<int, 256> field_at_column;
  field_at_column.fill(-1);
  // The first field in order of precedence wins a column.
  for (int field = kFieldCount - 1; field >= 0; --field) {
    std::uint8_t column = layout.positions[field];
    if (column > 0) field_at_column[column] = field;
  }
  for (std::size_t column = 1; column <= layout.TOTALLINELENGTH; ++column) {
    if (field_at_column[column] >= 0)
      placed_.push_back({column, field_at_column[column]});
  }
  char band = sources.state.BandLetter;
  if (band >= 'A' && band < 'A' + kBandCount) {
    phone_code_ = &layout.BandCodes[band - 'A'].phone;
    morse_code_ = &layout.BandCodes[band - 'A'].morse;
  }
  date_pattern_ = FormatDate(layout.DATEFORMAT, "01234567");
  time_pattern_ = FormatTime(layout.TIMEFORMAT, "0123");
}

void LogLineComposer::AppendPadded(std::int32_t value, std::size_t width) {
  char digits[12];
  std::size_t n = WriteNumber(value, digits);
  if (n < width) line_.AppendBlanks(width - n);
  line_.Append(digits, n);
}

// Walks the columns: at a column where a field begins its text is
// appended, and the walk goes on after the line's end when the text ran
// past the column; every other column gets a blank.
std::string_view LogLineComposer::Compose(int i) {
  std::size_t length = sources_.layout.TOTALLINELENGTH;
  line_.Reset(length);
  if (length == 0) return line_.text();
  std::size_t next = 1;  // the next column the walk looks at
  for (const PlacedField& placed : placed_) {
    if (placed.column < next) continue;  // inside the text of an earlier field
    line_.AppendBlanks(placed.column - next);
    AppendField(placed.field, i);
    std::size_t column = std::max(placed.column, line_.length());
    if (column >= length) return line_.text();
    next = column + 1;
  }
  line_.AppendBlanks(length - next + 1);
  return line_.text();
}

void LogLineComposer::AppendField(int field, int i) {
  const QsoTable& table = sources_.table;
  const QsoRecord& record = table.records[i];
  const QsoDetail& detail = table.details[i];
  const LayoutConfig& layout = sources_.layout;
  const RunState& state = sources_.state;
  switch (field) {
    case OWNCALLPOS:
      line_.Append(sources_.rules.OWNCALL);
      break;
    case OWNWWLPOS:
      line_.Append(sources_.rules.OWNWWL);
      break;
    case OWNOPTEXCHANGEPOS:
      line_.Append(sources_.rules.OWNOPTIONALEXCHANGE);
      break;
    case FREQUENCYPOS: {
      int mode = GetMode(table, i);
      line_.Append((mode == 2 || mode == 4) ? *morse_code_ : *phone_code_);
      break;
    }
    case MODEPOS: {
      int mode = GetMode(table, i);
      if (mode < kModeCodeCount) line_.Append(layout.ModeCodes[mode]);
      break;
    }
    case DATEPOS:
      if (record.QsoDate != last_date_) {
        char digits[12];
        char text[16];
        if (WriteNumber(record.QsoDate, digits) == 8) {
          last_date_text_.assign(text, WritePattern(date_pattern_, digits, text));
        } else {  // never: dates are read as eight digits
          last_date_text_ = FormatDate(layout.DATEFORMAT, std::to_string(record.QsoDate));
        }
        last_date_ = record.QsoDate;
      }
      line_.Append(last_date_text_);
      break;
    case TIMEPOS: {
      char digits[4] = {static_cast<char>('0' + record.QsoTime / 1000 % 10),
                        static_cast<char>('0' + record.QsoTime / 100 % 10),
                        static_cast<char>('0' + record.QsoTime / 10 % 10),
                        static_cast<char>('0' + record.QsoTime % 10)};
      char text[16];
      line_.Append(text, WritePattern(time_pattern_, digits, text));
      break;
    }
    case CALLPOS:
      line_.Append(record.Call);
      break;
    case RSTSENTPOS:
    case RSTRECEIVEDPOS: {
      char text[3];
      WriteRst(field == RSTSENTPOS ? record.RstSent : record.RstReceived, text);
      line_.Append(text, 3);
      break;
    }
    case QSONOSENTPOS:
    case QSONORECEIVEDPOS: {
      char text[16];
      auto number =
          field == QSONOSENTPOS ? static_cast<std::uint16_t>(i) : detail.QsoNoReceived;
      line_.Append(text, WriteQsoNumber(number, text));
      break;
    }
    case OPTEXCHANGERECEIVEDPOS:
      if (detail.OptExchangeReceived.empty()) {
        line_.AppendBlanks(1);
      } else {
        line_.Append(detail.OptExchangeReceived);
      }
      break;
    case WWLRECEIVEDPOS:
      line_.Append(detail.WwlReceived);
      break;
    case QSLPOS:
      line_.Append(QslCodeFor(layout, GetQsl(table, i)));
      break;
    case QRBPOS:
      AppendPadded(detail.Qrb, 6);
      break;
    case QTFPOS:
      AppendPadded(detail.Qtf, 3);
      break;
    case QSOPOINTSPOS:
      AppendPadded(detail.QsoPoints, 6);
      break;
    case NEWOPTEXCHANGEPOS:
      line_.Append(state.NewOptExchangeFlags[i] == 1 ? "N" : " ", 1);
      break;
    case NEWWWLPOS:
      line_.Append(state.NewWwlFlags[i] == 1 ? "N" : " ", 1);
      break;
    case NEWDXCCPOS:
      line_.Append(state.NewDxccFlags[i] == 1 ? "N" : " ", 1);
      break;
    default:  // MEMOPOS
      line_.Append(layout.MEMO);
      break;
  }
}

std::string ComposeLogLine(const LogSources& sources, int i) {
  return std::string(LogLineComposer(sources).Compose(i));
}

void FindBandLetter(Env& env, const std::string& name, RunState& state) {
  auto file = env.OpenForReading(name, "FindBandLetter");
  std::string line;
  bool found = false;
  {
    TextReader reader(*file);
    while (!found && !reader.AtEnd()) {
      line = reader.ReadLine(kMaxText);
      found = line.compare(0, 5, "Band=") == 0;
    }
  }
  file->Close();
  if (found && line.size() >= 6) state.BandLetter = line[5];
}

void WriteLog(Env& env, const LogSources& sources, int count) {
  BufferedWriter log(env.ReplaceFile("ZMK.LOG", "WriteLog"));
  LogLineComposer composer(sources);
  for (int i = 1; i <= count; ++i) {
    if (GetStatus(sources.table, i) != 'V') continue;
    std::string_view line = composer.Compose(i);
    char out[kMaxText + 2];
    std::memcpy(out, line.data(), line.size());
    out[line.size()] = '\r';
    out[line.size() + 1] = '\n';
    log.Write(out, line.size() + 2);
  }
  log.Commit();
}

}  // namespace zmk
