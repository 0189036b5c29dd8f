// The in-memory log: two parallel record arrays of 2001 entries, contact i
// in entry i of both, contacts in entries 1..count in data-file order. The
// index is also the contact's own serial number. Status, mode and QSL state
// are packed in QsoFlags and reached only through the accessors below.
#ifndef ZMK_MODEL_QSO_TABLE_H_
#define ZMK_MODEL_QSO_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"
#include "platform/limits.h"
#include "text/fixed_text.h"

namespace zmk {

// The contact as logged.
struct QsoRecord {
  std::int32_t QsoDate = 0;       // yyyymmdd, 19000101..21991231
  std::uint16_t QsoTime = 0;      // hhmm, 0..2359
  FixedText<kCallLength> Call;    // as written
  std::uint16_t Country = 0;      // 0: no country
  std::uint16_t RstSent = 0;      // RST number: 100 R + 10 S + tone; 0: none
  std::uint16_t RstReceived = 0;
};

// Packed status (bits 0-1), mode (bits 6-9) and QSL state (bits 11-13) as
// read; and what the checking decided: the new-multiplier flags (bits
// 2-4), and for a contact the duplicate pass marked, the contact it lost
// to (bits 14-25), whether the rover rule took it (bit 5), and what the
// earlier contact of a pair lacked when the later one was kept instead
// (bits 26-29).
using QsoFlags = std::uint32_t;

// The received exchange and what the contact is worth.
struct QsoDetail {
  std::uint16_t QsoNoReceived = 0;  // 0..9999; 0: none
  FixedText<kExchangeLength> OptExchangeReceived;
  FixedText<kLocatorLength> WwlReceived;  // not validated
  // Of the callsign: 10 * start + length of the base call; 0: none. Kept
  // here, where it fills the byte the alignment leaves, so that a contact
  // takes 60 bytes.
  std::uint8_t BaseCallCode = 0;
  std::int16_t Qrb = 0;                   // kilometres, 0..20018
  std::int16_t Qtf = 0;                   // degrees, 0..360
  std::int32_t QsoPoints = 0;             // 0..MAXQSOPOINTS
  QsoFlags Flags = 0;
};

static_assert(sizeof(QsoRecord) + sizeof(QsoDetail) == 60, "a contact in 60 bytes");

struct QsoTable {
  std::vector<QsoRecord> records;
  std::vector<QsoDetail> details;
};

// The sub-fields of QsoFlags.
constexpr QsoFlags kStatusShift = 0;
constexpr QsoFlags kStatusMask = 0x3u << kStatusShift;
constexpr QsoFlags kModeShift = 6;
constexpr QsoFlags kModeMask = 0xFu << kModeShift;
constexpr QsoFlags kQslShift = 11;
constexpr QsoFlags kQslMask = 0x7u << kQslShift;
constexpr QsoFlags kNewExchangeFlag = 1u << 2;
constexpr QsoFlags kNewSquareFlag = 1u << 3;
constexpr QsoFlags kNewCountryFlag = 1u << 4;
constexpr QsoFlags kNewFlags = kNewExchangeFlag | kNewSquareFlag | kNewCountryFlag;
constexpr QsoFlags kRoverPairFlag = 1u << 5;
constexpr QsoFlags kLostToShift = 14;  // 12 bits: every contact index of a data file
constexpr QsoFlags kLostToMask = 0xFFFu << kLostToShift;
constexpr QsoFlags kLackedShift = 26;
constexpr QsoFlags kLackedMask = 0xFu << kLackedShift;
static_assert((kLostToMask >> kLostToShift) >= kMaxContacts, "room for every contact");

constexpr char kStatusLetters[] = {'V', 'D', 'E', 'I'};
// QSL letters by state 0..7; states 6 and 7 never occur.
constexpr char kQslLetters[] = {' ', 'Q', '\\', 'R', 'S', 'X', ' ', ' '};

// Sets the sub-field `mask` of a flag word to `value`.
inline void SetFlagBits(QsoFlags& flags, QsoFlags mask, QsoFlags shift, QsoFlags value) {
  flags = (flags & ~mask) | ((value << shift) & mask);
}

inline constexpr const char* kReserveQsoTableLocation = "ReserveQsoTable";

// Status V: the contact counts in every checking pass, and ZMK.LOG has
// its line.
inline bool IsValid(const QsoDetail& detail) {
  return (detail.Flags & kStatusMask) == 0;
}

// Reserves both arrays with all their entries, as zmk does before it
// reads: a memory shortage ends the run with error 203 at ReserveQsoTable.
void ReserveQsoTable(Env& env, QsoTable& table);

// Gives a table that was not reserved room for entries 0..i, and more: the
// growing table of a tool that holds many logs.
void GrowQsoTable(QsoTable& table, int i);
// Leaves a grown table room for contacts 1..count and no more.
void FitQsoTable(QsoTable& table, int count);

// The status letter "V", "D", "E" or "I".
inline char GetStatus(const QsoTable& table, int i) {
  return kStatusLetters[(table.details[i].Flags & kStatusMask) >> kStatusShift];
}

// The status (0..3, in the order of kStatusLetters) and the QSL state
// (0..5) that the first character of a text sets, by its byte.
struct LetterStates {
  std::uint8_t status[256];
  std::uint8_t qsl[256];
};

constexpr LetterStates MakeLetterStates() {
  LetterStates table{};
  for (std::uint8_t status = 1; status < 4; ++status) {
    table.status[static_cast<unsigned char>(kStatusLetters[status])] = status;
  }
  for (std::uint8_t state = 1; state <= 5; ++state) {
    table.qsl[static_cast<unsigned char>(kQslLetters[state])] = state;
  }
  return table;
}

inline constexpr LetterStates kLetterStates = MakeLetterStates();

// The first byte of a text; 0 for an empty one.
inline unsigned char FirstByte(std::string_view text) {
  return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

// Sets the status in a flag word from the first character of `text` ("V",
// "D", "E", "I"; anything else, and an empty text, give V). True when the
// text begins with "V": only such a contact keeps its points.
inline bool SetStatusFlags(QsoFlags& flags, std::string_view text) {
  unsigned char first = FirstByte(text);
  SetFlagBits(flags, kStatusMask, kStatusShift, kLetterStates.status[first]);
  return first == 'V';
}
// The same for contact `i`, whose points are set to 0 unless the text
// begins with "V".
inline void SetStatus(QsoTable& table, int i, std::string_view text) {
  QsoDetail& detail = table.details[i];
  if (!SetStatusFlags(detail.Flags, text)) detail.QsoPoints = 0;
}

// The mode number 0..15, of contact `i` or of its detail record.
inline int GetMode(const QsoDetail& detail) {
  return static_cast<int>((detail.Flags & kModeMask) >> kModeShift);
}
inline int GetMode(const QsoTable& table, int i) {
  return GetMode(table.details[i]);
}
inline void SetModeFlags(QsoFlags& flags, int mode) {
  SetFlagBits(flags, kModeMask, kModeShift, static_cast<QsoFlags>(mode));
}
inline void SetMode(QsoTable& table, int i, int mode) {
  SetModeFlags(table.details[i].Flags, mode);
}

// The QSL state 0..7 (the place of its letter in kQslLetters).
inline unsigned GetQslState(const QsoDetail& detail) {
  return (detail.Flags & kQslMask) >> kQslShift;
}
// The QSL letter: blank, "Q", "\", "R", "S" or "X".
inline char GetQsl(const QsoDetail& detail) {
  return kQslLetters[GetQslState(detail)];
}
inline char GetQsl(const QsoTable& table, int i) {
  return GetQsl(table.details[i]);
}
// Sets the QSL state from the first character of `text`; any other first
// character, and an empty text, give none.
inline void SetQslFlags(QsoFlags& flags, std::string_view text) {
  SetFlagBits(flags, kQslMask, kQslShift, kLetterStates.qsl[FirstByte(text)]);
}
inline void SetQsl(QsoTable& table, int i, std::string_view text) {
  SetQslFlags(table.details[i].Flags, text);
}

}  // namespace zmk

#endif  // ZMK_MODEL_QSO_TABLE_H_
