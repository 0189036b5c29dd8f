// The synthetic contest: the same bytes from the same options, every file
// a REG1TEST file whose header says what its records hold, every line
// paired one to one with the line of the station it names, the errors put
// in exactly where, and as, the contest says, and the outsiders where they
// leave no doubt. The distances are checked against zmk-report's own.
#include "testing/synthetic_contest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "iaru/distance.h"
#include "testing/reg1test_reader.h"

namespace zmk {

void PrintTo(const LinePlace& place, std::ostream* out) {
  *out << "log " << place.log << " line " << place.line;
}

namespace {

InjectedCounts EachKind(int count) {
  return {count, count, count, count, count};
}

SyntheticOptions Options(int logs, int contacts, InjectedCounts errors = {},
                         std::uint64_t seed = 7) {
  SyntheticOptions options;
  options.logs = logs;
  options.contacts = contacts;
  options.seed = seed;
  options.errors = errors;
  return options;
}

// Minutes from the start of the contest, Saturday 1400 UTC, of a record.
int MinuteOf(const std::vector<std::string>& record) {
  int clock = std::atoi(record[1].substr(0, 2).c_str()) * 60 + std::atoi(record[1].c_str() + 2);
  return (record[0] == "160508" ? 24 * 60 : 0) + clock - 14 * 60;
}

// A contest and its files as the REG1TEST reader gives them back.
struct ReadContest {
  SyntheticContest contest;
  std::vector<Reg1Test> files;

