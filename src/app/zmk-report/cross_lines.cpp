#include "app/zmk-report/cross_lines.h"

#include <algorithm>
#include <utility>

#include "platform/parallel_for.h"
#include "platform/run_error.h"
#include "platform/text_reader.h"
#include "reg1test/lines.h"
#include "text/file_bytes.h"

namespace zmk {

namespace {

constexpr const char* kReadLinesLocation = "CrossLineStore";
// Files read before their lines are kept together: their bytes are held
// only that long.
constexpr std::size_t kBatch = 256;

// Whether a listing may show the line: anything but a plain confirmation.
bool Listed(const LineVerdict& v) {
  return v.status != CrossStatus::kConfirmed || v.charged_there != 0 || v.notes != 0;
}

// Each log's line numbers that a listing may show.
std::vector<std::vector<LineNumber>> NeededLines(const CrossContest& contest) {
  const std::vector<CrossLog>& logs = contest.logs;
  std::vector<std::vector<LineNumber>> needed(logs.size());
  for (std::uint32_t n = 0; n < logs.size(); ++n) {
    const std::vector<LineVerdict>& verdicts = contest.result.logs[n].lines;
    for (std::uint32_t i = 0; i < verdicts.size(); ++i) {
      const LineVerdict& v = verdicts[i];
      if (!Listed(v)) continue;
      needed[n].push_back(logs[n].lines[i].line);
      if (v.partner_log != kNoPartner) {
        needed[v.partner_log].push_back(logs[v.partner_log].lines[v.partner_line].line);
      }
      LineLinks links = contest.result.logs[n].LinksOf(i);
      if (links.hint_log != kNoPartner) {
        needed[links.hint_log].push_back(logs[links.hint_log].lines[links.hint_line].line);
      }
      if (links.repeats != kNoPartner) needed[n].push_back(logs[n].lines[links.repeats].line);
    }
  }
  for (auto& lines : needed) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  }
  return needed;
}

}  // namespace

void KeepLines(const std::string& bytes, bool data_file, const std::vector<LineNumber>& wanted,
               std::unordered_map<LineNumber, std::string>& kept) {
  std::size_t next = 0;
  auto keep = [&](LineNumber number, std::string_view line) {
    if (number != wanted[next]) return;
    kept.emplace(number, std::string(line));
    ++next;
  };
  LineNumber number = 0;
  if (data_file) {
    MemorySource source(bytes);
    TextReader reader(source);
    while (next < wanted.size() && !reader.AtEnd()) keep(++number, reader.ReadLine(bytes.size()));
    return;
  }
  LineCursor cursor(bytes);
  FileLine line;
  while (next < wanted.size() && cursor.Next(line)) keep(++number, line.bytes);
}

CrossLineStore::CrossLineStore(Env& env, const CrossContest& contest, ThreadStarter& threads) {
  std::vector<std::vector<LineNumber>> needed = NeededLines(contest);
  lines_.resize(contest.logs.size());
  // The files are read through the Env on this thread, a batch at a time,
  // and their lines kept on every core.
  std::vector<std::pair<std::uint32_t, std::string>> batch;
  auto keep = [&] {
    ParallelFor(threads, batch.size(), 0, [&](std::size_t k) {
      std::uint32_t n = batch[k].first;
      KeepLines(batch[k].second, contest.logs[n].data_file, needed[n], lines_[n]);
      batch[k].second = std::string();
    });
    batch.clear();
  };
  for (std::uint32_t n = 0; n < contest.logs.size(); ++n) {
    if (needed[n].empty()) continue;
    try {
      batch.emplace_back(n, ReadFileBytes(env, contest.logs[n].file, kWholeFile,
                                          kReadLinesLocation));
    } catch (const RunError&) {
      // The file went away since it was read: its lines show empty.
    }
    if (batch.size() == kBatch) keep();
  }
  keep();
}

std::string CrossLineStore::Line(std::uint32_t log, LineNumber line) {
  auto found = lines_[log].find(line);
  return found == lines_[log].end() ? std::string() : found->second;
}

}  // namespace zmk
