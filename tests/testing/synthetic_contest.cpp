// The synthetic contest: the stations and the ring that says who works
// whom, the time of every contact and so every log's order and serial
// numbers, the errors and the lines they land on, and the writing of one
// log as a REG1TEST file.
//
// Contacts are numbered: for a station at place p of the ring and a
// distance d of 1..partners/2, contact p * (partners/2) + d - 1 joins p
// (side 0) and p + d (side 1), modulo the number of stations; an odd number
// of partners adds, after those, contact j joining j and j + logs/2 for j
// below logs/2. A contact's times come from its number alone, so a log can
// be made again at any time without keeping its lines. The lines with
// outsiders come after all of those; they are chosen, with their times,
// once, and numbered with the others by their place in the log.
#include "testing/synthetic_contest.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace zmk {

struct ContestPlan::LogLine {
  std::int64_t contact;
  int side;
  int partner;  // the station
  int minute;   // as this side's clock gave it
  const OutsiderLine* outsider = nullptr;  // a line with an outsider
};

struct ContestPlan::Record {
  int minute = 0;
  int sent = 0;
  int received = 0;
  std::string_view call;
  std::string_view locator;
  bool own_locator = true;  // the partner's own: its centre is known
  int partner = 0;
};

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

// The splitmix64 output step.
std::uint64_t Mix(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// splitmix64: the same numbers from the same seed with every compiler and
// library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() { return Mix(state_ += kGolden); }
  // 0..n-1; n > 0.
  int Below(std::int64_t n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }
  // 0..n-1 other than `not_this`, which is one of them.
  int BelowBut(int n, int not_this) {
    int value = Below(n - 1);
    return value >= not_this ? value + 1 : value;
  }

 private:
  std::uint64_t state_;
};

// Each part of the plan draws from a stream of its own, so that changing
// one part leaves the others as they were.
enum class Stream : std::uint64_t { kStations = 1, kRing, kTimes, kErrors, kOutsiders };

std::uint64_t StreamKey(std::uint64_t seed, Stream stream) {
  return Mix(seed ^ Mix(static_cast<std::uint64_t>(stream) * kGolden));
}

// The contest runs from Saturday 1400 UTC to Sunday 1359: times are the
// minutes from its start.
constexpr int kContestMinutes = 24 * 60;
constexpr int kStartMinute = 14 * 60;

// The logs that work an outsider, on average.
constexpr int kLogsAnOutsiderWorks = 6;
// The most of a log's lines that may be with outsiders, in per cent.
constexpr int kMostOutsiders = 90;

struct ContactTime {
  int minute;     // 1..kContestMinutes-2, so that the jitter keeps inside
  int jitter[2];  // -1..1 for each side's clock
};

ContactTime TimeOf(std::uint64_t key, std::int64_t contact) {
  std::uint64_t bits = Mix(key + static_cast<std::uint64_t>(contact) * kGolden);
  return {1 + static_cast<int>((bits & 0xFFFFFFFF) % (kContestMinutes - 2)),
          {static_cast<int>(((bits >> 32) & 0xFFFF) % 3) - 1,
           static_cast<int>((bits >> 48) % 3) - 1}};
}

// A prefix and the middle of its country, in degrees east and north.
struct Prefix {
  const char* text;
  double longitude;
  double latitude;
};

// Some prefixes more than once: the busier countries.
constexpr Prefix kPrefixes[] = {
    {"DL", 10.4, 51.2}, {"DK", 9.5, 50.5},  {"DJ", 11.5, 49.5}, {"DG", 8.5, 52.5},
    {"OK", 15.3, 49.8}, {"OL", 15.0, 50.0}, {"S5", 14.8, 46.1}, {"YO", 25.0, 45.9},
    {"OE", 14.5, 47.5}, {"HA", 19.5, 47.2}, {"HG", 18.5, 47.5}, {"SP", 19.1, 52.0},
    {"SQ", 20.0, 51.0}, {"F", 2.5, 46.5},   {"G", -1.5, 52.5},  {"M", -2.0, 53.0},
    {"I", 12.5, 42.8},  {"IK", 11.0, 44.5}, {"9A", 16.0, 45.3}, {"LZ", 25.3, 42.7},
    {"YU", 20.8, 44.0}, {"OM", 19.5, 48.7}, {"ON", 4.5, 50.6},  {"PA", 5.3, 52.1},
    {"OZ", 9.5, 56.0},  {"SM", 15.0, 59.0}, {"LA", 9.0, 61.0},  {"OH", 25.0, 62.0},
    {"ES", 25.0, 58.7}, {"YL", 24.5, 56.9}, {"LY", 24.0, 55.3}, {"EA", -3.7, 40.4},
    {"CT", -8.2, 39.6}, {"HB", 8.2, 46.8},  {"SV", 22.0, 39.0}, {"EI", -8.0, 53.2},
};

