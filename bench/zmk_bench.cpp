// Times the stages of a conversion in process, on the input that
// bench/make_input.py writes, held in a MemoryEnv: the layout file, the
// data file, each checking pass, the band-letter scan, the log writer, and
// the whole conversion.
//
// Usage: zmk_bench [benchmark flags] DIRECTORY
//    or: ZMK_BENCH_INPUT=DIRECTORY zmk_bench [benchmark flags]
// DIRECTORY holds ZMK.INI, LOG.DAT and DATABASE/DVBEN.VOE. When
// ZMK_BENCH_EXPECTED is set, the written log must have that many lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/zmk/run.h"
#include "model/contest_rules.h"
#include "model/data_file.h"
#include "model/layout.h"
#include "model/qso_table.h"
#include "platform/console.h"
#include "platform/run_error.h"
#include "scoring/check.h"
#include "scoring/checked_log.h"
#include "scoring/duplicates.h"
#include "scoring/exchange_db.h"
#include "scoring/multipliers.h"
#include "scoring/new_flags.h"
#include "testing/memory_env.h"
#include "zmklog/log_writer.h"

namespace {

constexpr const char* kDataFile = "LOG.DAT";
constexpr const char* kExchangeType = "BEN";

// The input files, by the names the program asks for.
zmk::MemoryEnv& InputEnv() {
  static zmk::MemoryEnv env;
  return env;
}

// A log as the reader leaves it, and the state the passes add to it.
struct Log {
  zmk::QsoTable table;
  zmk::ContestRules rules;
  zmk::ExchangeDatabase exchange;
  int count = 0;
  char band_letter = '\0';
  zmk::LayoutConfig layout;

  zmk::CheckSources check(zmk::Env& env) { return {env, table, rules, exchange}; }
};

// Loads the data file into a fresh log.
std::unique_ptr<Log> LoadLog(zmk::Env& env) {
  auto log = std::make_unique<Log>();
  zmk::LoadedLog loaded;
  zmk::ReserveQsoTable(env, loaded.table);
  log->count = zmk::LoadDataFile(env, kDataFile, nullptr, loaded);
  log->table = std::move(loaded.table);
  log->rules = loaded.rules;
  log->band_letter = loaded.band_letter;
  zmk::SetUpExchange(env, log->rules, log->exchange);
  zmk::LoadLayout(env, log->layout);
  return log;
}

// The log after the duplicate pass: the input of the multiplier passes.
Log& MarkedLog() {
  static std::unique_ptr<Log> log = [] {
    auto loaded = LoadLog(InputEnv());
    zmk::MarkDuplicates(loaded->check(InputEnv()), loaded->count);
    return loaded;
  }();
  return *log;
}

// The exchange pass, with the database entries it gives the flag pass.
std::vector<std::int16_t> entries;

void FindNewExchanges(const zmk::CheckSources& check, int count,
                      zmk::MultiplierLists& lists) {
  zmk::FindNewExchanges(check, count, lists, entries);
}

// The three multiplier passes over the marked log, as the run makes them.
const zmk::CheckedLog& MarkedLists() {
  static zmk::CheckedLog checked = [] {
    zmk::CheckedLog made;
    made.exchange_pass = made.square_pass = true;
    Log& log = MarkedLog();
    zmk::CheckSources check = log.check(InputEnv());
    zmk::FindNewCountries(check, log.count, made.lists);
    FindNewExchanges(check, log.count, made.lists);
    zmk::FindNewSquares(check, log.count, made.lists);
    return made;
  }();
  return checked;
}

// The log after every checking pass: the input of the log writer.
Log& CheckedInput() {
  static std::unique_ptr<Log> log = [] {
    auto loaded = LoadLog(InputEnv());
    zmk::CheckedLog checked;
    zmk::CheckLog(loaded->check(InputEnv()), loaded->count, false, checked);
    return loaded;
  }();
  return *log;
}

int CountLines(const std::string& text) {
  int lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos;
       at = text.find("\r\n", at + 2)) {
    ++lines;
  }
  return lines;
}

