/*
 * Cuts a yyyymmdd text into pieces that a form number orders and joins, and pads a contact's time
 * to four digits and splits it.
 */
#include "driver/date_time.h"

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

std::string FormatDate(std::uint8_t form, const std::string& date) {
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
    // Below 30 the form packs three choices: form / 10 the order, an odd form / 5 the short year,
    // form % 5 the separator. Form 17 writes 20240503 as 03.05.24.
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
  std::string out;
  for (int k = 0; k < 3; ++k) {
    // append throws when its start lies past the end, so a date cut short loses its missing pieces
    // but keeps the separators.
    if (pieces[k].from < date.size()) out.append(date, pieces[k].from, pieces[k].length);
    if (k < 2 && separators[k] != '\0') out.push_back(separators[k]);
  }
  return out;
}

std::string FormatQsoTime(const QsoTable& table, int i) {
  std::string text = std::to_string(table.records[i].QsoTime);
  // The test keeps the unsigned subtraction from wrapping; 5 becomes 0005.
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return text;
}

std::string FormatTime(std::uint8_t form, const std::string& time) {
  // substr(2) throws on a text shorter than two characters.
  if (form == 1) return time.substr(0, 2) + "." + time.substr(2);
  if (form == 2) return time.substr(0, 2) + ":" + time.substr(2);
  return time;
}

}  // namespace zmk
