// The manifest read in one pass: the injected errors (which come first)
// kept by the names of their files until the files are known.
#include "contest_manifest.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "json_scan.h"
#include "mapped_file.h"

namespace zmk {

namespace {

// Turns manifest.json into the table of expected lines that the cross-check is compared with.
// ReadManifest walks the text once: ReadFile appends a file's name and records, while ReadInjected
// only collects entries, since these name files not yet read. Apply then runs over the collected
// entries, finding lines through FileOf and LineOf and overwriting the status and partner that
// ReadFile gave them. Helpers report bad input by throwing std::runtime_error, which ReadManifest
// turns into false and a message.
struct InjectedEntry {
  std::string_view class_name, file, partner_file;
  std::int64_t line = 0, partner_line = -1;  // -1: none
  std::vector<std::string_view> charged;
};

// Members may come in any order, and one left out keeps its default. The views point into the
// scanned text, so an entry must not outlive it.
InjectedEntry ReadInjected(JsonScan& scan) {
  InjectedEntry entry;
  std::string_view key;
  scan.BeginObject();
  while (scan.NextKey(key)) {
    if (key == "class") {
      entry.class_name = scan.String();
    } else if (key == "file") {
      entry.file = scan.String();
    } else if (key == "line") {
      entry.line = scan.Int();
    } else if (key == "partner_file") {
      entry.partner_file = scan.String();
    } else if (key == "partner_line") {
      // Null() consumes a null and leaves -1 standing; otherwise nothing has been read yet and
      // Int() takes the number.
      if (!scan.Null()) entry.partner_line = scan.Int();
    } else if (key == "charged") {
      scan.BeginArray();
      while (scan.NextItem()) entry.charged.push_back(scan.String());
    } else {
      scan.Skip();
    }
  }
  return entry;
}

// A file's entry: its name, and the partner of each record.
void ReadFile(JsonScan& scan, ExpectedContest& expected) {
  std::string_view key;
  std::vector<ExpectedLine> lines;
  scan.BeginObject();
  while (scan.NextKey(key)) {
    if (key == "name") {
      std::string name(scan.String());
      // The index is the count of files before the push, so the first file gets 0. The emplace
      // must come before the push_back.
      expected.file_index.emplace(name, static_cast<std::int32_t>(expected.files.size()));
      expected.files.push_back(name);
    } else if (key == "partners") {
      scan.BeginArray();
      while (scan.NextItem()) {
        ExpectedLine line;
        if (scan.Null()) {
          line.status = ExpectedStatus::kOutsider;  // unless an injected error says why
        } else {
          scan.BeginArray();
          // NextItem steps over the separator, so it has to run before each number. The third call
          // must return false, which also moves past the closing bracket.
          scan.NextItem();
          line.partner_file = static_cast<std::int32_t>(scan.Int());
          scan.NextItem();
          line.partner_line = static_cast<std::int32_t>(scan.Int());
          if (scan.NextItem()) throw std::runtime_error("a partner of more than two numbers");
        }
        lines.push_back(line);
      }
    } else {
      scan.Skip();
    }
  }
  // Pushed once per entry, in step with the name, so that lines[f] belongs to files[f].
  expected.lines.push_back(std::move(lines));
}

std::int32_t FileOf(const ExpectedContest& expected, std::string_view name) {
  auto found = expected.file_index.find(std::string(name));
  if (found == expected.file_index.end()) {
    throw std::runtime_error("an injected error names no file: " + std::string(name));
  }
  return found->second;
}

ExpectedLine& LineOf(ExpectedContest& expected, std::int32_t file, std::int64_t line) {
  auto& lines = expected.lines[file];
  std::int64_t record = line - expected.first_record_line;
  if (record < 0 || record >= static_cast<std::int64_t>(lines.size())) {
    throw std::runtime_error("an injected error names no line: " + expected.files[file] + " " +
                             std::to_string(line));
  }
  return lines[record];
}

// What an injected error makes of its lines.
void Apply(const InjectedEntry& entry, ExpectedContest& expected) {
  // The place this error's classes will take. Both ways out of the function push exactly one list,
  // which keeps injected[index] matched to the index stored in the lines.
  const auto index = static_cast<std::int32_t>(expected.injected.size());
  const std::int32_t file = FileOf(expected, entry.file);
  ExpectedLine& line = LineOf(expected, file, entry.line);
  line.injected = index;
  std::vector<ExpectedClass> classes;
  // Only one line shows this error, so no second line is looked up, and the pushed class list
  // stays empty.
  if (entry.class_name == "nil") {
    line.status = ExpectedStatus::kNil;
    line.partner_file = -1;
    expected.injected.push_back(classes);
    return;
  }
  bool line_charged = false, partner_charged = false;
  const std::int32_t partner_file = FileOf(expected, entry.partner_file);
  for (std::string_view charged : entry.charged) {
    std::int32_t at = FileOf(expected, charged);
    // Being charged is decided per side. An error of class "time" charged to files 3 and 7 gives
    // both lines kError and the list (time, 3), (time, 7); charged to 3 alone, the line in 7 stays
    // kConfirmed but shares the same list.
    line_charged |= at == file;
    partner_charged |= at == partner_file;
    classes.emplace_back(std::string(entry.class_name), at);
  }
  // The verifier sorts what it read the same way, so the two lists can be compared whole, whatever
  // order they were written in.
  std::sort(classes.begin(), classes.end());
  line.status = line_charged ? ExpectedStatus::kError : ExpectedStatus::kConfirmed;
  line.partner_file = partner_file;
  line.partner_line = static_cast<std::int32_t>(entry.partner_line);
  // The other side gets the mirror image: same error index, partner pointing back. A partner_line
  // left at -1 is rejected here by LineOf when first_record_line is 0 or more.
  ExpectedLine& other = LineOf(expected, partner_file, entry.partner_line);
  other.injected = index;
  other.status = partner_charged ? ExpectedStatus::kError : ExpectedStatus::kConfirmed;
  other.partner_file = file;
  other.partner_line = static_cast<std::int32_t>(entry.line);
  expected.injected.push_back(std::move(classes));
}

}  // namespace

// These words are compared with the status text of the cross-check's output, so changing one
// changes what passes.
const char* ExpectedStatusName(ExpectedStatus status) {
  switch (status) {
    case ExpectedStatus::kConfirmed:
      return "confirmed";
    case ExpectedStatus::kError:
      return "error";
    case ExpectedStatus::kOutsider:
      return "no_log";
    case ExpectedStatus::kNil:
      break;
  }
  return "nil";
}

bool IsExpectedStatus(ExpectedStatus expected, std::string_view status) {
  return status == ExpectedStatusName(expected);
}

// Fills `expected` as it reads, so after a false return it may be partly filled. The mapping is
// opened outside the try block and outlives the views held in `injected`.
bool ReadManifest(const std::string& path, ExpectedContest& expected, std::string& error) {
  MappedFile file;
  if (!file.Open(path, error)) return false;
  try {
    JsonScan scan(file.bytes());
    std::vector<InjectedEntry> injected;
    std::string_view key;
    scan.BeginObject();
    while (scan.NextKey(key)) {
      if (key == "first_record_line") {
        expected.first_record_line = static_cast<std::int32_t>(scan.Int());
      } else if (key == "injected") {
        scan.BeginArray();
        while (scan.NextItem()) injected.push_back(ReadInjected(scan));
      } else if (key == "files") {
        scan.BeginArray();
        while (scan.NextItem()) ReadFile(scan, expected);
      } else {
        scan.Skip();
      }
    }
    // Must wait for the end of the scan: Apply needs the file index, the records and
    // first_record_line, wherever they stood in the text.
    for (const InjectedEntry& entry : injected) Apply(entry, expected);
  } catch (const std::runtime_error& failure) {
    error = path + ": " + failure.what();
    return false;
  }
  return true;
}

}  // namespace zmk