int CountValid(const zmk::QsoTable& table, int count) {
  int valid = 0;
  for (int i = 1; i <= count; ++i) valid += zmk::GetStatus(table, i) == 'V';
  return valid;
}

void BM_LoadLayout(benchmark::State& state) {
  zmk::Env& env = InputEnv();
  for (auto _ : state) {
    zmk::LayoutConfig layout;
    benchmark::DoNotOptimize(zmk::LoadLayout(env, layout));
    benchmark::DoNotOptimize(layout);
  }
}
BENCHMARK(BM_LoadLayout);

void BM_LoadDataFile(benchmark::State& state) {
  zmk::Env& env = InputEnv();
  std::unique_ptr<zmk::LoadedLog> log;
  int count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    log = std::make_unique<zmk::LoadedLog>();  // a fresh table, as a run starts with
    zmk::ReserveQsoTable(env, log->table);
    zmk::ExchangeDatabase exchange;
    state.ResumeTiming();
    count = zmk::LoadDataFile(env, kDataFile, nullptr, *log);
    zmk::SetUpExchange(env, log->rules, exchange);
    benchmark::DoNotOptimize(count);
  }
  state.counters["contacts"] = count;
}
BENCHMARK(BM_LoadDataFile);

void BM_MarkDuplicates(benchmark::State& state) {
  zmk::Env& env = InputEnv();
  const std::unique_ptr<Log> loaded = LoadLog(env);
  Log work;
  work.rules = loaded->rules;
  work.exchange = loaded->exchange;
  for (auto _ : state) {
    state.PauseTiming();
    work.table = loaded->table;  // undo the marks of the last iteration
    state.ResumeTiming();
    zmk::MarkDuplicates(work.check(env), loaded->count);
    benchmark::ClobberMemory();
  }
  state.counters["valid"] = CountValid(work.table, loaded->count);
}
BENCHMARK(BM_MarkDuplicates);

// The multiplier passes read the marked table and change nothing in it;
// each iteration starts from empty lists.
template <void (*Pass)(const zmk::CheckSources&, int, zmk::MultiplierLists&)>
void BM_MultiplierPass(benchmark::State& state) {
  Log& log = MarkedLog();
  zmk::CheckSources check = log.check(InputEnv());
  std::size_t listed = 0;
  for (auto _ : state) {
    zmk::MultiplierLists lists;
    Pass(check, log.count, lists);
    listed = lists.NewCountryList.size() + lists.NewExchangeList.size() +
             lists.NewSquareList.size();
    benchmark::DoNotOptimize(lists);
  }
  state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_MultiplierPass<zmk::FindNewCountries>)->Name("BM_FindNewCountries");
BENCHMARK(BM_MultiplierPass<FindNewExchanges>)->Name("BM_FindNewExchanges");
BENCHMARK(BM_MultiplierPass<zmk::FindNewSquares>)->Name("BM_FindNewSquares");

// The flag pass clears the flags of every contact before it sets any, so
// each iteration starts from the same state without help.
void BM_SetNewFlags(benchmark::State& state) {
  Log& log = MarkedLog();
  const zmk::CheckedLog& checked = MarkedLists();
  zmk::CheckSources check = log.check(InputEnv());
  for (auto _ : state) {
    zmk::SetNewFlags(check, checked, entries, log.count);
    benchmark::ClobberMemory();
  }
  int set = 0;
  for (int i = 1; i <= log.count; ++i) {
    set += __builtin_popcount(log.table.details[i].Flags & zmk::kNewFlags);
  }
  state.counters["flags"] = set;
}
BENCHMARK(BM_SetNewFlags);

