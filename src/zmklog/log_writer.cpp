#include "zmklog/log_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/buffered_writer.h"
#include "platform/limits.h"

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

}  // namespace

LogLineComposer::LogLineComposer(const LogSources& sources)
    : sources_(sources),
      length_(sources.layout.TOTALLINELENGTH),
      placed_(PlanLayout(sources.layout).placed) {
  const LayoutConfig& layout = sources.layout;
  char band = sources.band_letter;
  for (int mode = 0; mode < 16; ++mode) {
    if (const Band* known = BandOfLetter(band)) {
      const BandCodePair& pair = layout.BandCodes[known - kBands];
      band_code_by_mode_[mode] = (mode == 2 || mode == 4) ? pair.morse : pair.phone;
    }
    if (mode < kModeCodeCount) mode_code_by_mode_[mode] = layout.ModeCodes[mode];
  }
  for (std::size_t state = 0; state < qsl_code_by_state_.size(); ++state) {
    qsl_code_by_state_[state] = QslCodeFor(layout, kQslLetters[state]);
  }

  // The template: blanks, and the constant texts at their columns. It
  // serves only when each of those texts fits its room.
  template_.assign(length_ + kComposeRoom, ' ');
  for (const PlacedField& placed : placed_) {
    if (!IsConstantField(placed.field)) {
      template_column_[placed.field] = static_cast<std::uint8_t>(placed.column);
      template_room_[placed.field] = placed.room;
      if (FixedWidth(placed.field, layout.TIMEFORMAT) > placed.room) {
        template_.clear();  // a text that never fits its room
        return;
      }
      continue;
    }
    std::size_t size =
        WriteField(placed.field, ContactAt(0), &template_[placed.column - 1]);
    if (size == 0 || size > placed.room) {
      template_.clear();
      return;
    }
  }
  template_.resize(length_);
  all_placed_ = true;
  for (int field = 0; field < kFieldCount; ++field) {
    if (!IsConstantField(field) && template_column_[field] == kNotInTemplate) {
      all_placed_ = false;
    }
  }
}

// Inlined into each of its three callers: the template, the line made from
// it, and the walk.
LogLineComposer::Contact LogLineComposer::ContactAt(int i) const {
  return {i, sources_.table.records[i], sources_.table.details[i]};
}

[[gnu::always_inline]] inline std::size_t LogLineComposer::WriteField(
    int field, const Contact& contact, char* out) {
  const QsoRecord& record = contact.record;
  const QsoDetail& detail = contact.detail;
  const LayoutConfig& layout = sources_.layout;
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
    case FREQUENCYPOS:  // the morse code for modes 2 and 4, else the phone code
      text = band_code_by_mode_[GetMode(detail)];
      break;
    case MODEPOS:
      text = mode_code_by_mode_[GetMode(detail)];
      break;
    case DATEPOS:
      if (record.QsoDate != last_date_) {
        char digits[12];
        last_date_size_ =
            FormatDate(layout.DATEFORMAT,
                       std::string_view(digits, WriteDecimal(record.QsoDate, digits)),
                       last_date_text_);
        last_date_ = record.QsoDate;
      }
      text = {last_date_text_, last_date_size_};
      break;
    case TIMEPOS: {
      char digits[4];
      FormatQsoTime(sources_.table, contact.i, digits);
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
      return FormatQsoNumber(static_cast<std::uint16_t>(contact.i), out);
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
      text = qsl_code_by_state_[GetQslState(detail)];
      break;
    case QRBPOS:
      return PadNumber(detail.Qrb, 6, out);
    case QTFPOS:
      return PadNumber(detail.Qtf, 3, out);
    case QSOPOINTSPOS:
      return PadNumber(detail.QsoPoints, 6, out);
    case NEWOPTEXCHANGEPOS:
      *out = (detail.Flags & kNewExchangeFlag) != 0 ? 'N' : ' ';
      return 1;
    case NEWWWLPOS:
      *out = (detail.Flags & kNewSquareFlag) != 0 ? 'N' : ' ';
      return 1;
    case NEWDXCCPOS:
      *out = (detail.Flags & kNewCountryFlag) != 0 ? 'N' : ' ';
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
template <bool kAllPlaced>
[[gnu::always_inline]] inline bool LogLineComposer::FillField(int field,
                                                              const Contact& contact,
                                                              char* out) {
  if (IsConstantField(field)) return true;  // in the template itself
  std::uint8_t column = template_column_[field];
  if (!kAllPlaced && column == kNotInTemplate) return true;
  std::size_t size = WriteField(field, contact, out + column - 1);
  // A text as wide on every line was found to fit once.
  return FixedWidth(field, 0) != 0 || size - 1 < template_room_[field];
}

// Each field by its own number, so that WriteField is laid out for it alone.
template <bool kAllPlaced, int... Fields>
bool LogLineComposer::FillTemplate(const Contact& contact, char* out,
                                   std::integer_sequence<int, Fields...>) {
  return (FillField<kAllPlaced>(Fields, contact, out) && ...);
}

std::size_t LogLineComposer::ComposeLogLine(int i, char* out) {
  if (template_.empty()) return WalkColumns(i, out);
  std::memcpy(out, template_.data(), length_);
  auto fields = std::make_integer_sequence<int, kFieldCount>();
  bool filled = all_placed_ ? FillTemplate<true>(ContactAt(i), out, fields)
                            : FillTemplate<false>(ContactAt(i), out, fields);
  if (!filled) return WalkColumns(i, out);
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
  Contact contact = ContactAt(i);
  std::size_t next = 1;  // the next column the walk looks at
  for (const PlacedField& placed : placed_) {
    if (placed.column < next) continue;  // inside the text of an earlier field
    line += placed.column - next;
    line += WriteField(placed.field, contact, out + line);
    std::size_t column = std::max(placed.column, line);
    if (column >= length_) return std::min(line, length_);
    next = column + 1;
  }
  return line + length_ - next + 1;
}

std::size_t PadAnyNumber(std::int32_t value, std::size_t width, char* out) {
  // The digits end a run of blanks, so that the padded text is the last
  // `width` characters of the run when the number is shorter.
  char text[16];
  std::memset(text, ' ', sizeof text);
  std::size_t n = WriteDecimalBefore(value, text + sizeof text);
  if (width > sizeof text && n < width) {  // wider than the run: blanks first
    std::memset(out, ' ', width - n);
    CopyShort(out + width - n, text + sizeof text - n, n);
    return width;
  }
  std::size_t size = n < width ? width : n;
  CopyShort(out, text + sizeof text - size, size);
  return size;
}

int LogRefusal(Env& env) {
  return env.ReplaceRefusal(kLogFileName);
}

void WriteLog(Env& env, const LogSources& sources, int count) {
  if (int code = LogRefusal(env)) FailRun(code, kWriteLogLocation);
  std::unique_ptr<LogLineComposer> composer;
  ReserveOrFail(env, sizeof(LogLineComposer) + kComposeRoom, kWriteLogLocation,
                [&] { composer = std::make_unique<LogLineComposer>(sources); });
  // The buffer on the stack, where reading the data file has just touched
  // the same pages: no page of it is new to the kernel.
  BufferedWriter log(env.ReplaceFile(kLogFileName, kWriteLogLocation));
  for (int i = 1; i <= count; ++i) {
    if (!IsValid(sources.table.details[i])) continue;
    char* out = log.Room(kComposeRoom + 2);
    std::size_t size = composer->ComposeLogLine(i, out);
    out[size] = '\r';
    out[size + 1] = '\n';
    log.Used(size + 2);
  }
  log.Commit();
}

}  // namespace zmk
