// Fuzz target: a few small REG1TEST logs, cross-checked. The first byte
// picks the options (the window, who loses a contact with an error, the
// uniques and probable busts, a contest period, a contest) and which of
// the slower checks
// run; the rest is cut at "|||" into at most four logs, named L0.edi,
// L1.edi, ... Checks that every valid line of a log
// matched has exactly one status and every invalid one the status invalid,
// unpaired; that pairs are one to one and alike from both ends (the
// partner's partner is the line, same round, the classes charged here and
// there mirrored, the times apart negated) and keep to their round's
// rules; that a probable bust and its witness name each other; that a
// log set aside takes part in no pair; that the totals are
// the sums of the lines' points; that the logs given the other way round
// get the same verdicts (first byte & 128); and that the outputs render
// (first byte & 64).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cross/check.h"
#include "cross/contest.h"
#include "cross/ingest.h"
#include "fuzz_common.h"
#include "reg1test/log.h"
#include "render/contest/csv.h"
#include "render/contest/json.h"
#include "render/contest/lcr.h"
#include "render/contest/listing.h"
#include "render/contest/results.h"

namespace {

using zmk::CrossLine;
using zmk::CrossLog;
using zmk::CrossResult;
using zmk::CrossStatus;
using zmk::kNoPartner;
using zmk::LineVerdict;

constexpr std::string_view kSeparator = "|||";
constexpr std::size_t kMostLogs = 4;

// The lines of each log's text, as the reader numbers them (CR LF, CR or
// LF ends a line).
class PieceLines : public zmk::RawLineSource {
 public:
  void Add(std::string_view text) {
    std::vector<std::string>& lines = files_.emplace_back();
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find_first_of("\r\n", at);
      if (end == std::string_view::npos) end = text.size();
      lines.emplace_back(text.substr(at, end - at));
      at = end;
      if (at < text.size() && text[at] == '\r') ++at;
      if (at < text.size() && text[at] == '\n') ++at;
    }
  }
  std::string Line(std::uint32_t log, zmk::LineNumber line) override {
    if (log >= files_.size() || line < 1 || static_cast<std::size_t>(line) > files_[log].size()) {
      return {};
    }
    return files_[log][static_cast<std::size_t>(line - 1)];
  }

 private:
  std::vector<std::vector<std::string>> files_;
};

zmk::CrossOptions OptionsOf(std::uint8_t byte) {
  static constexpr int kWindows[] = {10, 0, 1, 60};
  zmk::CrossOptions options;
  options.window = kWindows[byte & 3u];
  options.penalty_both = (byte & 4u) != 0;
  options.remove_unique = (byte & 8u) != 0;
  options.remove_busted = (byte & 8u) != 0;
  if ((byte & 16u) != 0) {
    options.period_start = zmk::MinuteOf(20160507, 1400);
    options.period_end = zmk::MinuteOf(20160508, 1359);
  }
  if ((byte & 32u) != 0) options.contest = "test";
  return options;
}

bool Unpaired(const LineVerdict& v) {
  return v.partner_log == kNoPartner && v.round == 0 && v.charged_here == 0 &&
         v.charged_there == 0 && v.dt == 0;
}

