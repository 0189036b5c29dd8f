#include "scoring/check.h"

#include <gtest/gtest.h>

#include <string>

#include "scoring/new_flags.h"
#include "testing/contact_line.h"
#include "testing/fault_env.h"
#include "testing/memory_env.h"

namespace zmk {
namespace {

const std::string kFile = "[Dravik Data]\r\nWWLUSED=1\r\nMAXQSOPOINTS=300\r\n[QSORecords]\r\n" +
                          Contact("Q1A", "JO62QM") + "\r\n" + Contact("Q2A", "JO62QM") +
                          "\r\n" + Contact("Q1A", "JO62QM") + "\r\n";

const std::string kLogName = "LOG.DAT";
const std::string kEmptyName = "EMPTY.DAT";

// What LoadAndCheck leaves of a log: each contact's status and whether it
// brings a new square.
std::string Marks(const CheckedDataFile& file) {
  std::string marks;
  for (int i = 1; i <= file.log.count; ++i) {
    marks += GetStatus(file.log.table, i);
    marks += IsNewSquare(file.log.table.details[i]) ? 'N' : '.';
  }
  return marks;
}

// By its name or from its bytes, plain or explained, the same log checked
// the same; without contacts, no pass runs; the reservation that zmk
// asks for is the only one that can end the run at ReserveQsoTable.
TEST(LoadAndCheck, ByNameOrBytesAndTheReservation) {
  MemoryEnv env;
  env.files[kLogName] = kFile;
  env.files[kEmptyName] = "[Dravik Data]\r\nWWLUSED=1\r\n[QSORecords]\r\n";
  for (Reading reading : {Reading::kPlain, Reading::kExplained}) {
    std::unique_ptr<CheckedDataFile> named = LoadAndCheck(env, {&kLogName, nullptr}, {nullptr, reading, true});
    MemorySource bytes(kFile);
    std::unique_ptr<CheckedDataFile> read = LoadAndCheck(env, {nullptr, &bytes}, {nullptr, reading, false});
    EXPECT_EQ(Marks(*named), "VNV.D.");
    EXPECT_EQ(Marks(*read), Marks(*named));
    EXPECT_TRUE(read->checked.square_pass);
  }
  std::unique_ptr<CheckedDataFile> empty = LoadAndCheck(env, {&kEmptyName, nullptr}, {});
  EXPECT_EQ(empty->log.count, 0);
  EXPECT_FALSE(empty->checked.square_pass);

  for (bool reserve : {true, false}) {
    FaultEnv short_of_memory(env, {FaultOperation::kMemory, 1, kReserveQsoTableLocation, 0});
    bool ended = false;
    try {
      LoadAndCheck(short_of_memory, {&kLogName, nullptr}, {nullptr, Reading::kPlain, reserve});
    } catch (const RunError& error) {
      ended = true;
      EXPECT_EQ(error.code, kErrOutOfMemory);
      EXPECT_EQ(error.location, kReserveQsoTableLocation);
    }
    EXPECT_EQ(ended, reserve);
  }
}

}  // namespace
}  // namespace zmk
