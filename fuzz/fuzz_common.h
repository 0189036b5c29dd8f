// What the fuzz targets share: the check for their invariants (a violated
// one prints what failed and traps, which libFuzzer reports as a crash) and
// the test that a table entry is still as ReserveQsoTable left it.
#ifndef ZMK_FUZZ_FUZZ_COMMON_H_
#define ZMK_FUZZ_FUZZ_COMMON_H_

#include <cstdio>

#include "model/qso_table.h"
#include "platform/limits.h"

#define ZMK_FUZZ_CHECK(condition)                                                        \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      __builtin_trap();                                                                  \
    }                                                                                    \
  } while (0)

namespace zmk_fuzz {

// True when entry `i` of both arrays still holds its default values.
inline bool IsUntouchedEntry(const zmk::QsoTable& table, int i) {
  const zmk::QsoRecord& r = table.records[i];
  const zmk::QsoDetail& d = table.details[i];
  return r.QsoDate == 0 && r.QsoTime == 0 && r.Call.empty() && d.BaseCallCode == 0 &&
         r.Country == 0 && r.RstSent == 0 && r.RstReceived == 0 && d.QsoNoReceived == 0 &&
         d.OptExchangeReceived.empty() && d.WwlReceived.empty() && d.Qrb == 0 &&
         d.Qtf == 0 && d.QsoPoints == 0 && d.Flags == 0;
}

// True when entry 0 and entries count+1..2000 are untouched.
inline bool UnusedEntriesUntouched(const zmk::QsoTable& table, int count) {
  if (!IsUntouchedEntry(table, 0)) return false;
  for (int i = count + 1; i < zmk::kTableEntries; ++i) {
    if (!IsUntouchedEntry(table, i)) return false;
  }
  return true;
}

}  // namespace zmk_fuzz

#endif  // ZMK_FUZZ_FUZZ_COMMON_H_