void CheckLine(const std::vector<CrossLog>& logs, const CrossResult& result,
               const zmk::CrossOptions& options, std::uint32_t index, std::uint32_t i) {
  const CrossLine& line = logs[index].lines[i];
  const LineVerdict& v = result.logs[index].lines[i];
  ZMK_FUZZ_CHECK(line.valid() == (v.status != CrossStatus::kInvalid));
  ZMK_FUZZ_CHECK(v.unique == false || v.status == CrossStatus::kNoLog);
  ZMK_FUZZ_CHECK(v.points >= 0);
  ZMK_FUZZ_CHECK(v.points == 0 || v.counts);
  bool paired = v.partner_log != kNoPartner;
  ZMK_FUZZ_CHECK(paired == (v.status == CrossStatus::kConfirmed ||
                            v.status == CrossStatus::kError));
  if (!paired) {
    ZMK_FUZZ_CHECK(Unpaired(v));
    // A probable bust names its witness, which names it back.
    ZMK_FUZZ_CHECK(v.status != CrossStatus::kBusted || (v.notes & zmk::kNoteWitness) != 0);
    if ((v.notes & zmk::kNoteWitness) != 0) {
      const zmk::LineLinks links = result.logs[index].LinksOf(i);
      ZMK_FUZZ_CHECK(links.witness_log < logs.size() &&
                     links.witness_line < logs[links.witness_log].lines.size());
      const zmk::LineLinks back = result.logs[links.witness_log].LinksOf(links.witness_line);
      ZMK_FUZZ_CHECK(back.witness_log == index && back.witness_line == i);
      const CrossStatus other = result.logs[links.witness_log].lines[links.witness_line].status;
      ZMK_FUZZ_CHECK((v.status == CrossStatus::kBusted) != (other == CrossStatus::kBusted));
    }
    return;
  }
  ZMK_FUZZ_CHECK((v.status == CrossStatus::kConfirmed) == (v.charged_here == 0));
  ZMK_FUZZ_CHECK(v.partner_log < logs.size() && v.partner_log != index);
  const CrossLog& other = logs[v.partner_log];
  ZMK_FUZZ_CHECK(v.partner_line < other.lines.size());
  const zmk::LogResult& other_result = result.logs[v.partner_log];
  ZMK_FUZZ_CHECK(!other_result.set_aside);
  ZMK_FUZZ_CHECK(other_result.group == result.logs[index].group);
  const CrossLine& b = other.lines[v.partner_line];
  const LineVerdict& w = other_result.lines[v.partner_line];
  ZMK_FUZZ_CHECK(line.valid() && b.valid());
  ZMK_FUZZ_CHECK(w.partner_log == index && w.partner_line == i);
  ZMK_FUZZ_CHECK(w.round == v.round && v.round >= 1 && v.round <= 3);
  ZMK_FUZZ_CHECK(w.charged_here == v.charged_there && w.charged_there == v.charged_here);
  // The time apart, held to what a verdict holds.
  constexpr std::int64_t kFarthest = std::numeric_limits<std::int32_t>::max();
  ZMK_FUZZ_CHECK(w.dt == -v.dt &&
                 v.dt == std::clamp(line.minute - b.minute, -kFarthest, kFarthest));
  bool within = std::llabs(v.dt) <= options.window;
  bool time_here = (v.charged_here & zmk::kClassTime) != 0;
  bool time_there = (v.charged_there & zmk::kClassTime) != 0;
  bool call_here = (v.charged_here & zmk::kClassCall) != 0;
  bool call_there = (v.charged_there & zmk::kClassCall) != 0;
  switch (v.round) {
    case 1:  // the calls name each other, within the window
      ZMK_FUZZ_CHECK(within && !time_here && !time_there && !call_here && !call_there);
      ZMK_FUZZ_CHECK(line.station == other.station && b.station == logs[index].station);
      break;
    case 2:  // one call busted, within the window
      ZMK_FUZZ_CHECK(within && !time_here && !time_there && call_here != call_there);
      ZMK_FUZZ_CHECK(call_here ? b.station == logs[index].station
                               : line.station == other.station);
      break;
    default:  // the calls name each other, further apart: the time charged to one or both
      ZMK_FUZZ_CHECK(!within && (time_here || time_there) && !call_here && !call_there);
      ZMK_FUZZ_CHECK(line.station == other.station && b.station == logs[index].station);
      break;
  }
}

void CheckResult(const std::vector<CrossLog>& logs, const CrossResult& result,
                 const zmk::CrossOptions& options) {
  ZMK_FUZZ_CHECK(result.logs.size() == logs.size());
  std::vector<int> in_groups(logs.size());
  for (std::uint32_t g = 0; g < result.groups.size(); ++g) {
    for (std::uint32_t index : result.groups[g].logs) {
      ZMK_FUZZ_CHECK(index < logs.size() && result.logs[index].group == g);
      ZMK_FUZZ_CHECK(!result.logs[index].set_aside);
      ++in_groups[index];
    }
    for (std::uint32_t index : result.groups[g].set_aside) {
      ZMK_FUZZ_CHECK(index < logs.size() && result.logs[index].set_aside);
      ++in_groups[index];
    }
  }
  for (std::uint32_t index = 0; index < logs.size(); ++index) {
    ZMK_FUZZ_CHECK(in_groups[index] == 1);
    const zmk::LogResult& r = result.logs[index];
    ZMK_FUZZ_CHECK(r.lines.size() == logs[index].lines.size());
    if (r.set_aside) {
      for (const LineVerdict& v : r.lines) ZMK_FUZZ_CHECK(Unpaired(v) && v.points == 0);
      ZMK_FUZZ_CHECK(r.final_contacts == 0 && r.final_score == 0 && !r.ranked);
      continue;
    }
    std::int64_t contacts = 0, score = 0, checked = 0;
    for (std::uint32_t i = 0; i < r.lines.size(); ++i) {
      CheckLine(logs, result, options, index, i);
      const LineVerdict& v = r.lines[i];
      bool scored = v.counts && (v.notes & (zmk::kNotePeriod | zmk::kNoteRepeat)) == 0;
      contacts += scored;
      score += v.points;
      checked += v.partner_log != kNoPartner;
    }
    ZMK_FUZZ_CHECK(r.final_contacts == contacts && r.final_score == score);
    ZMK_FUZZ_CHECK(r.checked == checked);
  }
}