// Locators by subsquare: x counts 1/12 degree east from 180 W, y 1/24
// degree north from 90 S.
constexpr int kXPerDegree = 12;
constexpr int kYPerDegree = 24;

std::string LocatorAt(int x, int y) {
  return {static_cast<char>('A' + x / 240), static_cast<char>('A' + y / 240),
          static_cast<char>('0' + x % 240 / 24), static_cast<char>('0' + y % 240 / 24),
          static_cast<char>('A' + x % 24), static_cast<char>('A' + y % 24)};
}

// Near the middle of the prefix's country, inside 10 W..40 E, 35..70 N.
std::string StationLocator(Random& random, const Prefix& prefix) {
  int x = static_cast<int>((prefix.longitude + 180) * kXPerDegree) + random.Below(49) - 24;
  int y = static_cast<int>((prefix.latitude + 90) * kYPerDegree) + random.Below(73) - 36;
  x = std::clamp(x, 170 * kXPerDegree, 220 * kXPerDegree - 1);
  y = std::clamp(y, 125 * kYPerDegree, 160 * kYPerDegree - 1);
  return LocatorAt(x, y);
}

constexpr double kPi = 3.14159265358979323846;

using Centre = ContestPlan::Centre;

Centre CentreOf(std::string_view locator) {
  int x = (locator[0] - 'A') * 240 + (locator[2] - '0') * 24 + (locator[4] - 'A');
  int y = (locator[1] - 'A') * 240 + (locator[3] - '0') * 24 + (locator[5] - 'A');
  double latitude = (y + 0.5) / kYPerDegree - 90.0;
  return {std::sin(latitude * kPi / 180.0), std::cos(latitude * kPi / 180.0),
          (x + 0.5) / kXPerDegree - 180.0};
}

// The distance in kilometres as IARU Region 1 contests count it: centre
// to centre on a sphere (the spherical law of cosines), 111.2 km per
// degree of arc, the kilometres truncated and 1 added.
int Distance(const Centre& a, const Centre& b) {
  double cosine = a.sin_latitude * b.sin_latitude +
                  a.cos_latitude * b.cos_latitude *
                      std::cos((b.longitude - a.longitude) * kPi / 180.0);
  double arc = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / kPi;
  return static_cast<int>(arc * 111.2) + 1;
}

// The 4-character squares, numbered: 18 by 18 fields of 10 by 10.
constexpr int kSquares = 18 * 18 * 100;

int SquareOf(std::string_view locator) {
  return (locator[0] - 'A') * 1800 + (locator[1] - 'A') * 100 + (locator[2] - '0') * 10 +
         (locator[3] - '0');
}

std::string MakeCall(Random& random, const char* prefix) {
  std::string call = prefix;
  call += static_cast<char>('0' + random.Below(10));
  int letters = random.OneIn(3) ? 2 : 3;
  for (int k = 0; k < letters; ++k) call += static_cast<char>('A' + random.Below(26));
  return call;
}

std::string BaseCall(const std::string& call) {
  return call.substr(0, call.find('/'));
}

// Whether `a` and `b` are one edit apart as the cross-check tells a busted
// call: one character substituted, inserted or deleted, or two neighbours
// swapped.
bool OneEditApart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1 || a == b) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (a.size() < b.size()) return a.substr(i) == b.substr(i + 1);
  if (a.substr(i + 1) == b.substr(i + 1)) return true;
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
         a.substr(i + 2) == b.substr(i + 2);
}

// The texts one deletion (or none) away from `call`: two calls one edit
// apart share one.
std::vector<std::string> DeletionKeys(const std::string& call) {
  std::vector<std::string> keys{call};
  for (std::size_t i = 0; i < call.size(); ++i) {
    keys.push_back(call.substr(0, i) + call.substr(i + 1));
  }
  return keys;
}

// "432 MHz" gives 432, "1.3 GHz" 1.3GHz: the band without spaces or MHz,
// and only the characters a file name may safely hold.
std::string BandTag(const std::string& band) {
  std::string tag;
  for (char c : band) {
    bool safe = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                c == '.';
    if (safe) tag += c;
  }
  if (tag.size() > 3 && tag.compare(tag.size() - 3, 3, "MHz") == 0) tag.resize(tag.size() - 3);
  return tag.empty() ? "band" : tag;
}

std::string FileName(const std::string& call, const std::string& tag) {
  std::string name = call;
  std::replace(name.begin(), name.end(), '/', '-');
  return name + "_" + tag + ".edi";
}

