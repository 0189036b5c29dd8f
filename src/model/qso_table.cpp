#include "model/qso_table.h"

#include "platform/limits.h"

namespace zmk {

namespace {

QsoFlags& FlagsOf(QsoTable& table, int i) {
  return table.details[i].Flags;
}

void SetBits(QsoFlags& flags, QsoFlags mask, QsoFlags shift, QsoFlags value) {
  flags = (flags & ~mask) | ((value << shift) & mask);
}

}  // namespace

void ReserveQsoTable(Env& env, QsoTable& table) {
  std::size_t bytes = kTableEntries * (sizeof(QsoRecord) + sizeof(QsoDetail));
  ReserveOrFail(env, bytes, "ReserveQsoTable", [&] {
    table.records.assign(kTableEntries, QsoRecord{});
    table.details.assign(kTableEntries, QsoDetail{});
  });
}

void SetStatus(QsoTable& table, int i, std::string_view text) {
  QsoFlags& flags = FlagsOf(table, i);
  SetBits(flags, kStatusMask, kStatusShift, 0);
  char first = text.empty() ? '\0' : text[0];
  if (first == 'V') return;
  table.details[i].QsoPoints = 0;
  for (QsoFlags status = 1; status < 4; ++status) {
    if (first == kStatusLetters[status])
      SetBits(flags, kStatusMask, kStatusShift, status);
  }
}

void SetMode(QsoTable& table, int i, int mode) {
  SetBits(FlagsOf(table, i), kModeMask, kModeShift, static_cast<QsoFlags>(mode));
}

void SetQsl(QsoTable& table, int i, std::string_view text) {
  QsoFlags& flags = FlagsOf(table, i);
  SetBits(flags, kQslMask, kQslShift, 0);
  if (text.empty()) return;
  for (QsoFlags state = 1; state <= 5; ++state) {
    if (text[0] == kQslLetters[state]) SetBits(flags, kQslMask, kQslShift, state);
  }
}

}  // namespace zmk