  explicit ReadContest(const SyntheticOptions& options)
      : contest(MakeSyntheticContest(options)) {
    for (const SyntheticLog& log : contest.logs) {
      Reg1Test file;
      std::string error;
      EXPECT_TRUE(ReadReg1Test(log.bytes, file, error)) << log.station.file << ": " << error;
      files.push_back(std::move(file));
    }
  }
  // Checked: a line that is not there fails the test, not the program.
  const std::vector<std::string>& Record(LinePlace place) const {
    return files.at(place.log).records.at(place.line - ContestPlan::FirstRecordLine());
  }
  LinePlace PartnerOf(LinePlace place) const {
    return contest.logs.at(place.log).partners.at(place.line - ContestPlan::FirstRecordLine());
  }
  const SyntheticStation& Station(LinePlace place) const {
    return contest.logs.at(place.log).station;
  }
};

// FNV-1a over every file's bytes.
std::uint64_t Digest(const SyntheticContest& contest) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const SyntheticLog& log : contest.logs) {
    for (char c : log.bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  }
  return hash;
}

TEST(SyntheticContestTest, TheSameOptionsGiveTheSameBytes) {
  const SyntheticOptions options = Options(30, 12, EachKind(3));
  const SyntheticContest first = MakeSyntheticContest(options);
  const SyntheticContest again = MakeSyntheticContest(options);
  ASSERT_EQ(again.logs.size(), first.logs.size());
  for (std::size_t k = 0; k < first.logs.size(); ++k) {
    EXPECT_EQ(again.logs[k].station.file, first.logs[k].station.file);
    EXPECT_EQ(again.logs[k].bytes, first.logs[k].bytes);
    EXPECT_EQ(again.logs[k].partners, first.logs[k].partners);
  }
  ASSERT_EQ(again.injected.size(), first.injected.size());
  for (std::size_t k = 0; k < first.injected.size(); ++k) {
    EXPECT_EQ(again.injected[k].line, first.injected[k].line);
    EXPECT_EQ(again.injected[k].logged, first.injected[k].logged);
  }
  SyntheticOptions other = options;
  other.seed = 8;
  EXPECT_NE(Digest(MakeSyntheticContest(other)), Digest(first));
  // The bytes themselves, so that a change to them is made on purpose: the
  // benchmark's figures compare contests made by different builds.
  EXPECT_EQ(Digest(first), 0x58363C0867475E16ULL);
}

const std::vector<std::string> kHeaderKeys = {
    "TName", "TDate", "PCall", "PWWLo", "PExch", "PSect", "PBand", "PClub", "RName",
    "RCall", "RAdr1", "RAdr2", "RPoCo", "RCity", "RCoun", "RPhon", "RHBBS", "MOpe1",
    "MOpe2", "STXEq", "SPowe", "SRXEq", "SAnte", "SAntH", "CQSOs", "CQSOP", "CWWLs",
    "CWWLB", "CExcs", "CExcB", "CDXCs", "CDXCB", "CToSc", "CODXC"};

// The header keys of `file`, in order.
std::vector<std::string> Keys(const Reg1Test& file) {
  std::vector<std::string> keys;
  for (const auto& entry : file.header) keys.push_back(entry.first);
  return keys;
}

// The records' fields that do not depend on the partner, and what the
// header claims of them.
void ExpectRecordsAndTotals(const SyntheticStation& station, const Reg1Test& file) {
  long long points = 0;
  int best = -1;
  std::string best_line;
  std::set<std::string> squares;
  int last_sent = 0;
  for (const std::vector<std::string>& record : file.records) {
    EXPECT_TRUE(record[0] == "160507" || record[0] == "160508") << record[0];
    EXPECT_GE(MinuteOf(record), 0);
    EXPECT_LT(MinuteOf(record), 24 * 60);
    EXPECT_EQ(record[3] + record[4] + record[6], "15959");
    EXPECT_GE(record[5].size(), 3u);
    EXPECT_GT(std::atoi(record[5].c_str()), last_sent);
    last_sent = std::atoi(record[5].c_str());
    const int km = LocatorDistance(station.locator, record[9]);
    EXPECT_EQ(record[10], std::to_string(km)) << station.locator << " " << record[9];
    EXPECT_EQ(record[12], squares.insert(record[9].substr(0, 4)).second ? "N" : "");
    EXPECT_EQ(record[8] + record[11] + record[13] + record[14], "");
    points += km;
    if (km > best) {
      best = km;
      best_line = record[2] + ";" + record[9] + ";" + record[10];
    }
  }
  EXPECT_EQ(file.Value("CQSOs"), std::to_string(file.records.size()) + ";1");
  EXPECT_EQ(file.Value("CQSOP"), std::to_string(points));
  EXPECT_EQ(file.Value("CToSc"), std::to_string(points));
  EXPECT_EQ(file.Value("CWWLs"), std::to_string(squares.size()) + ";0;1");
  EXPECT_EQ(file.Value("CODXC"), best_line);
}

TEST(SyntheticContestTest, EveryFileReadsBackWithTheHeaderOfItsRecords) {
  const ReadContest read(Options(60, 20, EachKind(4)));
  const std::regex call_form("([A-Z]{1,2}|[A-Z][0-9]|[0-9][A-Z])[0-9][A-Z]{2,3}(/P)?");
  std::set<std::string> base_calls;
  int portable = 0;
  int multi = 0;
  for (std::size_t k = 0; k < read.files.size(); ++k) {
    const SyntheticStation& station = read.contest.logs[k].station;
    const Reg1Test& file = read.files[k];
    SCOPED_TRACE(station.file);
    EXPECT_EQ(Keys(file), kHeaderKeys);
    EXPECT_TRUE(file.remarks.empty());
    EXPECT_EQ(file.header.size() + 4, static_cast<std::size_t>(ContestPlan::FirstRecordLine()));
    EXPECT_EQ(file.Value("TName") + " " + file.Value("TDate") + " " + file.Value("PBand"),
              "Synthetic contest 20160507;20160508 432 MHz");
    EXPECT_EQ(file.Value("PCall"), station.call);
    EXPECT_EQ(file.Value("PWWLo"), station.locator);
    EXPECT_EQ(file.Value("PSect"), station.multi ? "MULTI" : "SINGLE");
    std::string name = station.call;
    std::replace(name.begin(), name.end(), '/', '-');
    EXPECT_EQ(station.file, name + "_432.edi");
    EXPECT_TRUE(std::regex_match(station.call, call_form)) << station.call;
    EXPECT_TRUE(base_calls.insert(station.call.substr(0, station.call.find('/'))).second);
    portable += station.call.find('/') != std::string::npos;
    multi += station.multi;
    // Europe: 10 W to 40 E, 35 to 70 N.
    const std::string& at = station.locator;
    const int degrees_east = (at[0] - 'A') * 20 + (at[2] - '0') * 2 - 180;
    const int degrees_north = (at[1] - 'A') * 10 + (at[3] - '0') - 90;
    EXPECT_TRUE(degrees_east >= -10 && degrees_east < 40 && degrees_north >= 35 &&
                degrees_north < 70 && IsLocatorInAnyCase(at) && at.size() == 6)
        << at;
    ExpectRecordsAndTotals(station, file);
  }
  EXPECT_GT(portable, 0);
  EXPECT_GT(multi, 0);
}

// The places of the lines an error was put on, or whose partner it was.
std::set<std::pair<int, int>> TouchedLines(const SyntheticContest& contest) {
  std::set<std::pair<int, int>> touched;
  for (const InjectedError& error : contest.injected) {
    touched.insert({error.line.log, error.line.line});
    touched.insert({error.partner.log, error.partner.line});
  }
  return touched;
}

// The lines log `log` left out.
int DroppedFrom(const SyntheticContest& contest, int log) {
  return static_cast<int>(std::count_if(
      contest.injected.begin(), contest.injected.end(), [log](const InjectedError& error) {
        return error.kind == ErrorKind::kDropped && error.partner.log == log;
      }));
}

// Each line's partner names it back, names this station and gives its
// serial, locator and time within 2 minutes, but where an error was put.
void ExpectPartners(const ReadContest& read, int log) {
  const std::set<std::pair<int, int>> touched = TouchedLines(read.contest);
  const std::vector<LinePlace>& partners = read.contest.logs[log].partners;
  std::set<int> partner_logs;
  int last_minute = 0;
  for (std::size_t k = 0; k < partners.size(); ++k) {
    const LinePlace place{log, ContestPlan::FirstRecordLine() + static_cast<int>(k)};
    const LinePlace partner = partners[k];
    if (touched.count({place.log, place.line}) != 0) continue;
    ASSERT_GE(partner.log, 0) << "line " << place.line;
    EXPECT_EQ(read.PartnerOf(partner), place);
    EXPECT_TRUE(partner_logs.insert(partner.log).second) << "worked twice";
    EXPECT_NE(partner.log, log);
    const std::vector<std::string>& mine = read.Record(place);
    const std::vector<std::string>& theirs = read.Record(partner);
    EXPECT_EQ(mine[2], read.Station(partner).call);
    EXPECT_EQ(mine[9], read.Station(partner).locator);
    EXPECT_EQ(mine[7], theirs[5]);
    EXPECT_LE(std::abs(MinuteOf(mine) - MinuteOf(theirs)), 2);
    EXPECT_GE(MinuteOf(mine), last_minute);
    last_minute = MinuteOf(mine);
  }
}

TEST(SyntheticContestTest, EveryLineHasThePartnerItNames) {
  struct Shape {
    int logs;
    int contacts;
    int partners;  // of each station
    InjectedCounts errors;
  };
  const Shape shapes[] = {
      {0, 3, 0, {}},            // no station
      {1, 3, 0, {}},            // alone: a log without records
      {2, 1, 1, {}},            // a single contact
      {5, 10, 4, EachKind(1)},  // more partners asked for than there are stations
      {7, 3, 3, EachKind(1)},   // both odd: one station works only two
      {8, 3, 3, EachKind(1)},
      {60, 25, 25, EachKind(8)},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.logs) + " logs, " + std::to_string(shape.contacts));
    const ReadContest read(Options(shape.logs, shape.contacts, shape.errors));
    ASSERT_EQ(read.files.size(), static_cast<std::size_t>(shape.logs));
    std::vector<int> worked;
    for (int log = 0; log < shape.logs; ++log) {
      worked.push_back(static_cast<int>(read.files[log].records.size()) +
                       DroppedFrom(read.contest, log));
      ExpectPartners(read, log);
    }
    const auto fewer = std::count(worked.begin(), worked.end(), shape.partners - 1);
    EXPECT_EQ(std::count(worked.begin(), worked.end(), shape.partners) + fewer, shape.logs);
    EXPECT_EQ(fewer, shape.logs % 2 == 1 && shape.partners % 2 == 1 ? 1 : 0);
  }
}