// `value` in decimal, with leading zeros to `digits` digits.
void AppendNumber(std::string& out, std::int64_t value, int digits = 1) {
  char text[24];
  int size = 0;
  do {
    text[size++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 || size < digits);
  while (size > 0) out += text[--size];
}

std::string SerialText(int serial) {
  std::string text;
  AppendNumber(text, serial, 3);
  return text;
}

// "yymmdd;hhmm" of a minute of the contest.
void AppendDateTime(std::string& out, int minute) {
  int clock = kStartMinute + minute;
  out += clock < kContestMinutes ? "160507;" : "160508;";
  clock %= kContestMinutes;
  AppendNumber(out, clock / 60, 2);
  AppendNumber(out, clock % 60, 2);
}

std::string DateTimeText(int minute) {
  std::string text;
  AppendDateTime(text, minute);
  return text;
}

// The minutes a time error adds to `minute`: 20 to 80 either way, inside
// the contest.
int TimeShift(Random& random, int minute) {
  int shift = 20 + random.Below(61);
  if (random.OneIn(2)) shift = -shift;
  if (minute + shift < 0 || minute + shift >= kContestMinutes) shift = -shift;
  return shift;
}

// Puts `call` into `calls` (sorted); false when it is there already.
bool TakeCall(std::vector<std::string>& calls, const std::string& call) {
  auto at = std::lower_bound(calls.begin(), calls.end(), call);
  if (at != calls.end() && *at == call) return false;
  calls.insert(at, call);
  return true;
}

// `call` with one character of the part before any "/" changed, a letter
// for a letter and a digit for a digit, to no call of `calls` (sorted).
std::string MistypedCall(Random& random, const std::string& call,
                         const std::vector<std::string>& calls) {
  const std::string base = BaseCall(call);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string wrong = base;
    char& c = wrong[random.Below(static_cast<int>(wrong.size()))];
    if (c >= '0' && c <= '9') {
      c = static_cast<char>('0' + random.BelowBut(10, c - '0'));
    } else {
      c = static_cast<char>('A' + random.BelowBut(26, c - 'A'));
    }
    if (!std::binary_search(calls.begin(), calls.end(), wrong)) {
      return wrong + call.substr(base.size());
    }
  }
  throw std::logic_error("no call to mistype " + call + " into");
}

// `locator` with one character changed, still a locator.
std::string MistypedLocator(Random& random, const std::string& locator) {
  static constexpr char kFirst[] = {'A', 'A', '0', '0', 'A', 'A'};
  static constexpr int kCount[] = {18, 18, 10, 10, 24, 24};
  std::string wrong = locator;
  int at = random.Below(6);
  wrong[at] = static_cast<char>(kFirst[at] + random.BelowBut(kCount[at], wrong[at] - kFirst[at]));
  return wrong;
}

// `serial` with one digit of its text changed, never to 0.
int MistypedSerial(Random& random, int serial) {
  const std::string text = SerialText(serial);
  for (;;) {
    std::string wrong = text;
    char& c = wrong[random.Below(static_cast<int>(wrong.size()))];
    c = static_cast<char>('0' + random.BelowBut(10, c - '0'));
    int value = std::stoi(wrong);
    if (value > 0) return value;
  }
}

// The keys of the header that the generator leaves empty, in their order
// between PBand and CQSOs.
constexpr const char* kEmptyKeys[] = {"PClub", "RName", "RCall", "RAdr1", "RAdr2", "RPoCo",
                                      "RCity", "RCoun", "RPhon", "RHBBS", "MOpe1", "MOpe2",
                                      "STXEq", "SPowe", "SRXEq", "SAnte", "SAntH"};
// [REG1TEST;1], seven keys before them, ten after, [Remarks], [QSORecords;N].
constexpr int kLinesBeforeRecords = 1 + 7 + static_cast<int>(std::size(kEmptyKeys)) + 10 + 2;

void AppendKey(std::string& out, const char* key, std::string_view value) {
  out += key;
  out += '=';
  out += value;
  out += "\r\n";
}

// What the header claims of a log's records.
struct Totals {
  int records = 0;
  std::int64_t points = 0;
  int squares = 0;
  int best_points = -1;
  std::string best;  // "call;locator;km"
};

