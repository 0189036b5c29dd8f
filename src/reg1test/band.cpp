#include "reg1test/band.h"

#include <cstdint>
#include <vector>

#include "model/band.h"
#include "platform/ascii_case.h"
#include "text/ascii.h"

namespace zmk {

namespace {

char LetterOfFrequency(std::int64_t hertz) {
  for (const Band& band : kBands) {
    if (hertz >= band.low_mhz * 1000000 && hertz <= band.high_mhz * 1000000) {
      return band.letter;
    }
  }
  return '\0';
}

// The one band that frequencies from `low` to `high` Hz reach into; '\0'
// for none, or for more than one.
char OnlyBandWithin(std::int64_t low, std::int64_t high) {
  char found = '\0';
  for (const Band& band : kBands) {
    if (band.low_mhz * 1000000 > high || band.high_mhz * 1000000 < low) continue;
    if (found != '\0') return '\0';
    found = band.letter;
  }
  return found;
}

char LetterOfWavelength(std::int64_t micrometres) {
  for (const Band& band : kBands) {
    if (micrometres == band.micrometres) return band.letter;
  }
  return '\0';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A number as written: its value in millionths, the digits after its
// point (at most 6 count), whether its digits stand in groups of three.
struct Number {
  std::int64_t millionths = 0;
  int decimals = 0;
  bool grouped = false;
};

// The digits of `text` from `at` on.
std::size_t DigitsAt(std::string_view text, std::size_t at) {
  std::size_t n = 0;
  while (at + n < text.size() && IsDigit(text[at + n])) ++n;
  return n;
}

// How many groups of three digits, each after `separator`, follow the
// first `first` digits of `text`: "144 000", "145.000.000". A "." or ","
// given only once is a decimal point.
std::size_t GroupsAfter(std::string_view text, std::size_t first) {
  if (first > 3 || first >= text.size()) return 0;
  char separator = text[first];
  if (separator != ' ' && separator != '.' && separator != ',') return 0;
  std::size_t groups = 0;
  for (std::size_t at = first;
       at < text.size() && text[at] == separator && DigitsAt(text, at + 1) == 3;
       at += 4) {
    ++groups;
  }
  return separator == ' ' || groups >= 2 ? groups : 0;
}

// Takes the number that starts `text` off it, its digits maybe grouped
// and a fraction after "." or ","; false when no digit starts it or it
// reaches a thousand million.
bool TakeNumber(std::string_view& text, Number& number) {
  std::size_t first = DigitsAt(text, 0);
  if (first == 0) return false;
  std::size_t groups = GroupsAfter(text, first);
  std::int64_t whole = 0;
  std::size_t at = 0;
  for (; at < first + groups * 4; ++at) {
    if (!IsDigit(text[at])) continue;  // a group's separator
    whole = whole * 10 + (text[at] - '0');
    if (whole >= 1000000000) return false;
  }
  number = Number();
  number.grouped = groups > 0;
  std::int64_t fraction = 0;
  if (groups == 0 && at < text.size() && (text[at] == '.' || text[at] == ',')) {
    std::int64_t scale = 1000000;
    for (++at; at < text.size() && IsDigit(text[at]); ++at) {
      scale /= 10;
      fraction += (text[at] - '0') * scale;  // digits past the sixth add 0
      number.decimals += scale > 0;
    }
  }
  number.millionths = whole * 1000000 + fraction;
  text.remove_prefix(at);
  return true;
}

// `millionths` of the unit 10^exponent Hz (0, 3, 6 or 9), in Hz.
std::int64_t Hertz(std::int64_t millionths, int exponent) {
  switch (exponent) {
    case 9:
      return millionths * 1000;
    case 6:
      return millionths;
    case 3:
      return millionths / 1000;
    default:
      return millionths / 1000000;
  }
}

const char* UnitName(int exponent) {
  switch (exponent) {
    case 9:
      return "GHz";
    case 6:
      return "MHz";
    case 3:
      return "kHz";
    default:
      return "Hz";
  }
}

// The number as read, with "." before its fraction: "144000", "1.2".
std::string NumberText(const Number& number) {
  std::string text = std::to_string(number.millionths / 1000000);
  if (number.decimals == 0) return text;
  std::string fraction = std::to_string(1000000 + number.millionths % 1000000).substr(1);
  return text + "." + fraction.substr(0, static_cast<std::size_t>(number.decimals));
}

// The frequency's band, read in the units 10^exponent Hz of `exponents`
// in turn: the first that a band holds; else, as a guess, the first that
// has one band within its last digit. Sets `exponent` to the unit read.
char FrequencyLetter(const Number& number, const std::vector<int>& exponents,
                     int& exponent, std::vector<std::string>& guesses) {
  for (int e : exponents) {
    if (char letter = LetterOfFrequency(Hertz(number.millionths, e))) {
      exponent = e;
      return letter;
    }
  }
  std::int64_t half = 500000;
  for (int d = 0; d < number.decimals; ++d) half /= 10;
  for (int e : exponents) {
    char letter = OnlyBandWithin(Hertz(number.millionths - half, e),
                                 Hertz(number.millionths + half, e));
    if (letter != '\0') {
      exponent = e;
      guesses.emplace_back("no band holds it, one is within its last digit");
      return letter;
    }
  }
  return '\0';
}

}  // namespace

PBandReading ReadPBand(std::string_view pband) {
  PBandReading reading;
  std::string_view text = ascii::Trim(pband);
  Number number;
  if (!TakeNumber(text, number)) return reading;
  std::vector<std::string> guesses;
  if (number.grouped) guesses.emplace_back("digits grouped");
  std::string_view rest = ascii::Trim(text);
  // A range: its first number, in the unit after its last.
  if (!rest.empty() && rest[0] == '-') {
    std::string_view end = ascii::Trim(rest.substr(1));
    Number last;
    if (TakeNumber(end, last)) {
      rest = end;
      guesses.emplace_back("the start of a range");
    }
  }
  std::string_view unit = ascii::Trim(rest);
  std::vector<int> exponents;
  if (unit.empty()) {
    exponents = {0, 3, 6, 9};
  } else if (SameIgnoringCase(unit, "G")) {
    exponents = {9};
    guesses.emplace_back("G for GHz");
  } else {
    for (int e : {0, 3, 6, 9}) {
      if (SameIgnoringCase(unit, UnitName(e))) exponents = {e};
    }
  }
  int exponent = 0;
  if (!exponents.empty()) {
    reading.letter = FrequencyLetter(number, exponents, exponent, guesses);
  } else if (SameIgnoringCase(unit, "m")) {
    reading.letter = LetterOfWavelength(number.millionths);
  } else if (SameIgnoringCase(unit, "cm")) {
    reading.letter = LetterOfWavelength(number.millionths / 100);
  } else if (SameIgnoringCase(unit, "mm")) {
    reading.letter = LetterOfWavelength(number.millionths / 1000);
  }
  if (reading.letter == '\0') return reading;
  using How = PBandReading::How;
  reading.how = !guesses.empty() ? How::kGuessed
                : unit.empty()   ? How::kNoUnit
                                 : How::kAsWritten;
  if (reading.how == How::kAsWritten) return reading;
  reading.read_as = NumberText(number) + " " +
                    (exponents.empty() ? std::string(unit) : UnitName(exponent));
  for (const std::string& guess : guesses) {
    reading.guess += (reading.guess.empty() ? "" : "; ") + guess;
  }
  return reading;
}

char BandLetterOfPBand(std::string_view pband) {
  return ReadPBand(pband).letter;
}

}  // namespace zmk
