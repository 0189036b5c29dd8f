// A synthetic VHF contest, for the tests and the benchmark of zmk-report's
// cross-check: stations spread over Europe, each working a number of the
// others once, each writing its log as a REG1TEST file, with errors put
// into chosen contacts so that the verdicts a cross-check must reach are
// known; and, when asked for, contacts with outsiders, stations that sent
// no log, some of them one edit from a station that did. The same options
// give the same bytes everywhere: the randomness is the generator's own.
//
// A ContestPlan holds what every log needs (the stations, the order and
// serial numbers of every log's contacts, the errors) and writes one log at
// a time, so that a large contest can be written file by file;
// MakeSyntheticContest writes all of them into memory.
#ifndef ZMK_TESTING_SYNTHETIC_CONTEST_H_
#define ZMK_TESTING_SYNTHETIC_CONTEST_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zmk {

// How many contacts get each kind of error; a contact gets at most one,
// always on one side only.
struct InjectedCounts {
  // The line left out of one log; its serial number stays unused there,
  // as the other side received it.
  int dropped = 0;
  // One side's time 20 to 80 minutes off; the line keeps its place, and so
  // its serial number, in the log.
  int time = 0;
  // One side's call of the partner with a character changed, to a call of
  // no station, outsider or other call error.
  int call = 0;
  int locator = 0;  // one side's locator of the partner with a character changed
  int serial = 0;   // one side's received serial number wrong

  std::int64_t Total() const {
    return static_cast<std::int64_t>(dropped) + time + call + locator + serial;
  }
};

struct SyntheticOptions {
  int logs = 10;
  int contacts = 5;  // partners of each station; more than logs - 1 is logs - 1
  std::uint64_t seed = 1;
  std::string band = "432 MHz";  // PBand, and the tag of the file names
  InjectedCounts errors;
  // The share of each log's lines, in per cent (0 to 90), with outsiders,
  // each of them worked by a few logs; 0 leaves the contest as it was
  // without them. With outsiders a log holds `contacts` lines: that share
  // of them (rounded) with outsiders, the others with other stations as
  // far as there are stations, the rest with outsiders too. A quarter of
  // the outsiders have a call one edit from a station's. An outsider is
  // never worked by a log whose contact with a station one edit from it is
  // left out, or has its time or call wrong: with that line unpaired, the
  // outsider's line might pair with the station's as a busted call. Their
  // lines have no partner and are no injected error.
  int outsiders = 0;
};

enum class ErrorKind { kDropped, kTime, kCall, kLocator, kSerial };

// "dropped", "time", "call", "locator", "serial".
const char* ErrorKindName(ErrorKind kind);

// A line of a log: the index of the log and the line's number in its file
// (from 1). No line: log -1.
struct LinePlace {
  int log = -1;
  int line = 0;

  bool operator==(const LinePlace& other) const {
    return log == other.log && line == other.line;
  }
  bool operator!=(const LinePlace& other) const { return !(*this == other); }
};

// One error put into a contact. `line` is the line it shows on: the line
// written wrong, or for kDropped the line the other log kept, which has no
// partner. `partner` is the other side's line; for kDropped its log is the
// log that left the line out and its line 0. The error is charged to
// `line.log`. A time error is charged by what the serial numbers sent
// around the two lines show (with the cross-check's default window of 10
// minutes): to the log whose time lies outside the other's span alone,
// else to both; `line_charged` and `partner_charged` say which.
struct InjectedError {
  ErrorKind kind = ErrorKind::kDropped;
  LinePlace line;
  LinePlace partner;
  bool line_charged = true;
  bool partner_charged = false;
  std::string logged;   // the field as written (time: "yymmdd;hhmm"); empty for kDropped
  std::string correct;  // the field as it would have been without the error
};

struct SyntheticStation {
  std::string call;     // PCall, perhaps with /P
  std::string locator;  // PWWLo, 6 characters
  std::string file;     // the file name, e.g. DL1ABC-P_432.edi
  bool multi = false;   // PSect MULTI rather than SINGLE
};

class ContestPlan {
 public:
  // Throws std::invalid_argument when the options ask for a negative
  // number of anything, for more errors than there are contacts or for
  // more stations than there are calls to give them.
  explicit ContestPlan(const SyntheticOptions& options);

