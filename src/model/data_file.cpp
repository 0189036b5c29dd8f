#include "model/data_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/base_call.h"
#include "model/contact_line.h"
#include "platform/limits.h"
#include "util/byte_places.h"
#include "util/text_utils.h"

namespace zmk {

namespace {

constexpr const char* kLocation = "LoadDataFile";
constexpr const char* kHeader = "[Dravik Data]";
constexpr const char* kOperators = "[Operators]";
constexpr const char* kQsoRecords = "[QSORecords]";

// Plain digits of 4 or 8 characters (the time and the date) read a word at
// a time: the text moved to the top of the word, the bytes after it fall
// out and the missing leading digits read as 0. False when the text is not
// all digits.
template <std::size_t kDigits>
bool ReadDigitWord(const char* text, std::uint32_t& value) {
  std::uint64_t word;
  std::memcpy(&word, text, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  word <<= 64 - 8 * kDigits;
  std::uint64_t low = word & 0x0F0F0F0F0F0F0F0Full;
  if ((word & 0xF0F0F0F0F0F0F0F0ull) != (0x3030303030303030ull << (64 - 8 * kDigits)) ||
      ((low + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) != 0) {
    return false;
  }
  std::uint64_t pairs = low * 10 + (low >> 8);
  value = static_cast<std::uint32_t>(
      (((pairs & 0x000000FF000000FFull) * 0x000F424000000064ull) +
       (((pairs >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
      32);
  return true;
}

// A number field of the contact line: plain digits, the common case, are
// read here, in line (a text of 4 or 8 a word at a time: it has a word's
// worth of readable bytes behind it); every other text by ParseBoundedLong.
inline std::int32_t ParseField(std::string_view text, std::int32_t minimum,
                               std::int32_t maximum, std::int32_t fallback) {
  std::size_t n = text.size();
  std::uint32_t word_value;
  if ((n == 8 && ReadDigitWord<8>(text.data(), word_value)) ||
      (n == 4 && ReadDigitWord<4>(text.data(), word_value))) {
    auto number = static_cast<std::int32_t>(word_value);
    return number < minimum || number > maximum ? fallback : number;
  }
  if (n >= 1 && n <= 9) {
    std::int32_t value = 0;
    std::size_t k = 0;
    for (; k < n; ++k) {
      auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[k]) - '0');
      if (digit > 9) break;
      value = value * 10 + static_cast<std::int32_t>(digit);
    }
    if (k == n) return value < minimum || value > maximum ? fallback : value;
  }
  return ParseBoundedLong(text, minimum, maximum, fallback);
}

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

// The header, the sections and the contacts; `next_line` reads each line.
template <typename NextLine>
std::uint16_t ReadSections(TextReader& reader, const LoadTarget& target,
                           NextLine& next_line) {
  std::uint16_t count = 0;
  std::string_view line = next_line();
  if (line != kHeader) return count;

  while (!reader.AtEnd() && line != kOperators && line != kQsoRecords) {
    line = next_line();
    ApplyContestLine(target.rules, line);
  }
  while (!reader.AtEnd() && line != kQsoRecords) line = next_line();

  while (!reader.AtEnd() && count < kMaxContacts) {
    line = next_line();
    while (line.empty() && !reader.AtEnd()) line = next_line();
    if (line.empty()) break;
    ++count;
    ParseContactLine(line, target.rules, target.countries, target.table, count);
    if (target.listener != nullptr) target.listener->OnContact(count);
  }
  return count;
}

}  // namespace

std::uint16_t ParseRst(std::string_view text) {
  if (text.empty()) return 0;
  int r = DigitValue(text[0]);
  int s = text.size() >= 2 ? DigitValue(text[1]) : 0;
  int t = text.size() >= 3 ? ToneCode(text[2]) : 0;
  return static_cast<std::uint16_t>(100 * r + 10 * s + t);
}

void ParseContactLine(std::string_view line, const ContestRules& rules,
                      const CountryList* countries, QsoTable& table, int i) {
  QsoRecord& record = table.records[i];
  QsoDetail& detail = table.details[i];
  detail.Flags = 0;

  ContactLine fields(line);
  record.QsoDate = ParseField(fields.Part(0, 8), 19000101, 21991231, 19930101);
  record.QsoTime = static_cast<std::uint16_t>(ParseField(fields.Part(9, 4), 0, 2359, 0));

  record.Call.AssignFromPadded(fields[3]);
  CallAnalysis call = AnalyseCall(record.Call, countries);
  record.BaseCallCode = call.BaseCallCode;
  record.Country = call.Country;
  SetMode(table, i, ParseField(fields[4], 0, 9, 0));
  record.RstSent = ParseRst(fields[5]);
  record.RstReceived = ParseRst(fields[7]);  // field 6 is not read
  detail.QsoNoReceived = static_cast<std::uint16_t>(ParseField(fields[8], 0, 9999, 0));
  detail.OptExchangeReceived.AssignFromPadded(fields[9]);
  detail.WwlReceived.AssignFromPadded(fields[10]);  // field 11 is not read
  detail.Qrb = static_cast<std::int16_t>(ParseField(fields[12], 0, 20018, 0));
  detail.Qtf = static_cast<std::int16_t>(ParseField(fields[13], 0, 360, 0));
  detail.QsoPoints = ParseField(fields[14], 0, rules.MAXQSOPOINTS, 0);
  SetQsl(table, i, fields[18]);     // fields 15 to 17 are not read
  SetStatus(table, i, fields[19]);  // after the points: not V means 0 points
}

bool FindBandLetter(std::string_view line, char& band_letter) {
  if (line.substr(0, 5) != "Band=") return false;
  if (line.size() >= 6) band_letter = line[5];
  return true;
}

std::uint16_t ReadDataFile(TextReader& reader, LoadTarget target) {
  // Every line is also looked at for the band letter until the band line
  // is met.
  bool band_found = false;
  LoadListener* listener = target.listener;
  auto next_line = [&] {
    std::string_view line = reader.ReadLine(kDataLineLength);
    if (!band_found) band_found = FindBandLetter(line, target.BandLetter);
    if (listener != nullptr) listener->OnLine(line, reader.cut());
    return line;
  };
  std::uint16_t count = ReadSections(reader, target, next_line);
  // The band line may stand after the last contact read.
  while ((listener != nullptr || (count > 0 && !band_found)) && !reader.AtEnd()) {
    next_line();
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
