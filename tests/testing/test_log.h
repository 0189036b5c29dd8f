// Test helper: a log read from data-file text in memory, with the contest
// rules of its definition section, for the checking passes' tests.
#ifndef ZMK_TESTING_TEST_LOG_H_
#define ZMK_TESTING_TEST_LOG_H_

#include <string>
#include <vector>

#include "model/data_file.h"
#include "platform/text_reader.h"
#include "scoring/duplicates.h"
#include "testing/contact_line.h"
#include "testing/memory_env.h"

namespace zmk {

struct TestLog {
  MemoryEnv memory_env;
  QsoTable table;
  ContestRules rules;
  ExchangeDatabase exchange;
  int count = 0;
  char band_letter = '\0';

  // `definitions` and `contacts` are lines without their line ends.
  TestLog(const std::vector<std::string>& definitions,
          const std::vector<std::string>& contacts) {
    ReserveQsoTable(memory_env, table);
    std::string bytes = "[Dravik Data]\r\n";
    for (const std::string& line : definitions) bytes += line + "\r\n";
    bytes += "[QSORecords]\r\n";
    for (const std::string& line : contacts) bytes += line + "\r\n";
    MemorySource source(bytes);
    TextReader reader(source);
    LoadedLog loaded;
    loaded.table = std::move(table);
    count = ReadDataFile(reader, nullptr, loaded);
    table = std::move(loaded.table);
    rules = loaded.rules;
    band_letter = loaded.band_letter;
  }

  CheckSources sources() { return {memory_env, table, rules, exchange}; }

  std::string Statuses() const {
    std::string letters;
    for (int i = 1; i <= count; ++i) letters += GetStatus(table, i);
    return letters;
  }
};

}  // namespace zmk

#endif  // ZMK_TESTING_TEST_LOG_H_