void AppendHeader(std::string& out, const SyntheticStation& own, const std::string& band,
                  const Totals& totals) {
  out += "[REG1TEST;1]\r\n";
  AppendKey(out, "TName", "Synthetic contest");
  AppendKey(out, "TDate", "20160507;20160508");
  AppendKey(out, "PCall", own.call);
  AppendKey(out, "PWWLo", own.locator);
  AppendKey(out, "PExch", "");
  AppendKey(out, "PSect", own.multi ? "MULTI" : "SINGLE");
  AppendKey(out, "PBand", band);
  for (const char* key : kEmptyKeys) AppendKey(out, key, "");
  const std::string points = std::to_string(totals.points);
  AppendKey(out, "CQSOs", std::to_string(totals.records) + ";1");
  AppendKey(out, "CQSOP", points);
  AppendKey(out, "CWWLs", std::to_string(totals.squares) + ";0;1");
  AppendKey(out, "CWWLB", "");
  AppendKey(out, "CExcs", ";;");
  AppendKey(out, "CExcB", "");
  AppendKey(out, "CDXCs", ";;");
  AppendKey(out, "CDXCB", "");
  AppendKey(out, "CToSc", points);
  AppendKey(out, "CODXC", totals.best);
  out += "[Remarks]\r\n[QSORecords;" + std::to_string(totals.records) + "]\r\n";
}

void AppendRecord(std::string& out, const ContestPlan::Record& record, int points,
                  bool new_square) {
  AppendDateTime(out, record.minute);
  out += ';';
  out += record.call;
  out += ";1;59;";
  AppendNumber(out, record.sent, 3);
  out += ";59;";
  AppendNumber(out, record.received, 3);
  out += ";;";
  out += record.locator;
  out += ';';
  AppendNumber(out, points);
  out += new_square ? ";;N;;\r\n" : ";;;;\r\n";
}

void Count(Totals& totals, const ContestPlan::Record& record, int points, bool new_square) {
  ++totals.records;
  totals.points += points;
  if (new_square) ++totals.squares;
  if (points > totals.best_points) {
    totals.best_points = points;
    totals.best.assign(record.call);
    totals.best += ';';
    totals.best += record.locator;
    totals.best += ';';
    totals.best += std::to_string(points);
  }
}

}  // namespace

const char* ErrorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kDropped:
      return "dropped";
    case ErrorKind::kTime:
      return "time";
    case ErrorKind::kCall:
      return "call";
    case ErrorKind::kLocator:
      return "locator";
    case ErrorKind::kSerial:
      return "serial";
  }
  return "";
}

ContestPlan::ContestPlan(const SyntheticOptions& options) : options_(options) {
  const InjectedCounts& e = options.errors;
  if (options.logs < 0 || options.contacts < 0 || e.dropped < 0 || e.time < 0 || e.call < 0 ||
      e.locator < 0 || e.serial < 0) {
    throw std::invalid_argument("a negative number of logs, contacts or errors");
  }
  if (options.outsiders < 0 || options.outsiders > kMostOutsiders) {
    throw std::invalid_argument("outsiders are 0 to 90 per cent of the lines");
  }
  // Far fewer than the calls the prefixes give.
  if (options.logs > 1000000) throw std::invalid_argument("more than 1000000 logs");
  partners_ = std::min(options.contacts, std::max(options.logs - 1, 0));
  if (options.outsiders > 0) {
    partners_ = std::min(partners_,
                         options.contacts - (options.contacts * options.outsiders + 50) / 100);
  }
  if (e.Total() > ContactCount(options.logs, partners_)) {
    throw std::invalid_argument("more errors than contacts");
  }
  PlaceStations();
  ChooseErrors();
  PlaceOutsiders();
  NumberLines();
  PlanErrors();
  ListInjected();
}

std::int64_t ContestPlan::ContactCount(int logs, int partners) {
  partners = std::min(partners, std::max(logs - 1, 0));
  return static_cast<std::int64_t>(logs) * (partners / 2) + (partners % 2 == 1 ? logs / 2 : 0);
}

int ContestPlan::FirstRecordLine() {
  return kLinesBeforeRecords + 1;
}

// The stations, with calls of their own, and their places in the ring.
void ContestPlan::PlaceStations() {
  Random random(StreamKey(options_.seed, Stream::kStations));
  const std::string tag = BandTag(options_.band);
  const auto count = static_cast<std::size_t>(options_.logs);
  while (stations_.size() < count) {
    const Prefix& prefix = kPrefixes[random.Below(std::size(kPrefixes))];
    std::string call = MakeCall(random, prefix.text);
    SyntheticStation station;
    station.call = random.OneIn(8) ? call + "/P" : call;
    station.locator = StationLocator(random, prefix);
    station.multi = random.OneIn(5);
    auto at = std::lower_bound(base_calls_.begin(), base_calls_.end(), call);
    if (at != base_calls_.end() && *at == call) continue;
    base_calls_.insert(at, call);
    station.file = FileName(station.call, tag);
    centres_.push_back(CentreOf(station.locator));
    stations_.push_back(std::move(station));
  }
  Random ring(StreamKey(options_.seed, Stream::kRing));
  station_at_.resize(count);
  for (std::size_t place = 0; place < count; ++place) station_at_[place] = static_cast<int>(place);
  for (std::size_t k = count; k > 1; --k) {
    std::swap(station_at_[k - 1], station_at_[ring.Below(static_cast<std::int64_t>(k))]);
  }
  place_of_.resize(count);
  for (std::size_t place = 0; place < count; ++place) {
    place_of_[station_at_[place]] = static_cast<int>(place);
  }
}

