#include "model/data_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/base_call.h"
#include "model/contact_line.h"
#include "platform/limits.h"
#include "platform/byte_places.h"
#include "util/text_utils.h"

namespace zmk {

namespace {

constexpr const char* kLocation = "LoadDataFile";
constexpr const char* kHeader = "[Dravik Data]";
constexpr const char* kOperators = "[Operators]";
constexpr const char* kQsoRecords = "[QSORecords]";

// Plain digits of 1 to sizeof(Word) characters read as one word: the text
// moved to the top of the word, the bytes after it fall out and the
// missing leading digits read as 0. Gives the digits' values, one a byte,
// in `low`; false when the text is not all digits.
template <typename Word>
inline bool ReadDigitBytes(const char* text, std::size_t digits, Word& low) {
  constexpr Word kOnes = static_cast<Word>(0x0101010101010101ull);
  Word word;
  std::memcpy(&word, text, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = sizeof word == 4 ? static_cast<Word>(__builtin_bswap32(static_cast<std::uint32_t>(word)))
                          : static_cast<Word>(__builtin_bswap64(word));
#endif
  const auto shift = static_cast<unsigned>(8 * (sizeof word - digits));
  word = static_cast<Word>(word << shift);
  // Every byte of the text is 0x30..0x39: its high half is 3, also after 6
  // is added (no byte carries when each high half is 3).
  const Word high = 0xF0 * kOnes;
  const auto expected = static_cast<Word>((0x30 * kOnes) << shift);
  if ((((word & high) ^ expected) | (((word + 0x06 * kOnes) & high) ^ expected)) != 0) {
    return false;
  }
  low = word & (0x0F * kOnes);
  return true;
}

// 1 to 4 digits.
inline bool ReadShortDigits(const char* text, std::size_t digits, std::uint32_t& value) {
  std::uint32_t low;
  if (!ReadDigitBytes(text, digits, low)) return false;
  std::uint32_t pairs = low * 10 + (low >> 8);  // bytes 0 and 2: the two pairs
  value = (pairs & 0xFFu) * 100 + ((pairs >> 16) & 0xFFu);
  return true;
}

// 5 to 8 digits.
inline bool ReadLongDigits(const char* text, std::size_t digits, std::uint32_t& value) {
  std::uint64_t low;
  if (!ReadDigitBytes(text, digits, low)) return false;
  std::uint64_t pairs = low * 10 + (low >> 8);
  value = static_cast<std::uint32_t>(
      (((pairs & 0x000000FF000000FFull) * 0x000F424000000064ull) +
       (((pairs >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
      32);
  return true;
}

// A number field of the contact line: plain digits of up to 8, the common
// case, are read here, in line, a word at a time (every field has a word's
// worth of readable bytes behind it); every other text by ParseBoundedLong.
inline std::int32_t ParseField(std::string_view text, std::int32_t minimum,
                               std::int32_t maximum, std::int32_t fallback) {
  std::size_t n = text.size();
  std::uint32_t digits;
  if (n - 1 < 4 ? ReadShortDigits(text.data(), n, digits)
                : n - 5 < 4 && ReadLongDigits(text.data(), n, digits)) {
    auto number = static_cast<std::int32_t>(digits);
    return number < minimum || number > maximum ? fallback : number;
  }
  return ParseBoundedLong(text, minimum, maximum, fallback);
}

// The mode field, most often a single digit.
inline int ParseMode(std::string_view text) {
  if (text.size() == 1) {
    unsigned digit = static_cast<unsigned char>(text[0]) - unsigned{'0'};
    if (digit <= 9) return static_cast<int>(digit);
  }
  return ParseField(text, 0, 9, 0);
}

// What each character adds to an RST number as its first (R), second (S)
// and third (tone) character: a digit its value (times 100 or 10), a tone
// letter its code; any other character nothing.
struct RstParts {
  std::uint16_t readability[256];
  std::uint16_t strength[256];
  std::uint16_t tone[256];
};

constexpr RstParts MakeRstParts() {
  RstParts parts{};
  for (int digit = 0; digit <= 9; ++digit) {
    parts.readability['0' + digit] = static_cast<std::uint16_t>(100 * digit);
    parts.strength['0' + digit] = static_cast<std::uint16_t>(10 * digit);
  }
  constexpr struct {
    unsigned char letter;
    std::uint16_t code;
  } kTones[] = {{'9', 9}, {'8', 8}, {'7', 7}, {'A', 6}, {'M', 5}, {'S', 4}};
  for (const auto& tone : kTones) parts.tone[tone.letter] = tone.code;
  return parts;
}

inline constexpr RstParts kRstParts = MakeRstParts();

// The contact in the fields 3 to 19 of a line; `kAllEnded` when each of
// them has its ";".
template <bool kAllEnded>
[[gnu::always_inline]] inline void ParseFields(const ContactLine& line,
                                               const ContestRules& rules,
                                               const CountryList* countries,
                                               QsoRecord& record, QsoDetail& detail) {
  auto field = [&line](int number) { return line.Field<kAllEnded>(number); };
  record.Call.AssignFromPadded(field(3));
  CallAnalysis call = AnalyseCall(record.Call, countries);
  record.BaseCallCode = call.BaseCallCode;
  record.Country = call.Country;
  record.RstSent = ParseRst(field(5));
  record.RstReceived = ParseRst(field(7));  // field 6 is not read
  detail.QsoNoReceived = static_cast<std::uint16_t>(ParseField(field(8), 0, 9999, 0));
  detail.OptExchangeReceived.AssignFromPadded(field(9));
  detail.WwlReceived.AssignFromPadded(field(10));  // field 11 is not read
  detail.Qrb = static_cast<std::int16_t>(ParseField(field(12), 0, 20018, 0));
  detail.Qtf = static_cast<std::int16_t>(ParseField(field(13), 0, 360, 0));
  std::int32_t points = ParseField(field(14), 0, rules.MAXQSOPOINTS, 0);
  QsoFlags flags = 0;
  SetModeFlags(flags, ParseMode(field(4)));
  SetQslFlags(flags, field(18));  // fields 15 to 17 are not read
  // After the points: not V means 0 points.
  detail.QsoPoints = SetStatusFlags(flags, field(19)) ? points : 0;
  detail.Flags = flags;
}

// The date of a line, at its fixed place.
std::int32_t ReadDate(const ContactLine& fields, std::size_t size, DateMemo& memo) {
  std::string_view date = fields.Part(0, 8);
  if (size < 8) return ParseField(date, 19000101, 21991231, 19930101);
  std::uint64_t text;
  std::memcpy(&text, date.data(), sizeof text);
  if (memo.value == 0 || text != memo.text) {
    memo = {text, ParseField(date, 19000101, 21991231, 19930101)};
  }
  return memo.value;
}

}  // namespace

void ParseContactLine(std::string_view line, const ContestRules& rules,
                      const CountryList* countries, QsoTable& table, int i,
                      DateMemo& memo) {
  QsoRecord& record = table.records[i];
  QsoDetail& detail = table.details[i];
  ContactLine fields(line);
  record.QsoDate = ReadDate(fields, line.size(), memo);
  // The time: four characters in every line long enough to hold it.
  std::string_view time = line.size() >= 13 ? line.substr(9, 4) : fields.Part(9, 4);
  record.QsoTime = static_cast<std::uint16_t>(ParseField(time, 0, 2359, 0));
  if (fields.AllEnded()) {
    ParseFields<true>(fields, rules, countries, record, detail);
  } else {
    ParseFields<false>(fields, rules, countries, record, detail);
  }
}

namespace {

// The header, the sections and the contacts; `next_line` reads each line.
template <typename NextLine>
std::uint16_t ReadSections(TextReader& reader, const LoadTarget& target,
                           NextLine& next_line) {
  std::uint16_t count = 0;
  DateMemo date;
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
    ParseContactLine(line, target.rules, target.countries, target.table, count, date);
    if (target.listener != nullptr) target.listener->OnContact(count);
  }
  return count;
}

}  // namespace

std::uint16_t ParseRst(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  if (n == 0) return 0;
  unsigned value = kRstParts.readability[bytes[0]];
  if (n >= 2) value += kRstParts.strength[bytes[1]];
  if (n >= 3) value += kRstParts.tone[bytes[2]];
  return static_cast<std::uint16_t>(value);
}

bool FindBandLetter(std::string_view line, char& band_letter) {
  if (line.substr(0, 5) != "Band=") return false;
  if (line.size() >= 6) band_letter = line[5];
  return true;
}

std::uint16_t ReadDataFile(TextReader& reader, LoadTarget target,
                           const std::function<void()>& read_on) {
  // Every line is also looked at for the band letter until the band line
  // is met.
  bool band_found = false;
  LoadListener* listener = target.listener;
  bool past_header = false;
  auto next_line = [&] {
    std::string_view line = reader.ReadLine(kDataLineLength);
    if (!band_found) band_found = FindBandLetter(line, target.BandLetter);
    if (listener != nullptr) listener->OnLine(line, reader.cut());
    // After the header an empty line means nothing to any section, nor do
    // the empty lines after it: they are passed over at once.
    if (line.empty() && past_header) {
      std::int64_t skipped = reader.SkipEmptyLines();
      if (listener != nullptr) listener->OnEmptyLines(skipped);
    }
    past_header = true;
    return line;
  };
  std::uint16_t count = ReadSections(reader, target, next_line);
  // The band line may stand after the last contact read.
  while (count > 0 && !band_found && !reader.AtEnd()) next_line();
  if (listener != nullptr) {
    if (read_on) read_on();
    while (!reader.AtEnd()) next_line();
  }
  return count;
}

namespace {

// Reads the file of a listened load, its bytes' facts gathered as it is
// read; past zmk's reading only to the file's size at the open.
std::uint16_t ReadListened(ByteSource& file, const LoadTarget& target) {
  CountingSource counted(file);
  TextReader reader(counted);
  std::uint16_t count = ReadDataFile(reader, target, [&] { counted.KeepToSize(); });
  *target.facts = counted.facts();
  return count;
}

}  // namespace

std::uint16_t LoadDataFile(Env& env, const std::string& name, LoadTarget target) {
  auto file = env.OpenForReading(name, kLocation);
  std::uint16_t count;
  if (target.listener != nullptr && target.facts != nullptr) {
    count = ReadListened(*file, target);
  } else {
    TextReader reader(*file);
    count = ReadDataFile(reader, target);
  }
  file->Close();
  return count;
}

}  // namespace zmk
