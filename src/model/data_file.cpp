#include "model/data_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/base_call.h"
#include "model/contact_line.h"
#include "model/number_field.h"
#include "model/reading_notes.h"
#include "platform/byte_places.h"
#include "platform/limits.h"
#include "text/text_utils.h"

namespace zmk {

namespace {


inline std::int32_t ParseField(std::string_view text, std::int32_t minimum,
                               std::int32_t maximum, std::int32_t fallback) {
  return ParseNumberField(text, minimum, maximum, fallback);
}

inline std::int32_t ParseField(std::string_view text, const FieldBounds& bounds) {
  return ParseNumberField(text, bounds.minimum, bounds.maximum, bounds.fallback);
}

// The mode field, most often a single digit.
inline int ParseMode(std::string_view text) {
  if (text.size() == 1) {
    unsigned digit = static_cast<unsigned char>(text[0]) - unsigned{'0'};
    if (digit <= 9) return static_cast<int>(digit);
  }
  return ParseField(text, kModeBounds);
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
  record.Call.AssignFromPadded(field(kCallField));
  CallAnalysis call = AnalyseCall(record.Call, countries);
  detail.BaseCallCode = call.BaseCallCode;
  record.Country = call.Country;
  record.RstSent = ParseRst(field(kRstSentField));
  record.RstReceived = ParseRst(field(kRstReceivedField));  // field 6 is not read
  detail.QsoNoReceived = static_cast<std::uint16_t>(ParseField(field(kSerialField), kSerialBounds));
  detail.OptExchangeReceived.AssignFromPadded(field(kExchangeField));
  detail.WwlReceived.AssignFromPadded(field(kLocatorField));  // field 11 is not read
  detail.Qrb = static_cast<std::int16_t>(ParseField(field(kDistanceField), kDistanceBounds));
  detail.Qtf = static_cast<std::int16_t>(ParseField(field(kBearingField), kBearingBounds));
  std::int32_t points = ParseField(field(kPointsField), 0, rules.MAXQSOPOINTS, 0);
  QsoFlags flags = 0;
  SetModeFlags(flags, ParseMode(field(kModeField)));
  SetQslFlags(flags, field(kQslField));  // fields 15 to 17 are not read
  // After the points: not V means 0 points.
  detail.QsoPoints = SetStatusFlags(flags, field(kStatusField)) ? points : 0;
  detail.Flags = flags;
}

// The date of a line, at its fixed place.
std::int32_t ReadDate(const ContactLine& fields, std::size_t size, DateMemo& memo) {
  std::string_view date = fields.Date();
  if (size < kDateLength) return ParseField(date, kDateBounds);
  std::uint64_t text;
  std::memcpy(&text, date.data(), sizeof text);
  if (memo.value == 0 || text != memo.text) memo = {text, ParseField(date, kDateBounds)};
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
  record.QsoTime = static_cast<std::uint16_t>(ParseField(fields.Time(), kTimeBounds));
  if (fields.AllEnded()) {
    ParseFields<true>(fields, rules, countries, record, detail);
  } else {
    ParseFields<false>(fields, rules, countries, record, detail);
  }
}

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

namespace {

bool IsOperatorKey(std::string_view key) {
  constexpr std::string_view kPrefix = "OPERATOR";
  if (key.size() <= kPrefix.size() || key.substr(0, kPrefix.size()) != kPrefix)
    return false;
  return key.find_first_not_of("0123456789", kPrefix.size()) == std::string_view::npos;
}

// Reads the sections of one file into a log. `kExplained` also keeps what
// an explained reading keeps; zmk's reading does none of it.
template <bool kExplained>
class SectionReader {
 public:
  SectionReader(TextReader& reader, const CountryList* countries, LoadedLog& log)
      : reader_(reader), countries_(countries), log_(log) {}

  // Reads as zmk does: the header, the sections, the contacts and the band
  // line after them.
  void Read() {
    // A file with no byte before its end still gives one empty line.
    if constexpr (kExplained) no_bytes_ = reader_.AtEnd();
    std::string_view line = Next();
    if constexpr (kExplained) log_.file.first_line = line;
    if (line != kDataFileHeader) return;
    while (!reader_.AtEnd() && line != kOperatorsMarker && line != kContactsMarker) {
      line = Next();
      ApplyContestLine(log_.rules, line);
      if constexpr (kExplained) NoteDefinition(line);
    }
    while (!reader_.AtEnd() && line != kContactsMarker) {
      line = Next();
      if constexpr (kExplained) NoteOperator(line);
    }
    if (line == kContactsMarker) {
      if constexpr (kExplained) log_.file.contacts_marker = line_;
      ReadContacts();
    }
    // The band line may stand after the last contact read.
    while (log_.count > 0 && !band_found_ && !reader_.AtEnd()) Next();
    // A table that grew holds its contacts and no more, and so do the notes.
    if (grown_) FitQsoTable(log_.table, log_.count);
    if constexpr (kExplained) {
      log_.notes.shrink_to_fit();
      log_.note_texts.shrink_to_fit();
    }
  }

