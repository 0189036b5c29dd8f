// make_contest: the files it writes are the synthetic contest's own bytes,
// with outsiders or without, nothing else is in the directory but
// manifest.json, which names the same errors and partners; an error count
// not given is 1 % of the contacts; a wrong command line is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "testing/synthetic_contest.h"
#include "zmk_runner.h"

namespace zmk_test {
namespace {

using nlohmann::json;

// The program runs inside `dir`, so a relative --out such as "out" lands in the temporary
// directory, where the tests read it back.
RunResult MakeContest(const TempDir& dir, const std::vector<std::string>& args) {
  return RunBinary(MAKE_CONTEST_BINARY, dir.path(), args);
}

// Subdirectories are not counted, only regular files directly in `path`.
std::size_t FilesIn(const std::string& path) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(path)) count += entry.is_regular_file();
  return count;
}

// The manifest's entry of `error`.
void ExpectInjected(const json& entry, const zmk::InjectedError& error,
                    const zmk::SyntheticContest& contest) {
  // An error names its two logs by their index in contest.logs, while the manifest names them by
  // file.
  const std::string file = contest.logs[error.line.log].station.file;
  const std::string partner_file = contest.logs[error.partner.log].station.file;
  const bool dropped = error.kind == zmk::ErrorKind::kDropped;
  EXPECT_EQ(entry["kind"], zmk::ErrorKindName(error.kind));
  // A dropped contact is the one kind whose class differs from its name: the manifest expects
  // "nil" for it.
  EXPECT_EQ(entry["class"], dropped ? "nil" : zmk::ErrorKindName(error.kind));
  EXPECT_EQ(entry["file"], file);
  EXPECT_EQ(entry["line"], error.line.line);
  EXPECT_EQ(entry["partner_file"], partner_file);
  // A dropped contact has no line at the partner's end to point to, so the manifest holds null
  // there; json() is null.
  EXPECT_EQ(entry["partner_line"], dropped ? json() : json(error.partner.line));
  // The error is charged to the log that holds it, a time error to both logs. JSON arrays compare
  // in order, so the erring log must come first and its partner second.
  std::vector<std::string> charged = {file};
  if (error.kind == zmk::ErrorKind::kTime) charged.push_back(partner_file);
  EXPECT_EQ(entry["charged"], json(charged));
  EXPECT_EQ(entry["logged"], error.logged);
  EXPECT_EQ(entry["correct"], error.correct);
}

// A contest of 12 logs, with `outsiders` per cent of their lines with
// outsiders, written as the synthetic contest makes it.
void ExpectTheContestWritten(int outsiders) {
  TempDir dir;
  std::vector<std::string> args = {"--logs", "12", "--contacts", "5", "--seed", "3", "--band",
                                   "1.3 GHz", "--out", "out", "--dropped", "2", "--time", "1",
                                   "--call", "1", "--locator", "1", "--serial", "1"};
  // At 0 the option is left out altogether, so that run also covers the program's default.
  if (outsiders != 0) args.insert(args.end(), {"--outsiders", std::to_string(outsiders)});
  RunResult run = MakeContest(dir, args);
  // A failed ASSERT leaves only this helper, before the manifest is parsed; the calling loop still
  // goes on to its next value.
  ASSERT_EQ(run.status, 0) << run.err;
  // These options must repeat the command line above value for value, because the files are
  // compared byte for byte below. The 2 in `errors` is the dropped count.
  zmk::SyntheticOptions options;
  options.logs = 12;
  options.contacts = 5;
  options.seed = 3;
  options.band = "1.3 GHz";
  options.errors = {2, 1, 1, 1, 1};
  options.outsiders = outsiders;
  const zmk::SyntheticContest contest = zmk::MakeSyntheticContest(options);
  const json manifest = json::parse(dir.Read("out/manifest.json"));
  EXPECT_EQ(manifest["band"], "1.3 GHz");
  EXPECT_EQ(manifest.contains("outsiders"), outsiders != 0);
  EXPECT_EQ(manifest["first_record_line"], zmk::ContestPlan::FirstRecordLine());
  // One file for each log, and manifest.json.
  EXPECT_EQ(FilesIn(dir.path() + "/out"), contest.logs.size() + 1);
  // The sizes must agree before the loop: indexing a const json array past its end is undefined.
  ASSERT_EQ(manifest["files"].size(), contest.logs.size());
  // The files are listed in the order of contest.logs; the log numbers in the partner lists count
  // on that order.
  for (std::size_t k = 0; k < contest.logs.size(); ++k) {
    const zmk::SyntheticLog& log = contest.logs[k];
    const json& entry = manifest["files"][k];
    EXPECT_EQ(entry["name"], log.station.file);
    // From the underscore on, the name carries the band without its space: "1.3 GHz" gives
    // "_1.3GHz.edi".
    EXPECT_EQ(log.station.file.substr(log.station.file.find('_')), "_1.3GHz.edi");
    EXPECT_EQ(entry["call"], log.station.call);
    EXPECT_EQ(entry["locator"], log.station.locator);
    EXPECT_EQ(dir.Read("out/" + log.station.file), log.bytes) << log.station.file;
    json partners = json::array();
    for (const zmk::LinePlace& partner : log.partners) {
      // A negative log number marks a record without a partner, written as null; otherwise the two
      // numbers become an array, [log, line].
      partners.push_back(partner.log < 0 ? json() : json({partner.log, partner.line}));
    }
    EXPECT_EQ(entry["records"], log.partners.size());
    EXPECT_EQ(entry["partners"], partners) << log.station.file;
  }
  ASSERT_EQ(manifest["injected"].size(), contest.injected.size());
  for (std::size_t k = 0; k < contest.injected.size(); ++k) {
    ExpectInjected(manifest["injected"][k], contest.injected[k], contest);
  }
}

