// A log as the cross-check of a contest holds it: the own station and what
// ranks it, and each contact line in a few bytes (the named station as a
// number, the time in minutes, the serial numbers, and the texts the
// comparison and the listings need, in one arena). Ten thousand logs of two
// thousand lines fit in memory at once.
// Tested in check_test.cpp and tests/testing/synthetic_contest_test.cpp.
#ifndef ZMK_CROSS_LOG_H_
#define ZMK_CROSS_LOG_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/loaded_log.h"

namespace zmk {

// A station (IaruStation of a call) as a number: up to 12 characters of
// A-Z, 0-9 packed base 37; a longer or other text hashed, with the top bit
// set. 0 is no station.
using StationKey = std::uint64_t;
StationKey PackStation(std::string_view station);

// The serial number of a field: its leading digits; kNoSerial when the
// field does not begin with a digit.
inline constexpr std::int32_t kNoSerial = -1;

// Why a line takes no part in the cross-check.
enum class CrossInvalid : std::uint8_t {
  kValid,
  kDate,    // no real date
  kTime,    // no time of 0000 to 2359
  kCall,    // no call
  kStatus,  // a data file's contact of status E or I
};

inline constexpr std::uint32_t kLastLineNumber = 0xFFFFFFFFu;
// `line` as CrossLine::line holds it.
inline std::uint32_t HeldLineNumber(LineNumber line) {
  return line > kLastLineNumber ? kLastLineNumber : static_cast<std::uint32_t>(line);
}

struct CrossLine {
  StationKey station = 0;   // the station the call names
  std::int64_t minute = 0;  // UTC, minutes since 1970-01-01; valid lines only
  std::int32_t sent = kNoSerial;
  std::int32_t received = kNoSerial;
  // In the file; held in 32 bits, which keeps a line in 40 bytes: a number
  // past kLastLineNumber (a file of more than 4 GiB) is held as that one.
  std::uint32_t line = 0;
  // The texts, one after another in the log's arena from text_at: the
  // call as logged, the received locator and exchange, the reports sent
  // and received.
  std::uint32_t text_at = 0;
  std::uint8_t call_size = 0, locator_size = 0, exchange_size = 0;
  std::uint8_t rst_sent_size = 0, rst_received_size = 0;
  std::int8_t mode = -1;  // 0..9; -1: none
  CrossInvalid invalid = CrossInvalid::kValid;
  bool marked_d = false;  // the log marks it a duplicate

  bool valid() const { return invalid == CrossInvalid::kValid; }
};

struct CrossLog {
  std::string file;       // as given
  std::string base_name;  // without its directory: what orders the logs
  // What the outputs call it: the base name, or more of its path where
  // that of another log is alike (DistinctLogNames).
  std::string name;
  std::int64_t modified = 0;  // the file's modification time, nanoseconds
  std::string call;           // the own call as given
  StationKey station = 0;
  std::string locator;   // the own locator, its first six characters
  std::string exchange;  // the own exchange, trimmed
  std::string section;   // PSect as given
  std::string contest;   // TName as given
  std::string band;      // the band as given (PBand), or the band's name
  char band_letter = '\0';
  // TDate's first day (yyyymmdd), which places a log without a valid line
  // in its weekend; 0: none.
  std::int32_t first_date = 0;
  bool check_log = false;  // named a check log (--check-log), by any name of its file
  bool data_file = false;  // a data file, whose lines end with CR LF only
  // The records its [QSORecords;N] declares (-1: none), the lines of its
  // records' section (blank ones too), and whether it holds fewer record
  // lines than declared: a log cut short.
  std::int64_t declared_records = -1;
  std::int64_t record_lines = 0;
  bool cut_short = false;
  std::int64_t last_minute = 0;  // of its valid lines, the latest; a log cut short only
  std::int64_t claimed_contacts = -1;  // CQSOs; -1: none
  std::int64_t claimed_multiplier = -1;  // CQSOs' band multiplier; -1: none
  std::int64_t claimed_score = 0;      // CQSOP, else the sum of the claimed points
  std::string total_score;             // CToSc as given
  std::string texts;
  std::vector<CrossLine> lines;
  // What each line claims to score, by line: a REG1TEST record's points, a
  // data file's contact's points when its status is V (0 otherwise).
  std::vector<std::int32_t> claimed_points;

  std::string_view Call(const CrossLine& l) const { return Text(l.text_at, l.call_size); }
  std::string_view Locator(const CrossLine& l) const {
    return Text(l.text_at + l.call_size, l.locator_size);
  }
  std::string_view Exchange(const CrossLine& l) const {
    return Text(l.text_at + l.call_size + l.locator_size, l.exchange_size);
  }
  std::string_view RstSent(const CrossLine& l) const {
    return Text(l.text_at + l.call_size + l.locator_size + l.exchange_size, l.rst_sent_size);
  }
  std::string_view RstReceived(const CrossLine& l) const {
    return Text(l.text_at + l.call_size + l.locator_size + l.exchange_size + l.rst_sent_size,
                l.rst_received_size);
  }
  // Adds a line's texts to the arena and sets where they stand.
  void AddTexts(CrossLine& l, std::string_view call, std::string_view locator,
                std::string_view exchange, std::string_view rst_sent,
                std::string_view rst_received);

 private:
  std::string_view Text(std::uint32_t at, std::uint8_t size) const {
    return {texts.data() + at, size};
  }
};

// The UTC minute of a date (yyyymmdd) and time (hhmm).
std::int64_t MinuteOf(std::int32_t date, int time);

// The date (yyyymmdd) of the day `days` since 1970-01-01, and of the UTC
// minute `minute`.
std::int32_t DateOfDay(std::int64_t days);
std::int32_t DateOfMinute(std::int64_t minute);

// The day (since 1970-01-01) of the Saturday on or before `date`
// (yyyymmdd), or on or before the day of the UTC minute `minute`.
std::int32_t WeekendOf(std::int32_t date);
std::int32_t WeekendOfMinute(std::int64_t minute);

}  // namespace zmk

#endif  // ZMK_CROSS_LOG_H_
