// Checks the JSON Lines of zmk-report --cross --json on a synthetic
// contest against the manifest.json that make_contest wrote beside its
// logs: every injected error found with its class and the log charged,
// every line with an outsider a scoring no_log, every other line confirmed
// with the partner it was made with. Prints the counts, each class's
// apart, and the first lines that are wrong.
//
// Usage: verify_cross DIR JSON
// Exits 0 when everything is found as expected, 1 when not (or a file
// cannot be read), 2 on a wrong command line.
#include <cstdio>
#include <string>

#include "contest_manifest.h"
#include "cross_verify.h"
#include "mapped_file.h"

namespace {

long long Count(std::int64_t n) { return static_cast<long long>(n); }

void Print(const zmk::VerifyResult& r) {
  std::printf("verify_cross: %lld logs, %lld contact lines; injected errors found with their class"
              " and the log charged: %lld of %lld (",
              Count(r.logs), Count(r.lines), Count(r.injected_found), Count(r.injected));
  const char* separator = "";
  for (const auto& [name, counts] : r.by_class) {
    std::printf("%s%s %lld of %lld", separator, name.c_str(), Count(counts.first),
                Count(counts.second));
    separator = ", ";
  }
  std::printf("); other lines confirmed with their partner: %lld of %lld",
              Count(r.other_confirmed), Count(r.other_lines));
  if (r.outsiders > 0) {
    std::printf("; lines with outsiders scored as no_log: %lld of %lld", Count(r.outsiders_unpaired),
                Count(r.outsiders));
  }
  std::printf("; wrong: %lld\n", Count(r.wrong));
  for (const std::string& what : r.first_wrong) std::printf("  %s\n", what.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: verify_cross DIR JSON\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  zmk::ExpectedContest expected;
  std::string error;
  zmk::MappedFile json;
  if (!zmk::ReadManifest(dir + "/manifest.json", expected, error) || !json.Open(argv[2], error)) {
    std::fprintf(stderr, "verify_cross: %s\n", error.c_str());
    return 1;
  }
  zmk::VerifyResult result = zmk::VerifyCrossJson(expected, json.bytes(), 0);
  Print(result);
  const bool ok = result.ok() && result.other_confirmed == result.other_lines &&
                  result.outsiders_unpaired == result.outsiders;
  if (!ok) std::fputs("verify_cross: the cross-check MISSED what the manifest names\n", stderr);
  return ok ? 0 : 1;
}
