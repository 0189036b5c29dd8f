#include "driver/date_time.h"

namespace zmk {

namespace {

constexpr int kDateForms = 32;
constexpr char kSeparators[] = {'\0', ' ', '.', '/', '-'};

std::string Join(const std::string& a, char sep_ab, const std::string& b, char sep_bc,
                 const std::string& c) {
  std::string out = a;
  if (sep_ab != '\0') out += sep_ab;
  out += b;
  if (sep_bc != '\0') out += sep_bc;
  out += c;
  return out;
}

}  // namespace

std::string FormatDate(std::uint8_t form, const std::string& date) {
  if (form >= kDateForms) form = 0;
  std::string yyyy = date.substr(0, 4);
  std::string yy = date.substr(2, 2);
  std::string mm = date.substr(4, 2);
  std::string dd = date.substr(6, 2);
  if (form == 30) return Join(dd, '/', mm, '-', yyyy);
  if (form == 31) return Join(dd, '/', mm, '-', yy);
  char sep = kSeparators[form % 5];
  switch (form / 5) {
    case 0:
      return Join(yyyy, sep, mm, sep, dd);
    case 1:
      return Join(yy, sep, mm, sep, dd);
    case 2:
      return Join(dd, sep, mm, sep, yyyy);
    case 3:
      return Join(dd, sep, mm, sep, yy);
    case 4:
      return Join(mm, sep, dd, sep, yyyy);
    default:
      return Join(mm, sep, dd, sep, yy);
  }
}

std::string FormatQsoTime(const QsoTable& table, int i) {
  std::string text = std::to_string(table.records[i].QsoTime);
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return text;
}

std::string FormatTime(std::uint8_t form, const std::string& time) {
  if (form == 1) return time.substr(0, 2) + "." + time.substr(2);
  if (form == 2) return time.substr(0, 2) + ":" + time.substr(2);
  return time;
}

}  // namespace zmk
