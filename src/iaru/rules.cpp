/*
 * Reduces a call to the station it names and scores a contact by distance. IaruStation normalises
 * the call, then walks its parts once, tracking two candidates. Both IaruPoints forms end in the
 * same distance lookup.
 */
#include "iaru/rules.h"

#include "iaru/distance.h"
#include "platform/ascii_case.h"

namespace zmk {

namespace {

bool HasLetterAndDigit(std::string_view part) {
  bool letter = false, digit = false;
  for (char c : part) {
    letter |= c >= 'A' && c <= 'Z';
    digit |= c >= '0' && c <= '9';
  }
  return letter && digit;
}

}  // namespace

std::string IaruStation(std::string_view call) {
  std::string upper;
  upper.reserve(call.size());
  for (char c : call) {
    if (c == ' ' || c == '\t') continue;
    upper += AsciiUpper(c);
  }
  std::string_view whole = upper;
  std::string_view best, longest;
  bool best_found = false;
  // `<=` lets an empty call or a trailing "/" yield one last empty part; `at` then passes the size
  // and the loop ends.
  for (std::size_t at = 0; at <= whole.size();) {
    std::size_t end = whole.find('/', at);
    if (end == std::string_view::npos) end = whole.size();
    std::string_view part = whole.substr(at, end - at);
    if (part.size() > longest.size()) longest = part;
    // Strictly longer, so the first of equals stays: 9A/S5 gives 9A.
    if (HasLetterAndDigit(part) && (!best_found || part.size() > best.size())) {
      best = part;
      best_found = true;
    }
    at = end + 1;
  }
  return std::string(best_found ? best : longest);
}

int IaruPoints(std::string_view own, std::string_view received) {
  return IaruPoints(DistanceFrom(own), received);
}

int IaruPoints(const DistanceFrom& own, std::string_view received) {
  int distance = own.To(received);
  // A negative distance marks an unusable locator and must not lower a score.
  return distance < 0 ? 0 : distance;
}

}  // namespace zmk