// Station `station`'s sides of its contacts, in the order of its log: by
// the time its clock gave, then by contact.
std::vector<ContestPlan::LogLine> ContestPlan::LinesOf(int station) const {
  const std::int64_t logs = options_.logs;
  const std::int64_t half = partners_ / 2;
  const std::int64_t place = place_of_[station];
  const std::uint64_t key = StreamKey(options_.seed, Stream::kTimes);
  std::vector<LogLine> lines;
  lines.reserve(static_cast<std::size_t>(partners_));
  auto add = [&](std::int64_t contact, int side, std::int64_t other) {
    ContactTime time = TimeOf(key, contact);
    lines.push_back({contact, side, station_at_[other], time.minute + time.jitter[side]});
  };
  for (std::int64_t d = 1; d <= half; ++d) {
    add(place * half + d - 1, 0, (place + d) % logs);
    std::int64_t before = (place - d + logs) % logs;
    add(before * half + d - 1, 1, before);
  }
  if (partners_ % 2 == 1) {
    const std::int64_t across = logs / 2;
    if (place < across) {
      add(logs * half + place, 0, place + across);
    } else if (place < 2 * across) {
      add(logs * half + place - across, 1, place - across);
    }
  }
  const std::int64_t contacts = ContactCount(options_.logs, partners_);
  const std::vector<OutsiderLine>& outsiders = outsider_lines_[station];
  for (std::size_t k = 0; k < outsiders.size(); ++k) {
    lines.push_back({contacts + static_cast<std::int64_t>(k), 0, -1, outsiders[k].minute,
                     &outsiders[k]});
  }
  std::sort(lines.begin(), lines.end(), [](const LogLine& a, const LogLine& b) {
    return a.minute != b.minute ? a.minute < b.minute : a.contact < b.contact;
  });
  return lines;
}

// Every side's serial: its place in its log.
void ContestPlan::NumberLines() {
  serials_.assign(static_cast<std::size_t>(2 * ContactCount(options_.logs, partners_)), 0);
  for (int station = 0; station < options_.logs; ++station) {
    const std::vector<LogLine> lines = LinesOf(station);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].outsider != nullptr) continue;
      serials_[static_cast<std::size_t>(2 * lines[k].contact + lines[k].side)] =
          static_cast<std::int32_t>(k + 1);
    }
  }
}

std::pair<int, int> ContestPlan::Ends(std::int64_t contact) const {
  const std::int64_t logs = options_.logs;
  const std::int64_t half = partners_ / 2;
  std::int64_t first = contact - logs * half;
  std::int64_t second = first + logs / 2;
  if (contact < logs * half) {
    first = contact / half;
    second = (first + contact % half + 1) % logs;
  }
  return {station_at_[first], station_at_[second]};
}

int ContestPlan::Station(std::int64_t contact, int side) const {
  std::pair<int, int> ends = Ends(contact);
  return side == 0 ? ends.first : ends.second;
}

int ContestPlan::LoggedMinute(std::int64_t contact, int side) const {
  ContactTime time = TimeOf(StreamKey(options_.seed, Stream::kTimes), contact);
  return time.minute + time.jitter[side];
}

// Distinct contacts for the errors, each kind in turn, and the seed of each
// one's values.
void ContestPlan::ChooseErrors() {
  const InjectedCounts& counts = options_.errors;
  const auto contacts = static_cast<std::uint64_t>(ContactCount(options_.logs, partners_));
  errors_.assign(contacts, 0);
  Random random(StreamKey(options_.seed, Stream::kErrors));
  const std::pair<ErrorKind, int> wanted[] = {{ErrorKind::kDropped, counts.dropped},
                                              {ErrorKind::kTime, counts.time},
                                              {ErrorKind::kCall, counts.call},
                                              {ErrorKind::kLocator, counts.locator},
                                              {ErrorKind::kSerial, counts.serial}};
  for (const auto& [kind, count] : wanted) {
    for (int k = 0; k < count; ++k) {
      std::uint64_t contact = random.Next() % contacts;
      while (errors_[contact] != 0) contact = random.Next() % contacts;
      errors_[contact] = static_cast<std::uint8_t>(static_cast<int>(kind) + 1);
      chosen_.emplace_back(static_cast<std::int64_t>(contact), random.Next());
    }
  }
}

