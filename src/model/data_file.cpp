#include "model/data_file.h"

#include "model/base_call.h"
#include "platform/limits.h"
#include "util/text_utils.h"

namespace zmk {

namespace {

constexpr const char* kLocation = "LoadDataFile";
constexpr const char* kHeader = "[Dravik Data]";
constexpr const char* kOperators = "[Operators]";
constexpr const char* kQsoRecords = "[QSORecords]";

// Hands out the ";"-separated fields of a contact line one after another.
// Once no ";" is left, every further field is empty.
class FieldCutter {
 public:
  explicit FieldCutter(std::string_view rest)
      : rest_(rest.data()), end_(rest.data() + rest.size()) {}

  std::string_view Next() {
    const char* first = rest_;
    const char* p = first;
    while (p != end_ && *p != ';') ++p;
    if (p == end_) return std::string_view();
    rest_ = p + 1;
    return std::string_view(first, static_cast<std::size_t>(p - first));
  }

  void Skip(int count) {
    for (int n = 0; n < count; ++n) Next();
  }

 private:
  const char* rest_;  // what is left of the line
  const char* end_;
};

int DigitValue(char c) {
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

int ToneCode(char c) {
  switch (c) {
    case '9':
      return 9;
    case '8':
      return 8;
    case '7':
      return 7;
    case 'A':
      return 6;
    case 'M':
      return 5;
    case 'S':
      return 4;
    default:
      return 0;
  }
}

// The part of `line` from character `from` (0-based) on, empty past its end.
std::string_view From(std::string_view line, std::size_t from) {
  return from < line.size() ? line.substr(from) : std::string_view();
}

}  // namespace

std::uint16_t ParseRst(std::string_view text) {
  if (text.empty()) return 0;
  int r = DigitValue(text[0]);
  int s = text.size() >= 2 ? DigitValue(text[1]) : 0;
  int t = text.size() >= 3 ? ToneCode(text[2]) : 0;
  return static_cast<std::uint16_t>(100 * r + 10 * s + t);
}

void ParseContactLine(const std::string& line, const ContestRules& rules, QsoTable& table,
                      int i) {
  QsoRecord& record = table.records[i];
  QsoDetail& detail = table.details[i];
  detail.Flags = 0;

  std::string_view whole = line;
  record.QsoDate = ParseBoundedLong(whole.substr(0, 8), 19000101, 21991231, 19930101);
  std::string_view rest = From(whole, 9);
  record.QsoTime =
      static_cast<std::uint16_t>(ParseBoundedLong(rest.substr(0, 4), 0, 2359, 0));
  FieldCutter fields(From(rest, 5));

  record.Call.assign(fields.Next().substr(0, kCallLength));  // field 3
  CallAnalysis call = AnalyseCall(record.Call);
  record.BaseCallCode = call.BaseCallCode;
  record.Country = call.Country;
  SetMode(table, i, ParseBoundedLong(fields.Next(), 0, 9, 0));  // 4
  record.RstSent = ParseRst(fields.Next());                     // 5
  fields.Skip(1);                                               // 6
  record.RstReceived = ParseRst(fields.Next());                 // 7
  detail.QsoNoReceived =
      static_cast<std::uint16_t>(ParseBoundedLong(fields.Next(), 0, 9999, 0));  // 8
  detail.OptExchangeReceived.assign(fields.Next().substr(0, kExchangeLength));  // 9
  detail.WwlReceived.assign(fields.Next().substr(0, kLocatorLength));           // 10
  fields.Skip(1);                                                               // 11
  detail.Qrb = static_cast<std::int16_t>(ParseBoundedLong(fields.Next(), 0, 20018, 0));
  detail.Qtf = static_cast<std::int16_t>(ParseBoundedLong(fields.Next(), 0, 360, 0));
  detail.QsoPoints = ParseBoundedLong(fields.Next(), 0, rules.MAXQSOPOINTS, 0);  // 14
  fields.Skip(3);                                                                // 15-17
  SetQsl(table, i, fields.Next());                                               // 18
  SetStatus(table, i, fields.Next());  // 19, after the points: not V means 0 points
}

std::uint16_t ReadDataFile(TextReader& reader, LoadTarget target) {
  std::uint16_t count = 0;
  std::string line;
  reader.ReadLine(kDataLineLength, line);
  if (line != kHeader) return count;

  while (!reader.AtEnd() && line != kOperators && line != kQsoRecords) {
    reader.ReadLine(kDataLineLength, line);
    ApplyContestLine(target.rules, line);
  }
  while (!reader.AtEnd() && line != kQsoRecords) reader.ReadLine(kDataLineLength, line);

  while (!reader.AtEnd() && count < kMaxContacts) {
    reader.ReadLine(kDataLineLength, line);
    while (line.empty() && !reader.AtEnd()) reader.ReadLine(kDataLineLength, line);
    if (line.empty()) break;
    ++count;
    ParseContactLine(line, target.rules, target.table, count);
  }
  return count;
}

std::uint16_t LoadDataFile(Env& env, const std::string& name, LoadTarget target) {
  auto file = env.OpenForReading(name, kLocation);
  std::uint16_t count;
  {
    TextReader reader(*file);
    count = ReadDataFile(reader, target);
  }
  file->Close();
  if (!target.rules.OPTIONALEXCHANGETYPE.empty()) {
    SetUpExchangeType(env, target.exchange, target.rules.OPTIONALEXCHANGETYPE);
  }
  return count;
}

}  // namespace zmk