// The places where `a` and `b`, of the same length, differ.
std::vector<std::size_t> Differences(const std::string& a, const std::string& b) {
  std::vector<std::size_t> places;
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
    if (a[k] != b[k]) places.push_back(k);
  }
  return places;
}

// `logged` is `correct` with one character changed into one of its kind.
void ExpectOneCharacterChanged(const std::string& logged, const std::string& correct) {
  ASSERT_EQ(logged.size(), correct.size()) << logged << " " << correct;
  const std::vector<std::size_t> places = Differences(logged, correct);
  ASSERT_EQ(places.size(), 1u) << logged << " " << correct;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  EXPECT_EQ(digit(logged[places[0]]), digit(correct[places[0]])) << logged << " " << correct;
}

// A dropped line: the kept line has no partner, and the log that left it
// out has no line of this station and a gap in its serials for it.
void ExpectDropped(const ReadContest& read, const InjectedError& error) {
  EXPECT_EQ(read.PartnerOf(error.line).log, -1);
  EXPECT_EQ(error.partner.line, 0);
  const std::string& call = read.Station(error.line).call;
  const std::string& missing = read.Record(error.line)[7];
  for (const std::vector<std::string>& record : read.files[error.partner.log].records) {
    EXPECT_NE(record[2], call);
    EXPECT_NE(record[5], missing);
  }
}