// The logs given the other way round get the same verdicts.
void CheckReversed(const std::vector<CrossLog>& logs, const CrossResult& result,
                   const zmk::CrossOptions& options) {
  std::vector<CrossLog> reversed(logs.rbegin(), logs.rend());
  CrossResult other = zmk::CrossCheck(reversed, options, 1);
  auto mirrored = [&](std::uint32_t index) {
    return index == kNoPartner ? kNoPartner : static_cast<std::uint32_t>(logs.size() - 1 - index);
  };
  for (std::uint32_t index = 0; index < logs.size(); ++index) {
    const zmk::LogResult& a = result.logs[index];
    const zmk::LogResult& b = other.logs[mirrored(index)];
    ZMK_FUZZ_CHECK(a.set_aside == b.set_aside && a.rank == b.rank);
    ZMK_FUZZ_CHECK(a.final_score == b.final_score && a.final_contacts == b.final_contacts);
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
      const LineVerdict& v = a.lines[i];
      const LineVerdict& w = b.lines[i];
      ZMK_FUZZ_CHECK(v.status == w.status && v.partner_log == mirrored(w.partner_log));
      ZMK_FUZZ_CHECK(v.partner_line == w.partner_line && v.round == w.round);
      ZMK_FUZZ_CHECK(v.charged_here == w.charged_here && v.charged_there == w.charged_there);
      ZMK_FUZZ_CHECK(v.notes == w.notes && v.points == w.points && v.unique == w.unique);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  zmk::CrossContest contest;
  contest.options = OptionsOf(data[0]);
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  PieceLines raw;
  for (std::size_t n = 0; n < kMostLogs && !rest.empty(); ++n) {
    std::size_t end = rest.find(kSeparator);
    std::string_view piece = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view()
                                         : rest.substr(end + kSeparator.size());
    zmk::Reg1TestLog edi;
    std::string error;
    ZMK_FUZZ_CHECK(zmk::ReadReg1TestLog(piece, "", edi, error));
    contest.logs.push_back(
        zmk::CrossLogOfReg1Test(edi, "L" + std::to_string(contest.logs.size()) + ".edi"));
    raw.Add(piece);
  }
  contest.reading.resize(contest.logs.size());
  contest.result = zmk::CrossCheck(contest.logs, contest.options, 1);
  CheckResult(contest.logs, contest.result, contest.options);
  // The check of the logs the other way round and the outputs, each for
  // one input in two: each takes about as long as the check itself, whose
  // groups start a thread each.
  if ((data[0] & 128u) != 0) CheckReversed(contest.logs, contest.result, contest.options);

  if ((data[0] & 64u) == 0) return 0;
  std::size_t bytes = 0;
  zmk::WriteCrossJson(contest, [&](std::string_view text) { bytes += text.size(); }, 1);
  for (std::uint32_t g = 0; g < contest.result.groups.size(); ++g) {
    bytes += zmk::RenderResultsTable(contest, g).size();
    bytes += zmk::RenderErrorListing(contest, raw, g).size();
  }
  for (std::uint32_t log = 0; log < contest.logs.size(); ++log) {
    bytes += zmk::RenderLogCheckReport(contest, raw, log).size();
  }
  bytes += zmk::RenderResultsCsv(contest).size();
  ZMK_FUZZ_CHECK(bytes > 0 || contest.logs.empty());
  return 0;
}
