/*
 * Copies a band's name out of the shared table by letter.
 */
#include "model/band.h"

namespace zmk {

std::string BandName(char letter) {
  const Band* band = BandOfLetter(letter);
  return band == nullptr ? std::string() : std::string(band->name);
}

}  // namespace zmk