// A contact with an error on one side: the pair is still one, the other
// side is right, and this side differs from it in the kind's field only.
void ExpectWrongField(const ReadContest& read, const InjectedError& error) {
  EXPECT_EQ(read.PartnerOf(error.line), error.partner);
  EXPECT_EQ(read.PartnerOf(error.partner), error.line);
  const std::vector<std::string>& mine = read.Record(error.line);
  const std::vector<std::string>& theirs = read.Record(error.partner);
  const SyntheticStation& own = read.Station(error.line);
  const SyntheticStation& other = read.Station(error.partner);
  EXPECT_EQ(theirs[2] + " " + theirs[9] + " " + theirs[7], own.call + " " + own.locator + " " +
                                                                mine[5]);
  const int apart = std::abs(MinuteOf(mine) - MinuteOf(theirs));
  EXPECT_EQ(mine[2] == other.call, error.kind != ErrorKind::kCall);
  EXPECT_EQ(mine[9] == other.locator, error.kind != ErrorKind::kLocator);
  EXPECT_EQ(mine[7] == theirs[5], error.kind != ErrorKind::kSerial);
  EXPECT_EQ(apart <= 2, error.kind != ErrorKind::kTime);
  const std::map<ErrorKind, std::pair<std::string, std::string>> fields = {
      {ErrorKind::kTime, {mine[0] + ";" + mine[1], ""}},
      {ErrorKind::kCall, {mine[2], other.call}},
      {ErrorKind::kLocator, {mine[9], other.locator}},
      {ErrorKind::kSerial, {mine[7], theirs[5]}}};
  EXPECT_EQ(error.logged, fields.at(error.kind).first);
  if (error.kind != ErrorKind::kTime) {
    EXPECT_EQ(error.correct, fields.at(error.kind).second);
    return;
  }
  const int shift = std::abs(MinuteOf(mine) - MinuteOf({error.correct.substr(0, 6),
                                                        error.correct.substr(7)}));
  EXPECT_TRUE(shift >= 20 && shift <= 80) << error.logged << " for " << error.correct;
  EXPECT_TRUE(apart >= 18 && apart <= 82) << apart;
}

TEST(SyntheticContestTest, EachErrorIsWhereAndWhatItsKindSays) {
  for (std::uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ReadContest read(Options(40, 20, EachKind(6), seed));
    std::set<std::string> base_calls;
    for (const SyntheticLog& log : read.contest.logs) {
      base_calls.insert(log.station.call.substr(0, log.station.call.find('/')));
    }
    std::map<ErrorKind, int> kinds;
    std::set<std::pair<int, int>> lines;
    for (const InjectedError& error : read.contest.injected) {
      SCOPED_TRACE(std::string(ErrorKindName(error.kind)) + " on " +
                   read.Station(error.line).file + " line " + std::to_string(error.line.line));
      ++kinds[error.kind];
      EXPECT_TRUE(lines.insert({error.line.log, error.line.line}).second) << "a line twice";
      if (error.kind == ErrorKind::kDropped) {
        ExpectDropped(read, error);
        continue;
      }
      EXPECT_TRUE(lines.insert({error.partner.log, error.partner.line}).second);
      ExpectWrongField(read, error);
      if (error.kind == ErrorKind::kCall || error.kind == ErrorKind::kLocator) {
        ExpectOneCharacterChanged(error.logged, error.correct);
      }
      if (error.kind == ErrorKind::kCall) {
        EXPECT_EQ(base_calls.count(error.logged.substr(0, error.logged.find('/'))), 0u);
      }
      if (error.kind == ErrorKind::kLocator) {
        EXPECT_TRUE(IsLocatorInAnyCase(error.logged));
      }
    }
    for (ErrorKind kind : {ErrorKind::kDropped, ErrorKind::kTime, ErrorKind::kCall,
                           ErrorKind::kLocator, ErrorKind::kSerial}) {
      EXPECT_EQ(kinds[kind], 6) << ErrorKindName(kind);
    }
  }
}