  // The contacts of `logs` stations that want `partners` partners each.
  static std::int64_t ContactCount(int logs, int partners);
  // The number of the first record's line in every file.
  static int FirstRecordLine();

  const std::vector<SyntheticStation>& stations() const { return stations_; }
  // Sorted by kind, then by the line they show on.
  const std::vector<InjectedError>& injected() const { return injected_; }
  // Of each station; one has one fewer when both counts are odd.
  int partners_each() const { return partners_; }

  // The bytes of station `log`'s file into `bytes`, and into `partners`
  // the partner of each of its records in file order.
  void WriteLog(int log, std::string& bytes, std::vector<LinePlace>& partners) const;

  struct LogLine;  // one side of a contact, in the order of a log
  struct Record;   // a line as written
  // The centre of a locator, as the distance wants it.
  struct Centre {
    double sin_latitude = 0;
    double cos_latitude = 0;
    double longitude = 0;  // degrees
  };

 private:
  // An error as the line written wrong needs it.
  struct PlannedError {
    std::int64_t contact = 0;
    ErrorKind kind = ErrorKind::kDropped;
    int side = 0;        // the side written wrong, or left out
    int value = 0;       // kTime: the minutes added; kSerial: the serial written
    std::string logged;  // kCall, kLocator: the text written
  };
  // A station that sent no log, and which of its lines a log holds.
  struct Outsider {
    std::string call;
    std::string locator;
  };
  struct OutsiderLine {
    int minute = 0;
    int outsider = 0;  // in outsiders_
    int received = 0;  // the serial number the outsider sent
  };
  void PlaceStations();
  void NumberLines();
  void ChooseErrors();
  void PlaceOutsiders();
  void ChooseOutsiderLines();
  int OutsidersEach() const;  // the lines with outsiders of each log
  void PlanErrors();
  void PlanError(std::int64_t contact, ErrorKind kind, std::uint64_t seed);
  void ListInjected();
  // Who a time error is charged to, by the serial numbers sent around it.
  void ChargeTime(const PlannedError& error, InjectedError& injected) const;
  // The minutes of station `station`'s lines as written, by the serial
  // number each sent less 1; -1 for a line left out.
  std::vector<int> WrittenMinutes(int station) const;
  void Describe(const PlannedError& error, InjectedError& injected) const;
  std::vector<LogLine> LinesOf(int station) const;
  bool RecordOf(const LogLine& line, Record& record, LinePlace& partner) const;
  // The stations of the two sides of `contact`, side 0 first.
  std::pair<int, int> Ends(std::int64_t contact) const;
  int Station(std::int64_t contact, int side) const;
  int LoggedMinute(std::int64_t contact, int side) const;
  LinePlace LineOf(std::int64_t contact, int side) const;
  const PlannedError* ErrorOf(std::int64_t contact) const;

  SyntheticOptions options_;
  int partners_ = 0;
  std::vector<SyntheticStation> stations_;
  std::vector<Centre> centres_;               // by station
  std::vector<std::string> base_calls_;       // the calls without /P, sorted
  std::vector<int> station_at_;               // by place in the ring of stations
  std::vector<int> place_of_;                 // by station
  std::vector<std::int32_t> serials_;         // by contact and side: the serial sent
  std::vector<std::uint8_t> errors_;          // by contact: 0, or the kind + 1
  std::vector<PlannedError> planned_;         // by contact
  std::vector<std::vector<std::int32_t>> dropped_serials_;  // by station, sorted
  std::vector<InjectedError> injected_;
  // The contacts chosen for an error, in the order chosen, and the seed of
  // each one's values, which are planned once the lines are numbered.
  std::vector<std::pair<std::int64_t, std::uint64_t>> chosen_;
  std::vector<Outsider> outsiders_;
  // The stations', the outsiders' and the call errors' calls, sorted.
  std::vector<std::string> taken_calls_;
  std::vector<std::vector<OutsiderLine>> outsider_lines_;  // by station
};

struct SyntheticLog {
  SyntheticStation station;
  std::string bytes;
  std::vector<LinePlace> partners;  // of each record, in file order
};

// The whole contest in memory.
struct SyntheticContest {
  std::vector<SyntheticLog> logs;
  std::vector<InjectedError> injected;
};

SyntheticContest MakeSyntheticContest(const SyntheticOptions& options);

}  // namespace zmk

#endif  // ZMK_TESTING_SYNTHETIC_CONTEST_H_
