// What a loaded and checked log holds in memory, as a tool that keeps many
// logs at once holds them: the data file read explained, into a table that
// grows with its contacts, then checked. Measured on the heap (mallinfo2)
// over many logs of the input and of a cut of it with half its contacts,
// so that the bytes of a contact and the fixed part of a log come apart.
//
// Usage: log_memory DIRECTORY    (DIRECTORY holds LOG.DAT and
// DATABASE/DVBEN.VOE, as bench/make_input.py writes them)
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/data_file.h"
#include "scoring/check.h"
#include "scoring/checked_log.h"
#include "scoring/exchange_db.h"
#include "testing/memory_env.h"

namespace {

struct HeldLog {
  zmk::LoadedLog loaded;
  zmk::ExchangeDatabase exchange;
  zmk::CheckedLog checked;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The data file with its first `contacts` contact lines only.
std::string Cut(const std::string& data, int contacts) {
  std::size_t at = data.find("[QSORecords]");
  at = data.find('\n', at) + 1;
  for (int k = 0; k < contacts && at != std::string::npos; ++k) {
    at = data.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return data.substr(0, at);
}

// The heap bytes of one log of `data`, and its contacts, over `logs` logs.
double BytesOfALog(zmk::MemoryEnv& env, const std::string& data, int logs, int& contacts) {
  env.files["LOG.DAT"] = data;
  std::vector<std::unique_ptr<HeldLog>> held;
  held.reserve(static_cast<std::size_t>(logs));
  std::size_t before = mallinfo2().uordblks;
  for (int k = 0; k < logs; ++k) {
    auto log = std::make_unique<HeldLog>();
    zmk::LoadDataFile(env, "LOG.DAT", nullptr, log->loaded, zmk::Reading::kExplained);
    zmk::SetUpExchange(env, log->loaded.rules, log->exchange);
    zmk::CheckLog({env, log->loaded.table, log->loaded.rules, log->exchange},
                  log->loaded.count, false, log->checked);
    contacts = log->loaded.count;
    held.push_back(std::move(log));
  }
  return static_cast<double>(mallinfo2().uordblks - before) / logs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: log_memory DIRECTORY\n");
    return 2;
  }
  std::string dir = argv[1];
  zmk::MemoryEnv env;
  std::string data = ReadFile(dir + "/LOG.DAT");
  env.files["\\DATABASE\\DVBEN.VOE"] = ReadFile(dir + "/DATABASE/DVBEN.VOE");
  constexpr int kLogs = 200;
  int whole_contacts = 0;
  int half_contacts = 0;
  double whole = BytesOfALog(env, data, kLogs, whole_contacts);
  double half = BytesOfALog(env, Cut(data, whole_contacts / 2), kLogs, half_contacts);
  double per_contact = (whole - half) / (whole_contacts - half_contacts);
  double fixed = whole - per_contact * whole_contacts;
  constexpr double kManyLogs = 10000;
  constexpr double kContacts = 2000;
  double many = kManyLogs * (fixed + per_contact * kContacts);
  std::printf(
      "a checked log of %d contacts: %.0f bytes, %.1f a contact and a fixed part of %.0f;"
      " 10 000 logs of 2000 contacts: %.0f MB\n",
      whole_contacts, whole, per_contact, fixed, many / 1e6);
  return 0;
}