// All checking passes as a run makes them, on a fresh copy of the table.
void BM_CheckLog(benchmark::State& state) {
  zmk::Env& env = InputEnv();
  const std::unique_ptr<Log> loaded = LoadLog(env);
  Log work;
  work.rules = loaded->rules;
  work.exchange = loaded->exchange;
  for (auto _ : state) {
    state.PauseTiming();
    work.table = loaded->table;
    state.ResumeTiming();
    zmk::CheckedLog checked;
    zmk::CheckLog(work.check(env), loaded->count, false, checked);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CheckLog);

// Each iteration replaces the log the last one wrote.
void BM_WriteLog(benchmark::State& state) {
  zmk::MemoryEnv out;
  const Log& log = CheckedInput();
  for (auto _ : state) {
    zmk::WriteLog(out, {log.table, log.rules, log.layout, log.band_letter}, log.count);
    benchmark::ClobberMemory();
  }
  const std::string& written = out.files["ZMK.LOG"];
  state.counters["lines"] = CountLines(written);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(written.size()));
}
BENCHMARK(BM_WriteLog);

// The whole conversion, from the layout file to the written log.
void BM_RunConversion(benchmark::State& state) {
  zmk::MemoryEnv env = InputEnv();
  const std::vector<std::string> args = {kDataFile};
  for (auto _ : state) {
    zmk::Console console;
    benchmark::DoNotOptimize(zmk::RunConversion(env, console, args));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(env.files[kDataFile].size()));
}
BENCHMARK(BM_RunConversion);

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool LoadInput(const std::string& dir) {
  zmk::MemoryEnv& env = InputEnv();
  const std::string database = "DATABASE/DV" + std::string(kExchangeType) + ".VOE";
  const std::pair<std::string, std::string> files[] = {
      {"ZMK.INI", "ZMK.INI"},
      {kDataFile, kDataFile},
      {zmk::ExchangeDatabasePath(kExchangeType), database}};
  for (const auto& [name, path] : files) {
    if (!ReadFile(dir + "/" + path, env.files[name])) {
      std::fprintf(stderr, "zmk_bench: cannot read %s/%s\n", dir.c_str(), path.c_str());
      return false;
    }
  }
  return true;
}

// Converts the input once and checks that the log has one line for each
// valid contact, and as many as ZMK_BENCH_EXPECTED says when it is set.
bool CheckConversion() {
  zmk::MemoryEnv env = InputEnv();
  zmk::Console console;
  try {
    zmk::RunConversion(env, console, {kDataFile});
  } catch (const zmk::RunError& error) {
    std::fprintf(stderr, "zmk_bench: the conversion failed with error %d\n", error.code);
    return false;
  }
  auto log = env.files.find("ZMK.LOG");
  if (log == env.files.end()) {
    std::fprintf(stderr, "zmk_bench: no ZMK.LOG written:\n%s", console.text().c_str());
    return false;
  }
  const int lines = CountLines(log->second);
  const int valid = CountValid(CheckedInput().table, CheckedInput().count);
  const char* expected = std::getenv("ZMK_BENCH_EXPECTED");
  if (lines == 0 || lines != valid ||
      (expected != nullptr && *expected != '\0' && lines != std::atoi(expected))) {
    std::fprintf(stderr,
                 "zmk_bench: ZMK.LOG has %d lines, %d valid contacts, expected %s\n",
                 lines, valid, expected != nullptr ? expected : "(not given)");
    return false;
  }
  std::fprintf(stderr, "zmk_bench: %d contacts, ZMK.LOG has %d lines\n",
               CheckedInput().count, lines);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* dir = argc > 1 ? argv[1] : std::getenv("ZMK_BENCH_INPUT");
  if (dir == nullptr || *dir == '\0' || argc > 2) {
    std::fprintf(stderr,
                 "usage: zmk_bench [benchmark flags] DIRECTORY\n"
                 "   or: ZMK_BENCH_INPUT=DIRECTORY zmk_bench [benchmark flags]\n");
    return 2;
  }
  if (!LoadInput(dir) || !CheckConversion()) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