TEST(MakeContest, WritesTheContestAndItsManifest) {
  for (int outsiders : {0, 30}) {
    SCOPED_TRACE(outsiders);
    ExpectTheContestWritten(outsiders);
  }
}

TEST(MakeContest, ErrorsDefaultToOnePercentAndWrongCommandsAreRefused) {
  TempDir dir;
  // 40 stations with 10 partners each: 200 contacts.
  RunResult run = MakeContest(dir, {"--logs", "40", "--contacts", "10", "--out", "out"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json manifest = json::parse(dir.Read("out/manifest.json"));
  // One per cent of 200 contacts is 2, applied to each of the five kinds separately, hence the 10
  // injected errors below.
  EXPECT_EQ(manifest["counts"], json::parse(R"({"dropped": 2, "time": 2, "call": 2,
                                                "locator": 2, "serial": 2})"));
  EXPECT_EQ(manifest["injected"].size(), 10u);
  // In turn: no arguments, --out missing, a count that is not a number, an unknown option, and an
  // option without its value. Each ends with status 2 and the usage text.
  const std::vector<std::vector<std::string>> usage_errors = {
      {},
      {"--logs", "40", "--contacts", "10"},
      {"--logs", "forty", "--contacts", "10", "--out", "x"},
      {"--logs", "40", "--contacts", "10", "--out", "x", "--colour", "2"},
      {"--logs", "40", "--contacts", "10", "--out"},
  };
  for (const auto& args : usage_errors) {
    RunResult refused = MakeContest(dir, args);
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_NE(refused.err.find("usage: make_contest"), std::string::npos) << refused.err;
  }
  // Four stations with 2 partners each make 4 * 2 / 2 = 4 contacts, fewer than the 5 serial
  // errors. The command line is well formed but cannot be met, so the status is 1, not 2, and the
  // output directory is not made.
  RunResult too_many = MakeContest(dir, {"--logs", "4", "--contacts", "2", "--out", "y",
                                         "--serial", "5"});
  EXPECT_EQ(too_many.status, 1);
  EXPECT_EQ(too_many.err, "make_contest: more errors than contacts\n");
  EXPECT_FALSE(dir.Exists("y"));
  // 91 is the first whole number above the accepted range.
  RunResult outsiders = MakeContest(dir, {"--logs", "4", "--contacts", "2", "--out", "y",
                                          "--outsiders", "91"});
  EXPECT_EQ(outsiders.status, 1);
  EXPECT_EQ(outsiders.err, "make_contest: outsiders are 0 to 90 per cent of the lines\n");
}

}  // namespace
}  // namespace zmk_test
