// Fuzz target: arbitrary bytes as a Dravik data file, read by ReadDataFile
// from memory into a freshly reserved table. The definition section of the
// input sets the rules the contacts are read with. Checks that the band
// letter found on the way is the one a reading of its own finds, that every stored
// value keeps within the bounds the table and the rules promise, and that
// no entry outside 1..count is written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "model/contest_rules.h"
#include "model/data_file.h"
#include "model/qso_table.h"
#include "platform/byte_source.h"
#include "platform/limits.h"
#include "platform/text_reader.h"
#include "testing/memory_env.h"

namespace {

bool IsRstNumber(std::uint16_t value) {
  int tone = value % 10;
  return value <= 999 && (tone == 0 || tone >= 4);
}

bool IsQslLetter(char c) {
  return c == ' ' || c == 'Q' || c == '\\' || c == 'R' || c == 'S' || c == 'X';
}

bool IsStatusLetter(char c) {
  return c == 'V' || c == 'D' || c == 'E' || c == 'I';
}

bool RulesUntouched(const zmk::ContestRules& rules) {
  return rules.OWNCALL.empty() && rules.OWNWWL.empty() &&
         rules.OWNOPTIONALEXCHANGE.empty() && rules.RSTUSED == 0 && rules.QSOUSED == 0 &&
         rules.WWLUSED == 0 && rules.WWLTYPE == '\0' &&
         rules.OPTIONALEXCHANGETYPE.empty() && !rules.INSERTOPTIONALEXCHANGE &&
         rules.MAXQSOPOINTS == 0;
}

void CheckRules(const zmk::ContestRules& rules) {
  ZMK_FUZZ_CHECK(rules.OWNCALL.size() <= zmk::kCallLength);
  ZMK_FUZZ_CHECK(rules.OWNWWL.empty() || zmk::IsValidLocator('N', rules.OWNWWL));
  ZMK_FUZZ_CHECK(rules.OWNOPTIONALEXCHANGE.size() <= zmk::kExchangeLength);
  ZMK_FUZZ_CHECK(rules.RSTUSED >= 0 && rules.RSTUSED <= 2);
  ZMK_FUZZ_CHECK(rules.QSOUSED >= 0 && rules.QSOUSED <= 2);
  ZMK_FUZZ_CHECK(rules.WWLUSED >= 0 && rules.WWLUSED <= 2);
  ZMK_FUZZ_CHECK(rules.WWLTYPE == '\0' || rules.WWLTYPE == 'E' || rules.WWLTYPE == 'N' ||
                 rules.WWLTYPE == 'S');
  ZMK_FUZZ_CHECK(rules.OPTIONALEXCHANGETYPE.size() <= zmk::kExchangeLength);
  ZMK_FUZZ_CHECK(rules.MAXQSOPOINTS >= 0 && rules.MAXQSOPOINTS <= 999999);
}

// An explained reading of the same bytes, into a table that grows, stores
// the same, and its notes and lines follow the contacts.
void CheckExplained(const char* bytes, std::size_t size, const zmk::LoadedLog& plain) {
  zmk::MemorySource source(bytes, size);
  zmk::TextReader reader(source);
  zmk::LoadedLog explained;
  ZMK_FUZZ_CHECK(zmk::ReadDataFile(reader, nullptr, explained, zmk::Reading::kExplained) ==
                 plain.count);
  ZMK_FUZZ_CHECK(explained.band_letter == plain.band_letter);
  ZMK_FUZZ_CHECK(explained.table.records.size() ==
                 (plain.count > 0 ? static_cast<std::size_t>(plain.count) + 1 : 0u));
  for (int i = 1; i <= plain.count; ++i) {
    const zmk::QsoRecord& a = explained.table.records[i];
    const zmk::QsoRecord& b = plain.table.records[i];
    ZMK_FUZZ_CHECK(a.QsoDate == b.QsoDate && a.QsoTime == b.QsoTime && a.Call == b.Call &&
                   a.RstSent == b.RstSent && a.RstReceived == b.RstReceived);
    const zmk::QsoDetail& c = explained.table.details[i];
    const zmk::QsoDetail& d = plain.table.details[i];
    ZMK_FUZZ_CHECK(c.QsoNoReceived == d.QsoNoReceived && c.Qrb == d.Qrb && c.Qtf == d.Qtf &&
                   c.QsoPoints == d.QsoPoints && c.Flags == d.Flags &&
                   c.OptExchangeReceived == d.OptExchangeReceived &&
                   c.WwlReceived == d.WwlReceived);
    ZMK_FUZZ_CHECK(explained.LineOf(i) > (i > 1 ? explained.LineOf(i - 1) : 0));
    ZMK_FUZZ_CHECK(explained.LineOf(i) <= explained.file.lines);
  }
  int last = 0;
  for (const zmk::ContactNote& note : explained.notes) {
    ZMK_FUZZ_CHECK(note.contact >= last && note.contact >= 1 && note.contact <= plain.count);
    last = note.contact;
  }
}

void CheckContact(const zmk::QsoTable& table, const zmk::ContestRules& rules, int i) {
  const zmk::QsoRecord& r = table.records[i];
  const zmk::QsoDetail& d = table.details[i];
  ZMK_FUZZ_CHECK(r.QsoDate >= 19000101 && r.QsoDate <= 21991231);
  ZMK_FUZZ_CHECK(r.QsoTime <= 2359);
  ZMK_FUZZ_CHECK(r.Call.size() <= zmk::kCallLength);
  ZMK_FUZZ_CHECK(table.details[i].BaseCallCode % 10 <= static_cast<int>(zmk::kBaseCallLength));
  ZMK_FUZZ_CHECK(IsRstNumber(r.RstSent));
  ZMK_FUZZ_CHECK(IsRstNumber(r.RstReceived));
  ZMK_FUZZ_CHECK(d.QsoNoReceived <= 9999);
  ZMK_FUZZ_CHECK(d.OptExchangeReceived.size() <= zmk::kExchangeLength);
  ZMK_FUZZ_CHECK(d.WwlReceived.size() <= zmk::kLocatorLength);
  ZMK_FUZZ_CHECK(d.Qrb >= 0 && d.Qrb <= 20018);
  ZMK_FUZZ_CHECK(d.Qtf >= 0 && d.Qtf <= 360);
  ZMK_FUZZ_CHECK(d.QsoPoints >= 0 && d.QsoPoints <= rules.MAXQSOPOINTS);
  ZMK_FUZZ_CHECK(zmk::GetMode(table, i) >= 0 && zmk::GetMode(table, i) <= 9);
  ZMK_FUZZ_CHECK(IsQslLetter(zmk::GetQsl(table, i)));
  char status = zmk::GetStatus(table, i);
  ZMK_FUZZ_CHECK(IsStatusLetter(status));
  ZMK_FUZZ_CHECK(status == 'V' || d.QsoPoints == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);

  zmk::MemoryEnv memory_env;
  // One table for all inputs: reserving it again sets every entry back to
  // its default, as on a fresh table, without a new allocation per input.
  static zmk::LoadedLog loaded;
  zmk::ReserveQsoTable(memory_env, loaded.table);
  ZMK_FUZZ_CHECK(loaded.table.records.size() ==
                 static_cast<std::size_t>(zmk::kTableEntries));
  ZMK_FUZZ_CHECK(loaded.table.details.size() ==
                 static_cast<std::size_t>(zmk::kTableEntries));
  loaded.rules = zmk::ContestRules();
  loaded.band_letter = '\0';
  loaded.count = 0;
  const zmk::QsoTable& table = loaded.table;
  const zmk::ContestRules& rules = loaded.rules;
  const char& band_letter = loaded.band_letter;

  zmk::MemorySource source(bytes, size);
  zmk::TextReader reader(source);
  int count = zmk::ReadDataFile(reader, nullptr, loaded);

  ZMK_FUZZ_CHECK(count >= 0 && count <= zmk::kMaxContacts);
  if (count > 0) {
    // The band letter is the one that a reading of its own finds: the
    // sixth character of the first line anywhere that begins with "Band=".
    zmk::MemorySource again(bytes, size);
    zmk::TextReader band_reader(again);
    char expected = '\0';
    while (!band_reader.AtEnd()) {
      std::string_view line = band_reader.ReadLine(zmk::kMaxText);
      if (line.substr(0, 5) != "Band=") continue;
      if (line.size() >= 6) expected = line[5];
      break;
    }
    ZMK_FUZZ_CHECK(band_letter == expected);
  }
  CheckRules(rules);
  for (int i = 1; i <= count; ++i) CheckContact(table, rules, i);
  ZMK_FUZZ_CHECK(zmk_fuzz::UnusedEntriesUntouched(table, count));
  CheckExplained(bytes, size, loaded);

  // Without the header line nothing at all is read.
  zmk::MemorySource header_source(bytes, size);
  zmk::TextReader header_reader(header_source);
  if (header_reader.ReadLine(zmk::kDataLineLength) != "[Dravik Data]") {
    ZMK_FUZZ_CHECK(count == 0);
    ZMK_FUZZ_CHECK(RulesUntouched(rules));
  }

  return 0;
}