int ContestPlan::OutsidersEach() const {
  return options_.outsiders > 0 ? options_.contacts - partners_ : 0;
}

// The outsiders: a quarter one edit from a station chosen at random, the
// others of a prefix's; calls of their own, none a station's.
void ContestPlan::PlaceOutsiders() {
  taken_calls_ = base_calls_;
  outsider_lines_.assign(static_cast<std::size_t>(options_.logs), {});
  const int each = OutsidersEach();
  if (each == 0) return;
  Random random(StreamKey(options_.seed, Stream::kOutsiders));
  const auto count =
      static_cast<std::size_t>(std::max(1, options_.logs * each / kLogsAnOutsiderWorks));
  while (outsiders_.size() < count) {
    std::string call;
    if (outsiders_.size() % 4 == 0) {
      call = BaseCall(MistypedCall(random, stations_[random.Below(options_.logs)].call,
                                   taken_calls_));
    } else {
      call = MakeCall(random, kPrefixes[random.Below(std::size(kPrefixes))].text);
    }
    const Prefix& prefix = kPrefixes[random.Below(std::size(kPrefixes))];
    if (!TakeCall(taken_calls_, call)) continue;
    Outsider outsider;
    outsider.call = random.OneIn(8) ? call + "/P" : call;
    outsider.locator = StationLocator(random, prefix);
    outsiders_.push_back(std::move(outsider));
  }
  ChooseOutsiderLines();
}

// The outsiders each log works, `each` of them, and when; never one whose
// line might pair with a station's line that an error leaves unpaired.
void ContestPlan::ChooseOutsiderLines() {
  const int each = OutsidersEach();
  // The pairs of stations whose contact has a line left out, or a time or
  // call wrong.
  std::set<std::pair<int, int>> unpaired;
  for (const auto& [contact, seed] : chosen_) {
    const auto kind = static_cast<ErrorKind>(errors_[static_cast<std::size_t>(contact)] - 1);
    if (kind == ErrorKind::kLocator || kind == ErrorKind::kSerial) continue;
    unpaired.insert(std::minmax(Ends(contact).first, Ends(contact).second));
  }
  // The stations one edit from each outsider.
  std::unordered_map<std::string, std::vector<int>> by_key;
  for (int station = 0; station < options_.logs; ++station) {
    for (std::string& key : DeletionKeys(BaseCall(stations_[station].call))) {
      by_key[key].push_back(station);
    }
  }
  std::vector<std::vector<int>> near(outsiders_.size());
  for (std::size_t x = 0; x < outsiders_.size(); ++x) {
    const std::string call = BaseCall(outsiders_[x].call);
    for (const std::string& key : DeletionKeys(call)) {
      auto found = by_key.find(key);
      if (found == by_key.end()) continue;
      for (int station : found->second) {
        if (OneEditApart(call, BaseCall(stations_[station].call))) near[x].push_back(station);
      }
    }
  }
  Random random(StreamKey(options_.seed, Stream::kOutsiders) + 1);
  const auto outsiders = static_cast<std::int64_t>(outsiders_.size());
  for (int log = 0; log < options_.logs; ++log) {
    std::set<int> worked;
    for (int k = 0; k < each && static_cast<std::int64_t>(worked.size()) < outsiders; ++k) {
      for (int attempt = 0; attempt < 100; ++attempt) {
        const int x = random.Below(outsiders);
        const bool unsure = std::any_of(near[x].begin(), near[x].end(), [&](int station) {
          return unpaired.count(std::minmax(log, station)) != 0;
        });
        if (unsure || !worked.insert(x).second) continue;
        outsider_lines_[log].push_back({random.Below(kContestMinutes), x, 1 + random.Below(999)});
        break;
      }
    }
  }
}

// Each error's values, planned once the lines are numbered.
void ContestPlan::PlanErrors() {
  for (const auto& [contact, seed] : chosen_) {
    PlanError(contact, static_cast<ErrorKind>(errors_[static_cast<std::size_t>(contact)] - 1),
              seed);
  }
  std::sort(planned_.begin(), planned_.end(),
            [](const PlannedError& a, const PlannedError& b) { return a.contact < b.contact; });
  dropped_serials_.assign(static_cast<std::size_t>(options_.logs), {});
  for (const PlannedError& error : planned_) {
    if (error.kind != ErrorKind::kDropped) continue;
    dropped_serials_[Station(error.contact, error.side)].push_back(
        serials_[static_cast<std::size_t>(2 * error.contact + error.side)]);
  }
  for (std::vector<std::int32_t>& serials : dropped_serials_) {
    std::sort(serials.begin(), serials.end());
  }
}

