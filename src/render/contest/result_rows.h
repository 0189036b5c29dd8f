// The results of one group of a cross-checked contest as rows of values:
// what the results table for people, the CSV and the site's pages each
// show of them, so that the three agree. Its ranked logs by section and
// rank, then the logs it does not rank, with why. Tested through the
// golden files of outputs_test.cpp.
#ifndef ZMK_RENDER_CONTEST_RESULT_ROWS_H_
#define ZMK_RENDER_CONTEST_RESULT_ROWS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "cross/contest.h"

namespace zmk {

struct ResultRow {
  std::uint32_t log = 0;
  int rank = 0;                        // 0: not ranked
  std::string call;                    // the own call, in capitals
  std::string locator;                 // the own locator, in capitals
  std::string section;                 // what it is ranked in
  std::int64_t claimed_contacts = -1;  // -1: not claimed
  std::int64_t claimed_score = 0;
  std::string total_score;  // CToSc where it says another score; else empty
  std::int64_t final_contacts = 0;
  std::int64_t final_score = 0;
  std::string reduction;  // the share of the claimed score taken off; empty: none claimed
  std::int64_t lost = 0;  // lines claimed that score nothing after the check
  std::int64_t errors = 0;  // lines with a class charged to the log
  // The line of the most points after the check; none when nothing scores.
  bool has_best_dx = false;
  std::string best_dx_call, best_dx_locator;  // in capitals
  std::int32_t best_dx_km = 0;
  std::string not_ranked;  // why, for a log not ranked
  std::string name;        // the log's name, as every output gives it
};

struct ResultSection {
  std::string section;
  std::vector<ResultRow> rows;  // by rank
};

struct GroupResults {
  std::string contest;  // as ContestNameOf names it
  std::vector<ResultSection> sections;
  std::vector<ResultRow> unranked;
};

GroupResults ResultsOf(const CrossContest& contest, std::uint32_t group);

}  // namespace zmk

#endif  // ZMK_RENDER_CONTEST_RESULT_ROWS_H_
