// The lines read in ranges of the text on several threads, each log object
// by one thread; the tallies added up at the end.
#include "cross_verify.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "json_scan.h"

namespace zmk {

namespace {

// Compares the cross-check's JSON Lines with the expected contest and counts what agrees.
// VerifyCrossJson cuts the text at line ends, and its threads feed the ranges to one shared
// Verifier, each with a tally of its own. Within a range, Object reads a log and hands its
// contacts one by one to Check, which marks lines as seen and injected errors as wrong. Finish
// must run after the threads are joined, because it looks for lines and logs that were not seen
// and settles which errors were found.
constexpr std::size_t kShownWrong = 10;
// More ranges than threads, so a thread that finishes early takes another instead of idling while
// a slow range is read.
constexpr std::size_t kRangesPerThread = 8;

// The output may give a path where the manifest has a bare name: "logs/A.LOG" becomes "A.LOG", and
// a name without a slash is kept whole.
std::string_view BaseOf(std::string_view file) {
  std::size_t slash = file.rfind('/');
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

// One contact as the output states it. The views point into the text being verified, so nothing is
// copied until a comparison needs it.
struct Contact {
  std::int64_t line = 0;
  std::string_view status;
  std::vector<std::pair<std::string_view, std::string_view>> classes;  // class, charged_to
  bool paired = false;
  std::string_view partner_file;
  std::int64_t partner_line = 0;
  std::int64_t points = 0;
};

Contact ReadContact(JsonScan& scan) {
  Contact c;
  std::string_view key;
  scan.BeginObject();
  while (scan.NextKey(key)) {
    if (key == "line") {
      c.line = scan.Int();
    } else if (key == "points") {
      c.points = scan.Int();
    } else if (key == "status") {
      c.status = scan.String();
    } else if (key == "classes") {
      scan.BeginArray();
      while (scan.NextItem()) {
        std::pair<std::string_view, std::string_view> entry;
        scan.BeginObject();
        // Reusing `key` for the inner object is fine, as the outer loop sets it again before
        // looking at it.
        while (scan.NextKey(key)) {
          if (key == "class") {
            entry.first = scan.String();
          } else if (key == "charged_to") {
            entry.second = scan.String();
          } else {
            scan.Skip();
          }
        }
        c.classes.push_back(entry);
      }
    } else if (key == "partner") {
      // A null partner is consumed here and leaves `paired` false, which Check compares with an
      // expected partner_file of -1.
      if (scan.Null()) continue;
      c.paired = true;
      scan.BeginObject();
      while (scan.NextKey(key)) {
        if (key == "file") {
          c.partner_file = scan.String();
        } else if (key == "line") {
          c.partner_line = scan.Int();
        } else {
          scan.Skip();
        }
      }
    } else {
      scan.Skip();
    }
  }
  return c;
}

class Verifier {
 public:
  // The vectors of atomics get their size in the initializer list because atomics can be neither
  // copied nor moved, which a later resize would require.
  explicit Verifier(const ExpectedContest& expected)
      : expected_(expected),
        log_seen_(expected.files.size()),
        injected_wrong_(expected.injected.size()) {
    lines_seen_.resize(expected.files.size());
    for (std::size_t f = 0; f < expected.files.size(); ++f) {
      lines_seen_[f].assign(expected.lines[f].size(), 0);
    }
  }

  // The lines of text[begin, end), which begins at a line's start.
  void Range(std::string_view text, VerifyResult& tally) {
    // Works with or without a newline at the end of the text: when none is found, the rest is the
    // last line and `text` becomes empty.
    while (!text.empty()) {
      std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      if (line.empty()) continue;
      try {
        Object(line, tally);
      } catch (const std::runtime_error& failure) {
        Wrong(tally, -1, failure.what());
      }
    }
  }

  // What was never seen, and the sums.
  void Finish(VerifyResult& result) {
    for (std::size_t f = 0; f < expected_.files.size(); ++f) {
      if (log_seen_[f] == 0) Wrong(result, -1, "no log object for " + expected_.files[f]);
      for (std::size_t r = 0; r < lines_seen_[f].size(); ++r) {
        if (lines_seen_[f][r] != 0) continue;
        // A log that never appeared is reported once, not again for each of its lines. The
        // injected errors on those lines are still marked wrong.
        if (log_seen_[f] != 0) {
          Wrong(result, -1, expected_.files[f] + " line " +
                                std::to_string(r + expected_.first_record_line) + ": missing");
        }
        MarkInjected(expected_.lines[f][r].injected);
      }
    }
    result.injected = static_cast<std::int64_t>(expected_.injected.size());
    for (std::size_t k = 0; k < expected_.injected.size(); ++k) {
      const std::vector<ExpectedClass>& classes = expected_.injected[k];
      // The map entry starts at 0, 0 on first use. Classes of one error share a name, so the first
      // is enough; an empty list goes under "nil".
      auto& [found, injected] = result.by_class[classes.empty() ? "nil" : classes[0].first];
      // An error counts as found only if none of its lines was marked, so a fault on either side's
      // line is enough to lose it.
      const bool right = !injected_wrong_[k];
      found += right;
      ++injected;
      result.injected_found += right;
    }
  }

 private:
  // `wrong` counts on past the limit; only the messages stop. Pass -1 when the fault belongs to no
  // injected error.
  void Wrong(VerifyResult& tally, std::int32_t injected, const std::string& what) {
    ++tally.wrong;
    if (tally.first_wrong.size() < kShownWrong) tally.first_wrong.push_back(what);
    MarkInjected(injected);
  }
  // The two lines of an error sit in logs that different threads may read, hence the atomic flags.
  // They are only ever set to true, so the order of the threads does not matter.
  void MarkInjected(std::int32_t injected) {
    if (injected >= 0) injected_wrong_[injected] = true;
  }

  void Object(std::string_view line, VerifyResult& tally) {
    JsonScan scan(line);
    std::string_view key;
    std::int32_t file = -1;
    bool log = false;
    scan.BeginObject();
    while (scan.NextKey(key)) {
      // "kind" and "file" must come before "contacts" in the object: contacts met before the kind
      // is known are skipped, and those met before the file is known throw.
      if (key == "kind") {
        log = scan.String() == "log";
      } else if (key == "file") {
        auto found = expected_.file_index.find(std::string(BaseOf(scan.String())));
        if (found != expected_.file_index.end()) file = found->second;
      } else if (key == "contacts" && log) {
        if (file < 0) throw std::runtime_error("a log the manifest does not name");
        // The increment returns the earlier count, so exactly one thread gets 0 and goes on.
        // Others throw before touching lines_seen_, which is why that table needs no atomics.
        if (log_seen_[file]++ != 0) {
          throw std::runtime_error("a second log object for " + expected_.files[file]);
        }
        ++tally.logs;
        scan.BeginArray();
        while (scan.NextItem()) Check(file, ReadContact(scan), tally);
      } else {
        scan.Skip();
      }
    }
  }

  // Stops at the first mismatch, so a line adds at most one to `wrong`. The checks run from the
  // line number through status, partner and classes to points.
  void Check(std::int32_t file, const Contact& c, VerifyResult& tally) {
    ++tally.lines;
    const std::string& name = expected_.files[file];
    auto where = [&] { return name + " line " + std::to_string(c.line) + ": "; };
    std::int64_t record = c.line - expected_.first_record_line;
    if (record < 0 || record >= static_cast<std::int64_t>(expected_.lines[file].size())) {
      Wrong(tally, -1, where() + "no such line");
      return;
    }
    const ExpectedLine& e = expected_.lines[file][record];
    if (lines_seen_[file][record]++ != 0) {
      Wrong(tally, e.injected, where() + "twice");
      return;
    }
    const bool outsider = e.status == ExpectedStatus::kOutsider;
    // Counted before the comparisons, so a line that fails them shows as a gap between other_lines
    // and other_confirmed. The two outsider counts work the same way.
    tally.other_lines += e.injected < 0 && !outsider;
    tally.outsiders += outsider;
    if (!IsExpectedStatus(e.status, c.status)) {
      Wrong(tally, e.injected, where() + "status " + std::string(c.status) + ", expected " +
                                   ExpectedStatusName(e.status));
      return;
    }
    // Without an expected partner the contact must be unpaired; otherwise both the file's base
    // name and the line number must match.
    bool partner_right = e.partner_file < 0
                             ? !c.paired
                             : c.paired && BaseOf(c.partner_file) == expected_.files[e.partner_file] &&
                                   c.partner_line == e.partner_line;
    if (!partner_right) {
      Wrong(tally, e.injected, where() + "partner " +
                                   (c.paired ? std::string(c.partner_file) + " line " +
                                                   std::to_string(c.partner_line)
                                             : std::string("none")));
      return;
    }
    std::vector<ExpectedClass> classes;
    for (const auto& [class_name, charged] : c.classes) {
      auto found = expected_.file_index.find(std::string(BaseOf(charged)));
      classes.emplace_back(std::string(class_name),
                           found == expected_.file_index.end() ? -1 : found->second);
    }
    std::sort(classes.begin(), classes.end());
    static const std::vector<ExpectedClass> kNone;
    // A line without an injected error must carry no classes at all. The static empty list lets
    // both cases bind by reference without a copy.
    const std::vector<ExpectedClass>& want = e.injected < 0 ? kNone : expected_.injected[e.injected];
    if (classes != want) {
      std::string shown;
      for (const auto& [class_name, charged] : c.classes) {
        shown += " " + std::string(class_name) + "@" + std::string(BaseOf(charged));
      }
      Wrong(tally, e.injected, where() + "classes" + (shown.empty() ? " none" : shown));
      return;
    }
    if (outsider && c.points <= 0) {
      Wrong(tally, e.injected, where() + "a contact with an outsider scores 0");
      return;
    }
    tally.other_confirmed += e.injected < 0 && !outsider;
    tally.outsiders_unpaired += outsider;
  }

  const ExpectedContest& expected_;
  std::vector<std::atomic<int>> log_seen_;
  std::vector<std::vector<std::uint8_t>> lines_seen_;  // by file: each written by one thread
  std::vector<std::atomic<bool>> injected_wrong_;
};

// Leaves out the injected counts and by_class, which Finish fills once in the sum. The message
// limit is applied again, as each part may bring its own full list.
void Add(const VerifyResult& part, VerifyResult& sum) {
  sum.logs += part.logs;
  sum.lines += part.lines;
  sum.other_lines += part.other_lines;
  sum.other_confirmed += part.other_confirmed;
  sum.outsiders += part.outsiders;
  sum.outsiders_unpaired += part.outsiders_unpaired;
  sum.wrong += part.wrong;
  for (const std::string& what : part.first_wrong) {
    if (sum.first_wrong.size() < kShownWrong) sum.first_wrong.push_back(what);
  }
}

}  // namespace

VerifyResult VerifyCrossJson(const ExpectedContest& expected, std::string_view text,
                             unsigned threads) {
  // hardware_concurrency may return 0 when the number is unknown, so at least one thread is used.
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // The text cut at line ends into ranges that the threads take in turn.
  std::vector<std::string_view> ranges;
  const std::size_t count = threads * kRangesPerThread;
  std::size_t begin = 0;
  for (std::size_t k = 1; k <= count && begin < text.size(); ++k) {
    // Each cut aims at an equal share, then moves on past the next newline. With 160 bytes, 16
    // ranges and a first line whose newline is byte 24, the first range is 0 to 25. The second
    // share would end at 20, so max() lifts it to 25 and the range takes the next whole line.
    std::size_t end = k == count ? text.size() : std::max(begin, text.size() * k / count);
    end = end >= text.size() ? text.size() : text.find('\n', end);
    end = end == std::string_view::npos ? text.size() : end + 1;
    ranges.push_back(text.substr(begin, end - begin));
    begin = end;
  }
  Verifier verifier(expected);
  // One tally per thread, sized before the threads start, so they can count without locks.
  std::vector<VerifyResult> tallies(threads);
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      // The atomic counter hands out each range once; a thread stops when its number is past the
      // last range.
      for (std::size_t k; (k = next++) < ranges.size();) verifier.Range(ranges[k], tallies[t]);
    });
  }
  // Joining makes the threads' plain writes to the tallies and lines_seen_ visible here, so the
  // summing and Finish have to follow it.
  for (std::thread& worker : workers) worker.join();
  VerifyResult result;
  for (const VerifyResult& tally : tallies) Add(tally, result);
  verifier.Finish(result);
  return result;
}

}  // namespace zmk
