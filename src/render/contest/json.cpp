// The lines of a cross-check: the groups' counts in the first piece, the
// logs in pieces of a few thousand contact lines after it, each rendered by
// a JsonWriter of its own.
#include "render/contest/json.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cross/across_bands.h"
#include "cross/attention.h"
#include "cross/standings.h"
#include "render/contest/attention.h"
#include "render/contest/text.h"
#include "render/json/json_writer.h"
#include "render/ordered_render.h"

namespace zmk {

namespace {

// About what a piece of the logs holds: enough lines that handing it over
// costs little, few enough that the pieces in flight stay small.
constexpr std::size_t kLinesPerPiece = 4096;
constexpr std::size_t kBytesPerLine = 224;  // a contact's object, about
constexpr std::size_t kBytesPerLog = 512;   // a log's object without its contacts
constexpr std::uint32_t kLinesAhead = 8;    // whose partner's line is fetched early

constexpr int kStatusCount = static_cast<int>(CrossStatus::kInvalid) + 1;

constexpr std::pair<std::uint16_t, const char*> kNoteNames[] = {
    {kNoteSuffix, "suffix"},
    {kNoteRst, "rst"},
    {kNoteMode, "mode"},
    {kNoteSerialUnverifiable, "serial_unverifiable"},
    {kNoteLocatorUnverifiable, "locator_unverifiable"},
    {kNoteJudgeByHand, "judge_by_hand"},
    {kNoteSwapped, "swapped"},
    {kNotePeriod, "period"},
    {kNoteRepeat, "repeat"},
    {kNoteOtherBand, "other_band"},
    {kNoteUncharged, ""},  // a name for each class: "uncharged_locator", ...
    {kNoteWitness, "witness"},
    {kNoteClock, "clock"},
    {kNoteCutShort, "cut_short"},
    {kNoteLogOnOtherBand, "log_on_other_band"},
};

// A group's weekend as "yyyy-mm-dd"; null for a group of logs without a
// date (day 0, a Thursday, is never a weekend's).
void WeekendJson(JsonWriter& w, std::int32_t weekend) {
  if (weekend == 0) {
    w.Null();
  } else {
    w.String(DayText(weekend));
  }
}

struct GroupCounts {
  std::int64_t pairs = 0;
  std::array<std::int64_t, kClassCount> classes{};  // the pairs with each class
  std::array<std::int64_t, kStatusCount> statuses{};
  std::int64_t unique = 0;
};

GroupCounts CountGroup(const CrossResult& result, const CrossGroup& group) {
  GroupCounts counts;
  for (std::uint32_t index : group.logs) {
    const std::vector<LineVerdict>& lines = result.logs[index].lines;
    for (std::uint32_t i = 0; i < lines.size(); ++i) {
      const LineVerdict& v = lines[i];
      ++counts.statuses[static_cast<int>(v.status)];
      counts.unique += v.unique;
      // Each pair once: from the line of the log given first.
      if (v.partner_log == kNoPartner ||
          std::tie(index, i) > std::tie(v.partner_log, v.partner_line)) {
        continue;
      }
      ++counts.pairs;
      unsigned charged = v.charged_here | v.charged_there;
      for (int k = 0; k < kClassCount; ++k) counts.classes[k] += (charged >> k) & 1u;
    }
  }
  return counts;
}

void GroupJson(JsonWriter& w, const CrossContest& contest, std::uint32_t g) {
  const CrossResult& result = contest.result;
  const CrossGroup& group = result.groups[g];
  GroupCounts counts = CountGroup(result, group);
  auto status = [&](CrossStatus s) { return counts.statuses[static_cast<int>(s)]; };
  w.BeginObject();
  w.Key("kind");
  w.String("group");
  w.Key("contest");
  w.String(ContestNameOf(contest, g));
  w.Key("weekend");
  WeekendJson(w, group.weekend);
  w.Key("band");
  w.String(group.band);
  w.Key("logs");
  w.Int(static_cast<std::int64_t>(group.logs.size()));
  w.Key("pairs");
  w.Int(counts.pairs);
  w.Key("confirmed");
  w.Int(status(CrossStatus::kConfirmed));
  w.Key("error");
  w.Int(status(CrossStatus::kError));
  w.Key("errors");
  w.BeginObject();
  for (int k = 0; k < kClassCount; ++k) {
    w.Key(CrossClassName(1 << k));
    w.Int(counts.classes[k]);
  }
  w.EndObject();
  for (CrossStatus s : {CrossStatus::kNil, CrossStatus::kDuplicate, CrossStatus::kBusted,
                        CrossStatus::kNoLog}) {
    w.Key(CrossStatusName(s));
    w.Int(status(s));
  }
  w.Key("unique");
  w.Int(counts.unique);
  w.Key("invalid");
  w.Int(status(CrossStatus::kInvalid));
  w.EndObject();
}

// An item of the committee's list of what needs a person.
void LookJson(JsonWriter& w, const CrossContest& contest, const Attention& item) {
  static constexpr const char* kCodes[] = {
      "not_ranked", "cut_short", "", "judge_by_hand", "witness", "after_cut_short"};
  const CrossLog& log = contest.logs[item.log];
  w.BeginObject();
  w.Key("kind");
  w.String("look");
  w.Key("file");
  w.String(log.name);
  w.Key("line");
  if (item.line == kNoPartner) {
    w.Null();
  } else {
    w.Int(log.lines[item.line].line);
  }
  w.Key("code");
  w.String(item.kind == AttentionKind::kFinding
               ? contest.result.logs[item.log].findings[item.finding].code
               : kCodes[static_cast<int>(item.kind)]);
  w.Key("text");
  w.String(AttentionText(contest, item));
  w.EndObject();
}

// A weekend's results across its bands.
void AcrossJson(JsonWriter& w, const CrossContest& contest,
                const WeekendAcross& weekend) {
  w.BeginObject();
  w.Key("kind");
  w.String("across");
  w.Key("weekend");
  WeekendJson(w, weekend.weekend);
  w.Key("bands");
  w.BeginArray();
  for (std::uint32_t g : weekend.groups) w.String(contest.result.groups[g].band);
  w.EndArray();
  w.Key("stations");
  w.BeginArray();
  for (const StationAcross& s : weekend.stations) {
    w.BeginObject();
    w.Key("station");
    w.String(s.station);
    w.Key("section");
    w.String(s.section);
    w.Key("rank");
    w.Int(s.rank);
    w.Key("scores");
    w.BeginArray();
    for (std::uint32_t log : s.logs) {
      if (log == kNoPartner) {
        w.Null();
      } else {
        w.Int(contest.result.logs[log].final_score);
      }
    }
    w.EndArray();
    w.Key("total");
    w.Int(s.total);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

// The classes of a line's pair: for each class, an entry for this log
// when it is charged here and one for the partner's when charged there;
// then "period", charged here, for a line outside the contest period.
void ClassesJson(JsonWriter& w, const LineVerdict& v, const std::string& file,
                 const std::string* partner_file) {
  w.BeginArray();
  for (int k = 0; k < kClassCount; ++k) {
    const int bit = 1 << k;
    for (const std::string* charged :
         {(v.charged_here & bit) != 0 ? &file : nullptr,
          (v.charged_there & bit) != 0 ? partner_file : nullptr}) {
      if (charged == nullptr) continue;
      w.BeginObject();
      w.Key("class");
      w.String(CrossClassName(bit));
      w.Key("charged_to");
      w.String(*charged);
      w.EndObject();
    }
  }
  // Outside the contest period: this line's own, not its pair's.
  if ((v.notes & kNotePeriod) != 0) {
    w.BeginObject();
    w.Key("class");
    w.String("period");
    w.Key("charged_to");
    w.String(file);
    w.EndObject();
  }
  w.EndArray();
}

void ContactJson(JsonWriter& w, const CrossContest& contest, std::uint32_t index,
                 std::uint32_t i) {
  const CrossLog& log = contest.logs[index];
  const CrossLine& line = log.lines[i];
  const LineVerdict& v = contest.result.logs[index].lines[i];
  const bool paired = v.partner_log != kNoPartner;
  const CrossLog* partner = paired ? &contest.logs[v.partner_log] : nullptr;
  w.BeginObject();
  w.Key("line");
  w.Int(line.line);
  w.Key("call");
  w.String(log.Call(line));
  if (line.valid()) {
    std::int64_t minute = (line.minute % 1440 + 1440) % 1440;
    w.Key("date");
    w.Int(DateOfMinute(line.minute));
    w.Key("time");
    w.Int(minute / 60 * 100 + minute % 60);
  } else {
    w.Key("date");
    w.Null();
    w.Key("time");
    w.Null();
  }
  w.Key("status");
  w.String(CrossStatusName(v.status));
  w.Key("unique");
  w.Bool(v.unique);
  w.Key("classes");
  ClassesJson(w, v, log.name, paired ? &partner->name : nullptr);
  w.Key("notes");
  w.BeginArray();
  for (const auto& [bit, name] : kNoteNames) {
    if ((v.notes & bit) == 0) continue;
    if (bit != kNoteUncharged) {
      w.String(name);
      continue;
    }
    const std::uint8_t uncharged = contest.result.logs[index].LinksOf(i).uncharged;
    for (int k = 0; k < kClassCount; ++k) {
      if ((uncharged >> k & 1u) != 0) w.String(std::string("uncharged_") + CrossClassName(1 << k));
    }
  }
  w.EndArray();
  w.Key("partner");
  if (paired) {
    w.BeginObject();
    w.Key("file");
    w.String(partner->name);
    w.Key("line");
    w.Int(partner->lines[v.partner_line].line);
    w.EndObject();
    w.Key("dt");
    w.Int(v.dt);
  } else {
    w.Null();
    w.Key("dt");
    w.Null();
  }
  // A probable bust and its witness: the other line.
  w.Key("witness");
  if ((v.notes & kNoteWitness) != 0) {
    const LineLinks links = contest.result.logs[index].LinksOf(i);
    const CrossLog& other = contest.logs[links.witness_log];
    w.BeginObject();
    w.Key("file");
    w.String(other.name);
    w.Key("line");
    w.Int(other.lines[links.witness_line].line);
    w.EndObject();
  } else {
    w.Null();
  }
  w.Key("claimed_points");
  w.Int(i < log.claimed_points.size() ? log.claimed_points[i] : 0);
  w.Key("points");
  w.Int(v.points);
  w.EndObject();
}

void FindingJson(JsonWriter& w, const std::string& code, const std::string& text) {
  w.BeginObject();
  w.Key("code");
  w.String(code);
  w.Key("text");
  w.String(text);
  w.EndObject();
}

void LogJson(JsonWriter& w, const CrossContest& contest, std::uint32_t index) {
  const CrossLog& log = contest.logs[index];
  const LogResult& r = contest.result.logs[index];
  const CrossGroup& group = contest.result.groups[r.group];
  w.BeginObject();
  w.Key("kind");
  w.String("log");
  w.Key("file");
  w.String(log.name);
  w.Key("call");
  w.String(log.call);
  w.Key("weekend");
  WeekendJson(w, group.weekend);
  w.Key("band");
  w.String(group.band);
  w.Key("section");
  w.String(r.section);
  w.Key("ranked");
  w.Bool(r.ranked);
  w.Key("set_aside");
  w.Bool(r.set_aside);
  w.Key("not_ranked");
  if (r.ranked) {
    w.Null();
  } else {
    w.String(UnrankedName(r.unranked));
  }
  w.Key("claimed");
  w.BeginObject();
  w.Key("contacts");
  if (log.claimed_contacts < 0) {
    w.Null();
  } else {
    w.Int(log.claimed_contacts);
  }
  w.Key("score");
  w.Int(log.claimed_score);
  w.EndObject();
  w.Key("final");
  w.BeginObject();
  w.Key("contacts");
  w.Int(r.final_contacts);
  w.Key("score");
  w.Int(r.final_score);
  w.EndObject();
  w.Key("rank");
  if (r.ranked && r.rank > 0) {
    w.Int(r.rank);
  } else {
    w.Null();
  }
  w.Key("lost");
  w.Int(LostContacts(contest, index));
  // What reading the log found, then what the cross-check found.
  w.Key("findings");
  w.BeginArray();
  if (index < contest.reading.size()) {
    for (const Finding& f : contest.reading[index]) FindingJson(w, f.code, f.text);
  }
  for (const CrossFinding& f : r.findings) FindingJson(w, f.code, f.text);
  w.EndArray();
  w.Key("contacts");
  w.BeginArray();
  if (!r.set_aside) {
    for (std::uint32_t i = 0; i < log.lines.size(); ++i) {
      // The partner's line of a line further on, from anywhere in memory:
      // fetched while this one is written.
      if (i + kLinesAhead < log.lines.size()) {
        const LineVerdict& ahead = r.lines[i + kLinesAhead];
        if (ahead.partner_log != kNoPartner) {
          __builtin_prefetch(&contest.logs[ahead.partner_log].lines[ahead.partner_line]);
        }
      }
      ContactJson(w, contest, index, i);
    }
  }
  w.EndArray();
  w.EndObject();
}

// The logs in the order of their names, cut into pieces of about
// kLinesPerPiece lines: the first log of each piece, and the end.
std::vector<std::size_t> CutIntoPieces(const CrossContest& contest,
                                       const std::vector<std::uint32_t>& order) {
  std::vector<std::size_t> starts{0};
  std::size_t lines = 0;
  for (std::size_t n = 0; n < order.size(); ++n) {
    lines += contest.logs[order[n]].lines.size() + 1;
    if (lines >= kLinesPerPiece || n + 1 == order.size()) {
      starts.push_back(n + 1);
      lines = 0;
    }
  }
  return starts;
}

}  // namespace

void WriteCrossJson(const CrossContest& contest,
                    const std::function<void(std::string_view)>& write, unsigned threads,
                    ThreadStarter* starter) {
  std::vector<std::uint32_t> order(contest.logs.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::tie(contest.logs[a].base_name, contest.logs[a].file) <
           std::tie(contest.logs[b].base_name, contest.logs[b].file);
  });
  const std::vector<std::size_t> starts = CutIntoPieces(contest, order);
  // Piece 0: the groups; piece k: the logs from starts[k - 1] to starts[k].
  auto render = [&](std::size_t piece) {
    if (piece == 0) {
      JsonWriter w(contest.result.groups.size() * kBytesPerLog);
      for (const Attention& item : NeedingAPerson(contest)) {
        LookJson(w, contest, item);
        w.EndLine();
      }
      for (std::uint32_t g = 0; g < contest.result.groups.size(); ++g) {
        GroupJson(w, contest, g);
        w.EndLine();
      }
      for (const WeekendAcross& weekend : RankAcrossBands(contest)) {
        AcrossJson(w, contest, weekend);
        w.EndLine();
      }
      return w.Finish();
    }
    std::size_t lines = 0;
    for (std::size_t n = starts[piece - 1]; n < starts[piece]; ++n) {
      lines += contest.logs[order[n]].lines.size();
    }
    JsonWriter w(lines * kBytesPerLine + (starts[piece] - starts[piece - 1]) * kBytesPerLog);
    for (std::size_t n = starts[piece - 1]; n < starts[piece]; ++n) {
      LogJson(w, contest, order[n]);
      w.EndLine();
    }
    return w.Finish();
  };
  ThreadStarter system;
  RenderInOrder(starter != nullptr ? *starter : system, starts.size(), threads, render, write);
}

}  // namespace zmk