  // Reads on to the end of the file (an explained reading).
  void ReadToTheEnd() {
    band_found_ = true;  // what zmk does not read sets nothing
    while (!reader_.AtEnd()) Next();
    log_.file.lines = no_bytes_ ? 0 : line_;
  }

 private:
  std::string_view Next() {
    std::string_view line = reader_.ReadLine(kDataLineLength);
    if (!band_found_) band_found_ = FindBandLetter(line, log_.band_letter);
    if constexpr (kExplained) {
      ++line_;
      cut_ = reader_.cut();
      // Past the last contact that can be stored, every line with text
      // would have been one.
      if (log_.count == kMaxContacts && !line.empty()) ++log_.file.contact_lines_not_read;
    }
    // After the header an empty line means nothing to any section, nor do
    // the empty lines after it: they are passed over at once.
    if (line.empty() && past_header_) {
      std::int64_t skipped = reader_.SkipEmptyLines();
      if constexpr (kExplained) line_ += skipped;
    }
    past_header_ = true;
    return line;
  }

  void ReadContacts() {
    QsoTable& table = log_.table;
    const ContestRules& rules = log_.rules;
    int count = 0;  // kept here, and in the log when the explained reading needs it
    std::size_t room = table.records.size();
    while (!reader_.AtEnd() && count < kMaxContacts) {
      std::string_view line = Next();
      while (line.empty() && !reader_.AtEnd()) line = Next();
      if (line.empty()) break;
      int i = ++count;
      if (static_cast<std::size_t>(i) >= room) {
        GrowQsoTable(table, i);
        room = table.records.size();
        grown_ = true;
      }
      ParseContactLine(line, rules, countries_, table, i, date_);
      if constexpr (kExplained) {
        log_.count = static_cast<std::uint16_t>(count);
        NoteContactLine(line, cut_, rules, i, log_);
        if (line_ != last_contact_line_ + 1) {
          log_.line_runs.push_back({static_cast<std::uint16_t>(i), line_});
        }
        last_contact_line_ = line_;
      }
    }
    log_.count = static_cast<std::uint16_t>(count);
  }

  void NoteDefinition(std::string_view line) {
    KeyValue kv = SplitKeyValue(line);
    if (kv.key() == "COMMENT") log_.file.comment = kv.value;
    if (kv.key() == "OWNWWL") log_.file.own_locator = kv.value;
  }

  void NoteOperator(std::string_view line) {
    KeyValue kv = SplitKeyValue(line);
    if (IsOperatorKey(kv.key())) log_.file.operators.emplace_back(kv.value);
  }

  TextReader& reader_;
  const CountryList* countries_;
  LoadedLog& log_;
  DateMemo date_;
  bool band_found_ = false;
  bool past_header_ = false;
  bool grown_ = false;
  // An explained reading only.
  LineNumber line_ = 0;               // the line read last
  bool cut_ = false;                  // it was cut
  LineNumber last_contact_line_ = 0;  // the line of the contact stored last
  bool no_bytes_ = false;             // the file holds no byte before its end
};

}  // namespace

std::uint16_t ReadDataFile(TextReader& reader, const CountryList* countries, LoadedLog& log,
                           Reading reading, const std::function<void()>& read_on) {
  if (reading == Reading::kPlain) {
    SectionReader<false>(reader, countries, log).Read();
    return log.count;
  }
  log.explained = true;
  SectionReader<true> sections(reader, countries, log);
  sections.Read();
  if (read_on) read_on();
  sections.ReadToTheEnd();
  return log.count;
}

std::uint16_t LoadDataFile(Env& env, const std::string& name, const CountryList* countries,
                           LoadedLog& log, Reading reading) {
  auto file = env.OpenForReading(name, kLoadDataFileLocation);
  LoadDataFile(*file, countries, log, reading);
  file->Close();
  return log.count;
}

std::uint16_t LoadDataFile(ByteSource& file, const CountryList* countries, LoadedLog& log,
                           Reading reading) {
  if (reading == Reading::kPlain) {
    TextReader reader(file);
    return ReadDataFile(reader, countries, log);
  }
  // The bytes' facts gathered in the same pass; past zmk's reading only to
  // the file's size at the open.
  CountingSource counted(file);
  TextReader reader(counted);
  ReadDataFile(reader, countries, log, reading, [&] { counted.KeepToSize(); });
  log.file.bytes = counted.facts();
  return log.count;
}

}  // namespace zmk
