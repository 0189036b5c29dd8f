// The reader of a Dravik data file: the header line, the definition
// section (the contest rules), the operator section (skipped) and one
// contact per line after "[QSORecords]".
#ifndef ZMK_MODEL_DATA_FILE_H_
#define ZMK_MODEL_DATA_FILE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/contest_rules.h"
#include "model/country_list.h"
#include "model/qso_table.h"
#include "platform/byte_facts.h"
#include "platform/env.h"
#include "platform/text_reader.h"

namespace zmk {

// Told of every line the reader reads, for tools that explain a data file;
// zmk listens to none.
class LoadListener {
 public:
  virtual ~LoadListener() = default;
  // The next line of the file as the reader keeps it, cut to its limit
  // (`cut` says it was longer), with TextReader::kReadPadding readable
  // bytes after it; valid during the call only.
  virtual void OnLine(std::string_view line, bool cut) = 0;
  // The `count` lines after the one given last are empty.
  virtual void OnEmptyLines(std::int64_t count) = 0;
  // The line given last has been stored as contact `i`.
  virtual void OnContact(int i) = 0;
};

// Where the reader leaves what it reads.
struct LoadTarget {
  QsoTable& table;
  ContestRules& rules;
  char& BandLetter;                        // set from the "Band=" line, when there is one
  const CountryList* countries = nullptr;  // the country list in force, if any
  // When there is one, it hears of every line, and the file is read on
  // to its end as it stood when it was opened (further than zmk reads
  // only as far as zmk itself reads); what is stored does not change.
  LoadListener* listener = nullptr;
  // With a listener: the facts of the bytes read, gathered in the same pass.
  ByteFacts* facts = nullptr;
};

// Reads the data file `name` once: the contest rules, the contacts and,
// when there are contacts, the band letter from the first line anywhere in
// the file that begins with "Band=". Returns the number of contacts
// stored, 0..1999. The run sets up the optional exchange right after.
std::uint16_t LoadDataFile(Env& env, const std::string& name, LoadTarget target);

// Reads the header, the sections and the contacts from `reader`, and the
// band letter; returns the number of contacts stored. With a listener,
// `read_on` is called where zmk's reading ends, before the reader goes on
// to the end of the file.
std::uint16_t ReadDataFile(TextReader& reader, LoadTarget target,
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
