/*
 * Turns stations, texts and times into the compact numbers a CrossLog holds. A station becomes a
 * 64-bit key; a line's texts go into one shared arena, found again by the offset and sizes kept in
 * the line. Dates pass through a count of days since 1970-01-01, from which minutes and the
 * Saturday of a weekend follow, and DateOfDay undoes DaysOf. No conversion checks its date or
 * time, so callers must pass real ones.
 */
#include "cross/log.h"

#include <algorithm>

namespace zmk {

namespace {

// 37 to the 12th is about 6.6e18, below 2^63 (about 9.2e18), so a packed key never reaches
// kHashedBit.
constexpr std::size_t kPackedCharacters = 12;
constexpr StationKey kHashedBit = StationKey{1} << 63;

// A character's digit of the packing: A-Z 1..26, 0-9 27..36; 0: none.
int PackDigit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= '0' && c <= '9') return c - '0' + 27;
  return 0;
}

// The days from 1970-01-01 to the date (the proleptic Gregorian calendar).
std::int64_t DaysOf(std::int32_t date) {
  std::int64_t y = date / 10000, m = date / 100 % 100, d = date % 100;
  // Years begin in March here, which puts the leap day last: 1970-01-01 counts as year 1969,
  // day_of_year 306.
  y -= m <= 2;
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t year_of_era = y - era * 400;
  std::int64_t day_of_year = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

}  // namespace

StationKey PackStation(std::string_view station) {
  if (station.empty()) return 0;
  StationKey key = 0;
  bool packable = station.size() <= kPackedCharacters;
  for (char c : station) {
    int digit = PackDigit(c);
    if (digit == 0) packable = false;
    // "AB" gives 1 * 37 + 2 = 39. Digits start at 1, so packed texts of different lengths cannot
    // share a key.
    key = key * 37 + static_cast<StationKey>(digit);
  }
  if (packable) return key;
  // FNV-1a: the text does not pack; the top bit keeps it apart from those that do.
  StationKey hash = 14695981039346656037ull;
  for (char c : station) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash | kHashedBit;
}

void CrossLog::AddTexts(CrossLine& l, std::string_view call, std::string_view locator,
                        std::string_view exchange, std::string_view rst_sent,
                        std::string_view rst_received) {
  auto cut = [](std::string_view text) { return text.substr(0, 255); };
  l.text_at = static_cast<std::uint32_t>(texts.size());
  // The order must match the offsets the accessors of CrossLog add up. Each part is cut first,
  // since its size is held in 8 bits.
  for (std::string_view* part : {&call, &locator, &exchange, &rst_sent, &rst_received}) {
    *part = cut(*part);
    texts.append(*part);
  }
  l.call_size = static_cast<std::uint8_t>(call.size());
  l.locator_size = static_cast<std::uint8_t>(locator.size());
  l.exchange_size = static_cast<std::uint8_t>(exchange.size());
  l.rst_sent_size = static_cast<std::uint8_t>(rst_sent.size());
  l.rst_received_size = static_cast<std::uint8_t>(rst_received.size());
}

std::int32_t DateOfDay(std::int64_t days) {
  // In eras of 400 years from 0000-03-01.
  std::int64_t z = days + 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t day_of_era = z - era * 146097;
  std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  std::int64_t from_march = (5 * day_of_year + 2) / 153;
  std::int64_t day = day_of_year - (153 * from_march + 2) / 5 + 1;
  std::int64_t month = from_march < 10 ? from_march + 3 : from_march - 9;
  std::int64_t year = year_of_era + era * 400 + (month <= 2);
  return static_cast<std::int32_t>(year * 10000 + month * 100 + day);
}

std::int32_t DateOfMinute(std::int64_t minute) {
  // Division truncates toward zero, so a negative minute is shifted to round down: -1 gives day
  // -1, 1969-12-31.
  return DateOfDay(minute >= 0 ? minute / 1440 : (minute - 1439) / 1440);
}

std::int64_t MinuteOf(std::int32_t date, int time) {
  return DaysOf(date) * 1440 + std::int64_t{time / 100} * 60 + time % 100;
}

namespace {

// Day 0 is 5 days past a Saturday and gives -5, 1969-12-27; the added 7 keeps the remainder from
// being negative.
std::int32_t SaturdayOnOrBefore(std::int64_t days) {
  // 1970-01-01 was a Thursday: Saturday is 2 days later.
  std::int64_t since_saturday = ((days - 2) % 7 + 7) % 7;
  return static_cast<std::int32_t>(days - since_saturday);
}

}  // namespace

std::int32_t WeekendOf(std::int32_t date) {
  return SaturdayOnOrBefore(DaysOf(date));
}

std::int32_t WeekendOfMinute(std::int64_t minute) {
  std::int64_t day = minute >= 0 ? minute / 1440 : (minute - 1439) / 1440;
  return SaturdayOnOrBefore(day);
}

}  // namespace zmk
