/*
 * Cuts a yyyymmdd text into year, month and day by position and copies the pieces to `out` in the
 * order, year width and separators that the form number selects. The digits are not checked as a
 * calendar date.
 */
#include "zmklog/date_time.h"

#include <cstring>

namespace zmk {

namespace {

constexpr int kDateForms = 32;
constexpr char kSeparators[] = {'\0', ' ', '.', '/', '-'};

// A piece of the date text yyyymmdd.
struct Piece {
  std::size_t from;
  std::size_t length;
};
constexpr Piece kYear{0, 4};
constexpr Piece kShortYear{2, 2};
constexpr Piece kMonth{4, 2};
constexpr Piece kDay{6, 2};

}  // namespace

std::size_t FormatDate(std::uint8_t form, std::string_view date, char* out) {
  if (form >= kDateForms) form = 0;
  Piece pieces[3];
  char separators[2];
  if (form >= 30) {
    pieces[0] = kDay;
    pieces[1] = kMonth;
    pieces[2] = form == 30 ? kYear : kShortYear;
    separators[0] = '/';
    separators[1] = '-';
  } else {
    // Form 17 on 19931102: 17 / 5 = 3 is odd, so the year is 93; 17 / 10 = 1 puts the day first;
    // 17 % 5 = 2 picks '.', giving 02.11.93.
    bool short_year = (form / 5) % 2 == 1;
    Piece year = short_year ? kShortYear : kYear;
    switch (form / 10) {
      case 0:  // year, month, day
        pieces[0] = year, pieces[1] = kMonth, pieces[2] = kDay;
        break;
      case 1:  // day, month, year
        pieces[0] = kDay, pieces[1] = kMonth, pieces[2] = year;
        break;
      default:  // month, day, year
        pieces[0] = kMonth, pieces[1] = kDay, pieces[2] = year;
        break;
    }
    separators[0] = separators[1] = kSeparators[form % 5];
  }
  std::size_t n = 0;
  for (int k = 0; k < 3; ++k) {
    // substr throws when it starts past the end, so the start is held to the text's size; a
    // shorter date gives cut or empty pieces.
    std::string_view piece =
        date.substr(std::min(pieces[k].from, date.size()), pieces[k].length);
    std::memcpy(out + n, piece.data(), piece.size());
    n += piece.size();
    if (k < 2 && separators[k] != '\0') out[n++] = separators[k];
  }
  return n;
}

}  // namespace zmk