std::string BaseCall(const std::string& call) { return call.substr(0, call.find('/')); }

// Whether `a` and `b` are one edit apart: a character substituted,
// inserted or deleted, or two neighbours swapped.
bool OneEdit(const std::string& a, const std::string& b) {
  if (a.size() == b.size()) {
    const std::vector<std::size_t> d = Differences(a, b);
    return d.size() == 1 ||
           (d.size() == 2 && d[1] == d[0] + 1 && a[d[0]] == b[d[1]] && a[d[1]] == b[d[0]]);
  }
  const std::string& longer = a.size() > b.size() ? a : b;
  const std::string& shorter = a.size() > b.size() ? b : a;
  if (longer.size() != shorter.size() + 1) return false;
  for (std::size_t k = 0; k < longer.size(); ++k) {
    if (longer.substr(0, k) + longer.substr(k + 1) == shorter) return true;
  }
  return false;
}

// A tenth of each log's lines with outsiders: no partner and no error, a
// call of no station, some one edit from a station's; never in a log whose
// contact with such a station lost a line or has its time or call wrong.
// The rest of the contest keeps its errors.
TEST(SyntheticContestTest, OutsidersAreATenthAndLeaveNoDoubt) {
  SyntheticOptions options = Options(60, 40, EachKind(12));
  options.outsiders = 10;
  const ReadContest read(options);
  std::set<std::string> stations;
  for (const SyntheticLog& log : read.contest.logs) stations.insert(BaseCall(log.station.call));
  std::set<std::pair<int, int>> unsure;  // logs whose contact an error may leave unpaired
  for (const InjectedError& error : read.contest.injected) {
    if (error.kind == ErrorKind::kDropped || error.kind == ErrorKind::kTime ||
        error.kind == ErrorKind::kCall) {
      unsure.insert(std::minmax(error.line.log, error.partner.log));
    }
  }
  const std::set<std::pair<int, int>> touched = TouchedLines(read.contest);
  std::map<std::string, int> worked;  // outsiders, by the logs that work them
  int near = 0;
  for (int log = 0; log < options.logs; ++log) {
    const std::vector<LinePlace>& partners = read.contest.logs[log].partners;
    int outsiders = 0;
    for (std::size_t k = 0; k < partners.size(); ++k) {
      const LinePlace place{log, ContestPlan::FirstRecordLine() + static_cast<int>(k)};
      if (partners[k].log >= 0 || touched.count({place.log, place.line}) != 0) continue;
      ++outsiders;
      const std::string call = BaseCall(read.Record(place)[2]);
      EXPECT_EQ(stations.count(call), 0u) << call;
      ++worked[call];
      for (int other = 0; other < options.logs; ++other) {
        if (!OneEdit(call, BaseCall(read.contest.logs[other].station.call))) continue;
        ++near;
        EXPECT_EQ(unsure.count(std::minmax(log, other)), 0u) << call << " in log " << log;
      }
    }
    EXPECT_EQ(outsiders, 4) << "log " << log;  // 36 partners and 4 outsiders
  }
  EXPECT_GT(near, 0);
  EXPECT_GT(worked.size(), 30u);
  EXPECT_GT(std::count_if(worked.begin(), worked.end(), [](const auto& w) { return w.second > 1; }),
            0);
  EXPECT_EQ(read.contest.injected.size(), 60u);
}

TEST(SyntheticContestTest, RefusesNegativeCountsAndMoreErrorsThanContacts) {
  const auto errors = [](const SyntheticOptions& options) {
    return ContestPlan(options).injected().size();
  };
  EXPECT_THROW(errors(Options(-1, 3)), std::invalid_argument);
  EXPECT_THROW(errors(Options(5, -1)), std::invalid_argument);
  EXPECT_THROW(errors(Options(5, 2, {0, -1, 0, 0, 0})), std::invalid_argument);
  // 5 stations with 2 partners each make 5 contacts.
  EXPECT_THROW(errors(Options(5, 2, {2, 1, 1, 1, 1})), std::invalid_argument);
  EXPECT_EQ(errors(Options(5, 2, EachKind(1))), 5u);
  for (int outsiders : {-1, 91}) {
    SyntheticOptions options = Options(5, 2);
    options.outsiders = outsiders;
    EXPECT_THROW(errors(options), std::invalid_argument) << outsiders;
  }
}

}  // namespace
}  // namespace zmk
