// What the cross-check of a contest finds, as values: what is charged to a
// line and what is noted of it, each line's verdict, why a log is not
// ranked, each group of logs, each log's result, and the options that rule
// them, and the names of the classes and statuses. The cross-check
// (cross/check.h) makes them; its steps and the outputs read them.
#ifndef ZMK_CROSS_RESULT_H_
#define ZMK_CROSS_RESULT_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cross/log.h"
#include "model/band.h"

namespace zmk {

// What can be charged to a log of a pair, a bit each.
enum CrossClass : std::uint8_t {
  kClassTime = 1 << 0,      // more than the window apart
  kClassLocator = 1 << 1,   // the received locator is not the other's own
  kClassExchange = 1 << 2,  // the received exchange is not the other's own
  kClassSerial = 1 << 3,    // the received number is not the other's sent one
  kClassCall = 1 << 4,      // a busted call
};
inline constexpr int kClassCount = 5;
const char* CrossClassName(int bit);  // "time", "locator", ...: the bit's name

// What is noted of a line, not charged, a bit each.
enum CrossNote : std::uint16_t {
  kNoteSuffix = 1 << 0,               // the call's suffix differs from the station's own
  kNoteRst = 1 << 1,                  // a report differs
  kNoteMode = 1 << 2,                 // the modes differ
  kNoteSerialUnverifiable = 1 << 3,   // the other sent no number
  kNoteLocatorUnverifiable = 1 << 4,  // the other's own locator is no 6-character one
  kNoteJudgeByHand = 1 << 5,          // a busted call that other logs name too
  kNoteSwapped = 1 << 6,              // serial errors charged by the swapped-columns rule
  kNotePeriod = 1 << 7,               // outside the contest period: no points
  kNoteRepeat = 1 << 8,               // the station scored already in this log
  kNoteOtherBand = 1 << 9,  // not in log here, but on another band at about the time
  // A busted call's line that differs from the other's in more than the
  // call: those classes (LineLinks::uncharged) are not charged.
  kNoteUncharged = 1 << 10,
  // A probable bust (status busted) and its witness (status nil): each
  // names the other (LineLinks::witness_log, witness_line).
  kNoteWitness = 1 << 11,
  kNoteClock = 1 << 12,  // a pair the log's clock finding rests on
  // A line with a station whose log is cut short, after its last record:
  // judged as with a station that sent no log (status no_log).
  kNoteCutShort = 1 << 13,
  // The station sent no log on this band, but one on another band of the
  // weekend (status no_log).
  kNoteLogOnOtherBand = 1 << 14,
};

enum class CrossStatus : std::uint8_t {
  kConfirmed,  // paired, nothing charged to this log
  kError,      // paired, a class charged to this log
  kDuplicate,  // unpaired, the station is paired elsewhere in the log (or marked D)
  kNil,        // unpaired: not in the other station's log
  kBusted,     // unpaired: probably a busted call, which a witness line shows
  kNoLog,      // unpaired: the station sent no log
  kInvalid,    // no usable date, time or call
};
const char* CrossStatusName(CrossStatus status);

inline constexpr std::uint32_t kNoPartner = 0xFFFFFFFFu;

struct LineVerdict {
  std::uint32_t partner_log = kNoPartner;  // index in the logs given
  std::uint32_t partner_line = 0;          // index in its lines
  CrossStatus status = CrossStatus::kInvalid;
  std::uint8_t charged_here = 0;   // classes charged to this line's log
  std::uint8_t charged_there = 0;  // classes charged to the partner's log
  std::uint8_t round = 0;          // 1, 2 or 3; 0 unpaired
  std::uint16_t notes = 0;
  bool unique = false;   // no other log of the group names the station
  bool counts = false;   // scores, before the one-contact-per-station rule
  std::int32_t dt = 0;   // this line's time minus the partner's, minutes
  std::int32_t points = 0;
};

// What a few lines' notes point at, held apart from the verdicts, which
// every line has.
struct LineLinks {
  std::uint32_t repeats = kNoPartner;  // kNoteRepeat: the line scored before
  std::uint32_t named_by = 0;          // kNoteJudgeByHand: logs naming the wrong call
  std::uint32_t hint_log = kNoPartner;  // kNoteOtherBand: that log, and its line
  std::uint32_t hint_line = 0;
  std::uint32_t witness_log = kNoPartner;  // kNoteWitness: the other line, by log
  std::uint32_t witness_line = 0;
  // A pair more than the window apart: the lines of this log that sent the
  // numbers just below and just above this line's, which place the contact
  // in time (the span); kNoPartner where there is none, or where the two
  // do not run in order of time.
  std::uint32_t sent_before = kNoPartner;
  std::uint32_t sent_after = kNoPartner;
  std::uint8_t uncharged = 0;  // kNoteUncharged: the classes not charged
};

// Each band's multiplier, by band letter ("A" first); 1 where none is set.
struct BandMultipliers {
  std::array<std::int64_t, kBandCount> by_band;
  BandMultipliers() { by_band.fill(1); }
  std::int64_t Of(char band_letter) const {
    return band_letter >= 'A' && band_letter < 'A' + kBandCount
               ? by_band[band_letter - 'A']
               : 1;
  }
};

struct CrossOptions {
  int window = 10;             // minutes
  bool penalty_both = false;   // a pair counts only when nothing is charged to either log
  bool remove_unique = false;  // uniques score 0
  bool remove_busted = false;  // probable busts score 0
  // The contest period in minutes, from its start to the first minute
  // after it.
  std::optional<std::int64_t> period_start, period_end;
  std::string contest;         // only logs whose TName holds it are ranked; empty: all
  BandMultipliers band_multipliers;  // of the sum across bands only
};

struct CrossFinding {
  std::string code;
  std::string text;
};

struct CrossGroup {
  std::int32_t weekend = 0;         // the day of its Saturday, since 1970
  std::string band;                 // the band's name, or a PBand as spelt
  std::vector<std::uint32_t> logs;  // matched, in the order of their names
  std::vector<std::uint32_t> set_aside;  // earlier copies of a station's log
};

// Why a log is not ranked.
enum class Unranked : std::uint8_t {
  kRanked,        // it is
  kSetAside,      // a later log of its station is matched instead
  kCheckLog,      // a check log: by PSect, or named so
  kOtherContest,  // its TName does not hold the contest ranked
  // Logs that cannot be ranked, set aside so that their lines pair
  // nothing: no own call, no band (PBand missing or naming none), no
  // records.
  kNoCall,
  kNoBand,
  kNoRecords,
};

// Why a log is not ranked, as a code: "set_aside", "check_log", ...;
// empty for a log that is ranked.
const char* UnrankedName(Unranked why);

struct LogResult {
  std::uint32_t group = 0;
  bool set_aside = false;
  bool ranked = false;
  Unranked unranked = Unranked::kRanked;
  std::uint32_t newer = kNoPartner;  // set aside: the log matched instead
  std::string section;  // what it is ranked in: "single", "multi", or PSect as given
  int rank = 0;         // in its group and section, from 1; 0: not ranked
  std::int64_t errors = 0;  // its lines with a class charged to it
  // The best DX after the cross-check: its line of the most points.
  std::uint32_t best_dx_checked = kNoPartner;
  std::vector<LineVerdict> lines;
  std::unordered_map<std::uint32_t, LineLinks> links;  // by line, for the lines noted so
  std::vector<CrossFinding> findings;
  std::int64_t final_contacts = 0;  // lines that score
  std::int64_t final_score = 0;
  std::int64_t checked = 0;  // lines paired with another log's
  // Minutes its clock seems off: its times minus the others'; 0: not
  // found. The pairs it rests on carry kNoteClock.
  std::int32_t clock_offset = 0;
  // The clock seems kept in local time: its offset is within a few minutes
  // of so many hours (UTC+3: 3); 0: not.
  std::int32_t clock_hours = 0;

  // The links of line `line`; none for a line whose notes name no other.
  LineLinks LinksOf(std::uint32_t line) const {
    auto found = links.find(line);
    return found == links.end() ? LineLinks{} : found->second;
  }
};

struct CrossResult {
  std::vector<CrossGroup> groups;  // by weekend, then band by frequency
  std::vector<LogResult> logs;     // as the logs given
};

}  // namespace zmk

#endif  // ZMK_CROSS_RESULT_H_
