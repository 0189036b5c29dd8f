/*
 * Turns the text of a band into a letter by integer arithmetic. The leading number is taken off in
 * millionths of its unit, what follows it is read as the unit, and the value is scaled to hertz or
 * micrometres for one of two tables. Frequencies match within a range, wavelengths only when
 * equal.
 */
#include "report/reg1test_band.h"

#include <cstdint>

#include "report/ascii_text.h"

namespace zmk {

namespace {

struct BandRange {
  std::int64_t low_mhz;
  std::int64_t high_mhz;
  char letter;
};

constexpr BandRange kBandRanges[] = {
    {50, 54, 'A'},         {70, 71, 'B'},       {144, 148, 'C'},
    {219, 225, 'D'},       {420, 450, 'E'},     {902, 928, 'F'},
    {1240, 1320, 'G'},     {2300, 2450, 'H'},   {3300, 3500, 'I'},
    {5650, 5850, 'J'},     {10000, 10500, 'K'}, {24000, 24250, 'L'},
    {47000, 47200, 'M'},   {75500, 81000, 'N'}, {119980, 123000, 'O'},
    {134000, 149000, 'P'},
};

// The bands by the wavelengths their names give ("2m", "70cm").
struct BandWavelength {
  std::int64_t micrometres;
  char letter;
};

constexpr BandWavelength kBandWavelengths[] = {
    {6000000, 'A'}, {4000000, 'B'}, {2000000, 'C'}, {1250000, 'D'},
    {700000, 'E'},  {330000, 'F'},  {230000, 'G'},  {130000, 'H'},
    {90000, 'I'},   {60000, 'J'},   {30000, 'K'},   {12000, 'L'},
    {6000, 'M'},    {4000, 'N'},    {2500, 'O'},    {2000, 'P'},
};

char LetterOfFrequency(std::int64_t hertz) {
  for (const BandRange& band : kBandRanges) {
    // Both ends belong to the band: 144 MHz is 144000000 Hz and gives 'C'.
    if (hertz >= band.low_mhz * 1000000 && hertz <= band.high_mhz * 1000000) {
      return band.letter;
    }
  }
  return '\0';
}

char LetterOfWavelength(std::int64_t micrometres) {
  for (const BandWavelength& band : kBandWavelengths) {
    if (micrometres == band.micrometres) return band.letter;
  }
  return '\0';
}

// Takes the decimal number that starts `text` ("." or "," before its
// fraction) off it, in millionths; false when no digit starts it or it
// reaches a thousand million.
bool TakeDecimal(std::string_view& text, std::int64_t& millionths) {
  auto digit = [&](std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
  };
  std::size_t at = 0;
  std::int64_t whole = 0;
  for (; digit(at); ++at) {
    whole = whole * 10 + (text[at] - '0');
    // This limit keeps the result below 10^15 millionths, so the multiplication by 1000 for GHz
    // still fits 64 bits.
    if (whole >= 1000000000) return false;
  }
  if (at == 0) return false;
  std::int64_t fraction = 0;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    std::int64_t scale = 1000000;
    for (++at; digit(at); ++at) {
      // For "1,3" the scale drops to 100000 and the fraction becomes 300000, which makes 1300000
      // in all.
      scale /= 10;
      fraction += (text[at] - '0') * scale;  // digits past the sixth add 0
    }
  }
  millionths = whole * 1000000 + fraction;
  text.remove_prefix(at);
  return true;
}

}  // namespace

char BandLetterOfPBand(std::string_view pband) {
  std::string_view text = ascii::Trim(pband);
  std::int64_t value = 0;  // in millionths of the unit
  if (!TakeDecimal(text, value)) return '\0';
  std::string_view unit = ascii::Trim(text);
  // A bare "10" is 10000000 here, so GHz and letter 'K'; a bare "1296" is taken as MHz and gives
  // 'G'.
  if (unit.empty()) unit = value < 30000000 ? "GHz" : "MHz";
  // A millionth of a MHz is one hertz, and a millionth of a metre one micrometre; the other units
  // are scaled to these. "70cm" goes from 70000000 to 700000 micrometres, letter 'E'.
  if (ascii::SameIgnoringCase(unit, "GHz")) return LetterOfFrequency(value * 1000);
  if (ascii::SameIgnoringCase(unit, "MHz")) return LetterOfFrequency(value);
  if (ascii::SameIgnoringCase(unit, "kHz")) return LetterOfFrequency(value / 1000);
  if (ascii::SameIgnoringCase(unit, "m")) return LetterOfWavelength(value);
  if (ascii::SameIgnoringCase(unit, "cm")) return LetterOfWavelength(value / 100);
  if (ascii::SameIgnoringCase(unit, "mm")) return LetterOfWavelength(value / 1000);
  return '\0';
}

}  // namespace zmk
