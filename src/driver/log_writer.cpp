#include "driver/log_writer.h"

#include "driver/date_time.h"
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

char ToneLetter(int tone) {
  static constexpr char kTones[] = {' ', ' ', ' ', ' ', 'S', 'M', 'A', '7', '8', '9'};
  return kTones[tone];
}

}  // namespace

std::string FormatRst(std::uint16_t value) {
  if (value == 0) return "   ";
  std::string text(3, ' ');
  text[0] = static_cast<char>('0' + (value / 100) % 10);
  text[1] = static_cast<char>('0' + (value / 10) % 10);
  text[2] = ToneLetter(value % 10);
  return text;
}

std::string FormatQsoNumber(std::uint16_t value) {
  if (value == 0) return "    ";
  std::string digits = std::to_string(value);
  if (digits.size() >= 4) return digits;
  return " " + std::string(3 - digits.size(), '0') + digits;
}

std::string PadNumber(std::int32_t value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

LogLineComposer::LogLineComposer(const LogSources& sources)
    : sources_(sources), phone_code_(&kNoCode), morse_code_(&kNoCode) {
  field_at_column_.fill(-1);
  // The first field in order of precedence wins a column.
  for (int field = kFieldCount - 1; field >= 0; --field) {
    std::uint8_t column = sources.layout.positions[field];
    if (column > 0) field_at_column_[column] = static_cast<std::int8_t>(field);
  }
  char band = sources.state.BandLetter;
  if (band >= 'A' && band < 'A' + kBandCount) {
    phone_code_ = &sources.layout.BandCodes[band - 'A'].phone;
    morse_code_ = &sources.layout.BandCodes[band - 'A'].morse;
  }
}

void LogLineComposer::Compose(int i, std::string& line) const {
  line.clear();
  std::size_t length = sources_.layout.TOTALLINELENGTH;
  if (length == 0) return;
  for (std::size_t column = 1;; ++column) {
    int field = field_at_column_[column];
    if (field >= 0) {
      AppendField(field, i, line);
      if (line.size() > column) column = line.size();
    } else {
      line.push_back(' ');
    }
    if (column >= length) break;
  }
  if (line.size() > length) line.resize(length);
}

void LogLineComposer::AppendField(int field, int i, std::string& line) const {
  const QsoTable& table = sources_.table;
  const QsoRecord& record = table.records[i];
  const QsoDetail& detail = table.details[i];
  const LayoutConfig& layout = sources_.layout;
  const RunState& state = sources_.state;
  switch (field) {
    case OWNCALLPOS:
      line += sources_.rules.OWNCALL;
      break;
    case OWNWWLPOS:
      line += sources_.rules.OWNWWL;
      break;
    case OWNOPTEXCHANGEPOS:
      line += sources_.rules.OWNOPTIONALEXCHANGE;
      break;
    case FREQUENCYPOS: {
      int mode = GetMode(table, i);
      line += (mode == 2 || mode == 4) ? *morse_code_ : *phone_code_;
      break;
    }
    case MODEPOS: {
      int mode = GetMode(table, i);
      if (mode < kModeCodeCount) line += layout.ModeCodes[mode];
      break;
    }
    case DATEPOS:
      line += FormatDate(layout.DATEFORMAT, std::to_string(record.QsoDate));
      break;
    case TIMEPOS:
      line += FormatTime(layout.TIMEFORMAT, FormatQsoTime(table, i));
      break;
    case CALLPOS:
      line += record.Call;
      break;
    case RSTSENTPOS:
      line += FormatRst(record.RstSent);
      break;
    case QSONOSENTPOS:
      line += FormatQsoNumber(static_cast<std::uint16_t>(i));
      break;
    case RSTRECEIVEDPOS:
      line += FormatRst(record.RstReceived);
      break;
    case QSONORECEIVEDPOS:
      line += FormatQsoNumber(detail.QsoNoReceived);
      break;
    case OPTEXCHANGERECEIVEDPOS:
      line += detail.OptExchangeReceived.empty() ? " " : detail.OptExchangeReceived;
      break;
    case WWLRECEIVEDPOS:
      line += detail.WwlReceived;
      break;
    case QSLPOS:
      line += QslCodeFor(layout, GetQsl(table, i));
      break;
    case QRBPOS:
      line += PadNumber(detail.Qrb, 6);
      break;
    case QTFPOS:
      line += PadNumber(detail.Qtf, 3);
      break;
    case QSOPOINTSPOS:
      line += PadNumber(detail.QsoPoints, 6);
      break;
    case NEWOPTEXCHANGEPOS:
      line += state.NewOptExchangeFlags[i] == 1 ? 'N' : ' ';
      break;
    case NEWWWLPOS:
      line += state.NewWwlFlags[i] == 1 ? 'N' : ' ';
      break;
    case NEWDXCCPOS:
      line += state.NewDxccFlags[i] == 1 ? 'N' : ' ';
      break;
    default:  // MEMOPOS
      line += layout.MEMO;
      break;
  }
}

std::string ComposeLogLine(const LogSources& sources, int i) {
  std::string line;
  LogLineComposer(sources).Compose(i, line);
  return line;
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
  auto file = env.CreateFile("ZMK.LOG", "WriteLog");
  LogLineComposer composer(sources);
  std::string line;
  for (int i = 1; i <= count; ++i) {
    if (GetStatus(sources.table, i) != 'V') continue;
    composer.Compose(i, line);
    line += "\r\n";
    file->Write(line.data(), line.size());
  }
  file->Close();
}

}  // namespace zmk
