// The reader of a Dravik data file: the header line, the definition
// section (the contest rules), the operator section (skipped) and one
// contact per line after "[QSORecords]", into a LoadedLog.
#ifndef ZMK_MODEL_DATA_FILE_H_
#define ZMK_MODEL_DATA_FILE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/contest_rules.h"
#include "model/country_list.h"
#include "model/loaded_log.h"
#include "model/number_field.h"
#include "model/qso_table.h"
#include "platform/env.h"
#include "platform/text_reader.h"

namespace zmk {

inline constexpr const char* kLoadDataFileLocation = "LoadDataFile";

// The lines that begin the file and its sections, compared whole.
inline constexpr std::string_view kDataFileHeader = "[Dravik Data]";
inline constexpr std::string_view kOperatorsMarker = "[Operators]";
inline constexpr std::string_view kContactsMarker = "[QSORecords]";

// How a file is read: as zmk reads it, or explained, for tools that say
// why each contact counts or not: what the reader decided is kept (see
// LoadedLog), and the file is read on to its end as it stood when it was
// opened (further than zmk reads only as far as zmk itself reads).
enum class Reading { kPlain, kExplained };

// Reads the data file `name` once into `log`: the contest rules, the
// contacts (their countries from `countries`, the list in force, or none)
// and, when there are contacts, the band letter from the first line
// anywhere in the file that begins with "Band=". The table grows as it
// needs, unless it was reserved before (ReserveQsoTable). Returns the
// number of contacts stored, 0..1999. The run sets up the optional exchange
// right after.
std::uint16_t LoadDataFile(Env& env, const std::string& name, const CountryList* countries,
                           LoadedLog& log, Reading reading = Reading::kPlain);

// The same from `file`, opened already; it is not closed.
std::uint16_t LoadDataFile(ByteSource& file, const CountryList* countries, LoadedLog& log,
                           Reading reading = Reading::kPlain);

// The same from `reader`. An explained reading calls `read_on` where zmk's
// reading ends, before it goes on to the end of the file.
std::uint16_t ReadDataFile(TextReader& reader, const CountryList* countries, LoadedLog& log,
                           Reading reading = Reading::kPlain,
                           const std::function<void()>& read_on = {});

// The date of the contact line read before, which most lines repeat: its
// eight characters and what they were read as.
struct DateMemo {
  std::uint64_t text = 0;
  std::int32_t value = 0;  // 0 until a date is read
};

// Parses one contact line into entry `i` of the table, its country from
// `countries` when there is a list; `memo` holds the date of the line
// before. As TextReader gives it, the line has TextReader::kReadPadding
// readable bytes after its end.
void ParseContactLine(std::string_view line, const ContestRules& rules,
                      const CountryList* countries, QsoTable& table, int i,
                      DateMemo& memo);

// The same for a line on its own.
inline void ParseContactLine(std::string_view line, const ContestRules& rules,
                             const CountryList* countries, QsoTable& table, int i) {
  DateMemo memo;
  ParseContactLine(line, rules, countries, table, i, memo);
}

// Looks at one line of the data file for the band letter: when the line's
// first five characters are exactly "Band=" it is the band line, and its
// sixth character, when it has one, the band letter. Gives true for the
// band line.
bool FindBandLetter(std::string_view line, char& band_letter);

// A signal report as an RST number: 100 R + 10 S + tone code.
std::uint16_t ParseRst(std::string_view text);

}  // namespace zmk

#endif  // ZMK_MODEL_DATA_FILE_H_
