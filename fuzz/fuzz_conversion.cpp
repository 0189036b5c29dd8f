// Fuzz target: a whole conversion from memory.
//
// The input is four files cut apart at the first three occurrences of the
// separator "|||": the layout file "ZMK.INI", the data file "LOG.DAT", the
// optional-exchange database of the type "LIM" (ExchangeDatabasePath("LIM");
// a data file with OPTIONALEXCHANGETYPE=LIM uses it) and a country list
// "CTY.CSV" (a layout with COUNTRYFILE=CTY.CSV uses it). Fewer separators
// leave out the files from the last on.
//
// The driver's steps are run one by one on one MemoryEnv and the invariants
// of their results checked; then RunConversion runs on a second MemoryEnv
// with the same files and must write the same ZMK.LOG.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/layout.h"
#include "driver/log_writer.h"
#include "driver/run.h"
#include "driver/run_state.h"
#include "fuzz_common.h"
#include "model/contest_rules.h"
#include "model/country_list.h"
#include "model/data_file.h"
#include "model/qso_table.h"
#include "platform/console.h"
#include "platform/limits.h"
#include "platform/run_error.h"
#include "scoring/duplicates.h"
#include "scoring/exchange_db.h"
#include "testing/memory_env.h"
#include "util/file_utils.h"

namespace {

constexpr std::string_view kSeparator = "|||";
constexpr const char* kLayoutName = "ZMK.INI";
constexpr const char* kDataName = "LOG.DAT";
constexpr const char* kLogName = "ZMK.LOG";

// The input's files by name.
std::vector<std::pair<std::string, std::string>> SplitInput(std::string_view input) {
  std::vector<std::pair<std::string, std::string>> files;
  const std::string names[] = {kLayoutName, kDataName, zmk::ExchangeDatabasePath("LIM"),
                               "CTY.CSV"};
  for (int part = 0; part < 4; ++part) {
    std::size_t end = part < 3 ? input.find(kSeparator) : std::string_view::npos;
    files.emplace_back(names[part], std::string(input.substr(0, end)));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + kSeparator.size());
  }
  return files;
}

void CheckFlags(const zmk::FlagArray& flags, const zmk::QsoTable& table, int count) {
  ZMK_FUZZ_CHECK(flags[0] == 0);
  for (int i = 1; i <= count; ++i) {
    if (flags[i] != 0) ZMK_FUZZ_CHECK(zmk::GetStatus(table, i) == 'V');
  }
  for (int i = count + 1; i < zmk::kTableEntries; ++i) ZMK_FUZZ_CHECK(flags[i] == 0);
}

// Checks the written log against the table.
void CheckWrittenLog(const std::string& log, const zmk::LayoutConfig& layout,
                     const zmk::QsoTable& table, int count) {
  int valid = 0;
  for (int i = 1; i <= count; ++i) {
    char status = zmk::GetStatus(table, i);
    if (status == 'V') ++valid;
    if (status != 'V') ZMK_FUZZ_CHECK(table.details[i].QsoPoints == 0);
  }
  // No text of the program's inputs holds a CR, so every CR LF ends a line.
  int lines = 0;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find("\r\n", start);
    ZMK_FUZZ_CHECK(end != std::string::npos);
    std::size_t length = end - start;
    ZMK_FUZZ_CHECK(length <= layout.TOTALLINELENGTH);
    ZMK_FUZZ_CHECK(length <= zmk::kMaxText);
    ++lines;
    start = end + 2;
  }
  ZMK_FUZZ_CHECK(lines == valid);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto files = SplitInput(std::string_view(reinterpret_cast<const char*>(data), size));

  // The driver's steps, one by one.
  zmk::MemoryEnv memory_env;
  for (const auto& file : files) memory_env.files[file.first] = file.second;
  zmk::Env& env = memory_env;

  zmk::LayoutConfig layout;
  ZMK_FUZZ_CHECK(zmk::LoadLayout(env, layout));
  bool has_data_file = zmk::FileExists(env, kDataName);
  // A country list named but missing ends the run (RunConversion below).
  const zmk::CountryList* countries = nullptr;
  static zmk::CountryList country_list;
  if (!layout.COUNTRYFILE.empty()) {
    if (zmk::FileExists(env, layout.COUNTRYFILE)) {
      zmk::LoadCountryFile(env, layout.COUNTRYFILE, country_list);
      countries = &country_list;
    } else {
      has_data_file = false;
    }
  }
  int count = 0;
  if (has_data_file) {
    // One table for all inputs: reserving it again sets every entry back to
    // its default, as on a fresh table, without a new allocation per input.
    static zmk::QsoTable table;
    zmk::ReserveQsoTable(env, table);
    zmk::ContestRules rules;
    zmk::ExchangeDatabase exchange;
    zmk::RunState state;
    state.DataFileName = kDataName;
    count = zmk::LoadDataFile(env, kDataName,
                              {table, rules, exchange, state.BandLetter, countries});
    ZMK_FUZZ_CHECK(count >= 0 && count <= zmk::kMaxContacts);
    if (count > 0) {
      zmk::CheckLog({env, table, rules, exchange}, count, state);
      zmk::WriteLog(env, {table, rules, layout, state}, count);
      auto log = memory_env.files.find(kLogName);
      ZMK_FUZZ_CHECK(log != memory_env.files.end());
      CheckWrittenLog(log->second, layout, table, count);
    } else {
      ZMK_FUZZ_CHECK(memory_env.files.count(kLogName) == 0);
    }
    CheckFlags(state.NewOptExchangeFlags, table, count);
    CheckFlags(state.NewWwlFlags, table, count);
    CheckFlags(state.NewDxccFlags, table, count);
    ZMK_FUZZ_CHECK(zmk_fuzz::UnusedEntriesUntouched(table, count));
  }

  // The same conversion as the program runs it.
  zmk::MemoryEnv run_env;
  for (const auto& file : files) run_env.files[file.first] = file.second;
  zmk::Console console;
  try {
    ZMK_FUZZ_CHECK(zmk::RunConversion(run_env, console, {kDataName}) == 0);
  } catch (const zmk::RunError&) {
    return 0;
  }
  auto direct_log = memory_env.files.find(kLogName);
  auto run_log = run_env.files.find(kLogName);
  if (count > 0) {
    ZMK_FUZZ_CHECK(run_log != run_env.files.end());
    ZMK_FUZZ_CHECK(run_log->second == direct_log->second);
  } else {
    ZMK_FUZZ_CHECK(run_log == run_env.files.end());
  }
  return 0;
}