void ContestPlan::PlanError(std::int64_t contact, ErrorKind kind, std::uint64_t seed) {
  Random random(seed);
  PlannedError error;
  error.contact = contact;
  error.kind = kind;
  error.side = random.Below(2);
  const SyntheticStation& partner = stations_[Station(contact, 1 - error.side)];
  switch (kind) {
    case ErrorKind::kDropped:
      break;
    case ErrorKind::kTime:
      error.value = TimeShift(random, LoggedMinute(contact, error.side));
      break;
    case ErrorKind::kCall:
      error.logged = MistypedCall(random, partner.call, taken_calls_);
      // Taken too: a call that several logs write alike, with the same
      // locator, is a station of its own, not the same error made thrice.
      TakeCall(taken_calls_, BaseCall(error.logged));
      break;
    case ErrorKind::kLocator:
      error.logged = MistypedLocator(random, partner.locator);
      break;
    case ErrorKind::kSerial:
      error.value = MistypedSerial(
          random, serials_[static_cast<std::size_t>(2 * contact + 1 - error.side)]);
      break;
  }
  planned_.push_back(std::move(error));
}

// The line of `contact`'s side `side`: after the header, its place in its
// log less the lines left out before it.
LinePlace ContestPlan::LineOf(std::int64_t contact, int side) const {
  const int station = Station(contact, side);
  const std::int32_t serial = serials_[static_cast<std::size_t>(2 * contact + side)];
  const std::vector<std::int32_t>& dropped = dropped_serials_[station];
  auto before = std::lower_bound(dropped.begin(), dropped.end(), serial) - dropped.begin();
  return {station, FirstRecordLine() + serial - 1 - static_cast<int>(before)};
}

const ContestPlan::PlannedError* ContestPlan::ErrorOf(std::int64_t contact) const {
  auto at = std::lower_bound(
      planned_.begin(), planned_.end(), contact,
      [](const PlannedError& error, std::int64_t wanted) { return error.contact < wanted; });
  return at != planned_.end() && at->contact == contact ? &*at : nullptr;
}

void ContestPlan::ListInjected() {
  injected_.reserve(planned_.size());
  for (const PlannedError& error : planned_) {
    InjectedError injected;
    injected.kind = error.kind;
    const int other = 1 - error.side;
    if (error.kind == ErrorKind::kDropped) {
      injected.line = LineOf(error.contact, other);
      injected.partner = {Station(error.contact, error.side), 0};
    } else {
      injected.line = LineOf(error.contact, error.side);
      injected.partner = LineOf(error.contact, other);
      Describe(error, injected);
      if (error.kind == ErrorKind::kTime) ChargeTime(error, injected);
    }
    injected_.push_back(std::move(injected));
  }
  std::sort(injected_.begin(), injected_.end(),
            [](const InjectedError& a, const InjectedError& b) {
              if (a.kind != b.kind) return a.kind < b.kind;
              if (a.line.log != b.line.log) return a.line.log < b.line.log;
              return a.line.line < b.line.line;
            });
}

std::vector<int> ContestPlan::WrittenMinutes(int station) const {
  const std::vector<LogLine> lines = LinesOf(station);
  std::vector<int> minutes(lines.size());
  Record record;
  LinePlace partner;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    minutes[k] = RecordOf(lines[k], record, partner) ? record.minute : -1;
  }
  return minutes;
}

void ContestPlan::ChargeTime(const PlannedError& error, InjectedError& injected) const {
  constexpr int kWindow = 10;
  struct Side {
    std::vector<int> minutes;  // by serial - 1
    int at = 0;                // this line's serial - 1
    int before = -1, after = -1;  // the neighbours' minutes; -1: open
  };
  Side sides[2];
  for (int s = 0; s < 2; ++s) {
    Side& side = sides[s];
    side.minutes = WrittenMinutes(Station(error.contact, s));
    side.at = serials_[static_cast<std::size_t>(2 * error.contact + s)] - 1;
    for (int k = side.at - 1; k >= 0 && side.before < 0; --k) side.before = side.minutes[k];
    for (int k = side.at + 1; k < static_cast<int>(side.minutes.size()) && side.after < 0; ++k) {
      side.after = side.minutes[k];
    }
    if (side.before >= 0 && side.after >= 0 && side.before > side.after) {
      side.before = side.after = -1;
    }
  }
  // Whether side `s`'s time lies outside the other side's span.
  const auto contradicted = [&](int s) {
    const Side& other = sides[1 - s];
    const int minute = sides[s].minutes[sides[s].at];
    return (other.before >= 0 && minute < other.before - kWindow) ||
           (other.after >= 0 && minute > other.after + kWindow);
  };
  const bool wrong = contradicted(error.side), right = contradicted(1 - error.side);
  injected.line_charged = wrong || !right;
  injected.partner_charged = right || !wrong;
}

