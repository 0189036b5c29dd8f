// What an explained reading notes of a contact line: each thing the reader
// did other than store the line as written, in the order it looks at the
// line, with the field's text as it stands.
// Tested through data_file_test.cpp and tests/e2e/report_e2e_test.cpp.
#ifndef ZMK_MODEL_READING_NOTES_H_
#define ZMK_MODEL_READING_NOTES_H_

#include <string_view>
#include <vector>

#include "model/contest_rules.h"
#include "model/loaded_log.h"

namespace zmk {

// Adds the notes of contact `i`, read from `line` (the line as the reader
// keeps it, `cut` when it was longer) under `rules`, to the notes of `log`.
void NoteContactLine(std::string_view line, bool cut, const ContestRules& rules, int i,
                     LoadedLog& log);

}  // namespace zmk

#endif  // ZMK_MODEL_READING_NOTES_H_