// The field an error changed, as written and as it would have been.
void ContestPlan::Describe(const PlannedError& error, InjectedError& injected) const {
  const SyntheticStation& partner = stations_[Station(error.contact, 1 - error.side)];
  const std::size_t partner_serial = static_cast<std::size_t>(2 * error.contact + 1 - error.side);
  const int minute = LoggedMinute(error.contact, error.side);
  switch (error.kind) {
    case ErrorKind::kDropped:
      break;
    case ErrorKind::kTime:
      injected.correct = DateTimeText(minute);
      injected.logged = DateTimeText(minute + error.value);
      break;
    case ErrorKind::kCall:
      injected.correct = partner.call;
      injected.logged = error.logged;
      break;
    case ErrorKind::kLocator:
      injected.correct = partner.locator;
      injected.logged = error.logged;
      break;
    case ErrorKind::kSerial:
      injected.correct = SerialText(serials_[partner_serial]);
      injected.logged = SerialText(error.value);
      break;
  }
}

// `line` as its side writes it, and the partner's line; false when this
// side left it out.
bool ContestPlan::RecordOf(const LogLine& line, Record& record, LinePlace& partner) const {
  if (line.outsider != nullptr) {
    const Outsider& other = outsiders_[line.outsider->outsider];
    record.minute = line.minute;
    record.received = line.outsider->received;
    record.call = other.call;
    record.locator = other.locator;
    record.own_locator = false;
    partner = {};
    return true;
  }
  const SyntheticStation& other = stations_[line.partner];
  const int other_side = 1 - line.side;
  record.minute = line.minute;
  record.received = serials_[static_cast<std::size_t>(2 * line.contact + other_side)];
  record.call = other.call;
  record.locator = other.locator;
  record.own_locator = true;
  record.partner = line.partner;
  partner = LineOf(line.contact, other_side);
  const PlannedError* error =
      errors_[static_cast<std::size_t>(line.contact)] != 0 ? ErrorOf(line.contact) : nullptr;
  if (error == nullptr) return true;
  if (error->kind == ErrorKind::kDropped) {
    if (error->side == line.side) return false;
    partner = {};
    return true;
  }
  if (error->side != line.side) return true;
  switch (error->kind) {
    case ErrorKind::kTime:
      record.minute += error->value;
      break;
    case ErrorKind::kCall:
      record.call = error->logged;
      break;
    case ErrorKind::kLocator:
      record.locator = error->logged;
      record.own_locator = false;
      break;
    case ErrorKind::kSerial:
      record.received = error->value;
      break;
    case ErrorKind::kDropped:
      break;
  }
  return true;
}

void ContestPlan::WriteLog(int log, std::string& bytes, std::vector<LinePlace>& partners) const {
  const Centre& own = centres_[log];
  const std::vector<LogLine> lines = LinesOf(log);
  std::vector<bool> squares(kSquares);
  std::string records;
  records.reserve(lines.size() * 64);
  partners.clear();
  Totals totals;
  Record record;
  LinePlace partner;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (!RecordOf(lines[k], record, partner)) continue;
    record.sent = static_cast<int>(k + 1);
    const int points =
        Distance(own, record.own_locator ? centres_[record.partner] : CentreOf(record.locator));
    const int square = SquareOf(record.locator);
    const bool new_square = !squares[square];
    squares[square] = true;
    Count(totals, record, points, new_square);
    AppendRecord(records, record, points, new_square);
    partners.push_back(partner);
  }
  bytes.clear();
  bytes.reserve(records.size() + 1024);
  AppendHeader(bytes, stations_[log], options_.band, totals);
  bytes += records;
}

SyntheticContest MakeSyntheticContest(const SyntheticOptions& options) {
  const ContestPlan plan(options);
  SyntheticContest contest;
  contest.injected = plan.injected();
  contest.logs.resize(plan.stations().size());
  for (std::size_t log = 0; log < contest.logs.size(); ++log) {
    SyntheticLog& written = contest.logs[log];
    written.station = plan.stations()[log];
    plan.WriteLog(static_cast<int>(log), written.bytes, written.partners);
  }
  return contest;
}

}  // namespace zmk
