/*
 * Checks a layout file in two stages. While the file loads, LayoutCheck hears each line, judges
 * its key and number, and notes which line set which field. Finish must come after the last line:
 * it takes the loaded layout and passes it with those line numbers to a LayoutLinter, which checks
 * the forms and the columns that PlanLayout worked out. Findings about lines are held back until
 * then, because LF line ends make them pointless.
 */
#include "explain/layout_findings.h"

#include <algorithm>
#include <array>

#include "platform/limits.h"
#include "text/text_utils.h"
#include "zmklog/layout_plan.h"

namespace zmk {

namespace {

// The candidates for a suggested key. Their order matters when two are equally near, as
// NearestLayoutKey keeps the earlier one.
std::vector<std::string> KnownKeys() {
  std::vector<std::string> keys;
  for (std::string_view key : kPositionKeys) keys.emplace_back(key);
  for (const char* key :
       {"DATEFORMAT", "TIMEFORMAT", "TOTALLINELENGTH", "MEMO", "COUNTRYFILE"})
    keys.emplace_back(key);
  for (const Band& band : kBands) {
    keys.push_back("PHONE" + std::string(band.key));
    keys.push_back("MORSE" + std::string(band.key));
  }
  for (std::string_view key : kQslKeys) keys.emplace_back(key);
  for (char digit = '0'; digit <= '9'; ++digit)
    keys.push_back(std::string("MODECODE") + digit);
  return keys;
}

// The Levenshtein distance: the fewest insertions, deletions and replacements of one character
// that turn `a` into `b`. "MEMMO" and "MEMO" are 1 apart. One row of the table is enough, as each
// row needs just the one before it.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // `row[j]` still holds the previous row's value here; it is saved before being overwritten
      // because the next column needs it as its diagonal.
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The field of a position key, -1 for any other key.
int PositionField(std::string_view key) {
  for (int field = 0; field < kFieldCount; ++field) {
    if (key == kPositionKeys[field]) return field;
  }
  return -1;
}

// The keys whose value is read as a number from 0 to 255; OnLayoutLine checks the range for these
// and no others.
bool IsNumberKey(std::string_view key) {
  return PositionField(key) >= 0 || key == "DATEFORMAT" || key == "TIMEFORMAT" ||
         key == "TOTALLINELENGTH";
}

// Keeps references to all it is given, so the file name, layout, line numbers and findings must
// outlive it. Finish uses one as a local.
class LayoutLinter {
 public:
  // `field_lines` holds the line that set each field, 0 for none.
  LayoutLinter(const std::string& file, const LayoutConfig& layout,
               const std::array<std::int64_t, kFieldCount>& field_lines,
               std::vector<Finding>& findings)
      : file_(file), layout_(layout), field_line_(field_lines), findings_(findings) {}

  void Add(const char* code, std::string text) {
    findings_.push_back({file_, code, std::move(text)});
  }

  void LintForms() {
    if (layout_.DATEFORMAT > 31) {
      Add("date_form", "DATEFORMAT " + std::to_string(layout_.DATEFORMAT) +
                           " is no date form (0 to 31): dates are written as form 0, "
                           "yyyymmdd. Fix: give a form from 0 to 31");
    }
    if (layout_.TIMEFORMAT > 2) {
      Add("time_form",
          "TIMEFORMAT " + std::to_string(layout_.TIMEFORMAT) +
              " is no time form (0 to 2): times are written as form 0, hhmm. Fix: give a "
              "form from 0 to 2");
    }
  }

  void LintColumns() {
    LayoutPlan plan = PlanLayout(layout_);
    if (plan.length == 0) {
      Add("line_length_zero",
          "TOTALLINELENGTH is 0 (missing, or not 1 to 255): every line of ZMK.LOG is "
          "empty. Fix: set TOTALLINELENGTH to the length of a line");
      return;
    }
    // A negative `winner` means the field starts past the line's end; otherwise it is the field
    // that is written in the shared column.
    for (const LeftOutField& out : plan.left_out) {
      int field = out.field;
      if (out.winner < 0) {
        // At least 1, so that the suggested length always takes in the starting column: position
        // 80 with a widest text of 6 needs 85, and with a widest text of 0 it needs 80, not 79.
        std::size_t widest = std::max<std::size_t>(plan.widest[field], 1);
        Add("beyond_line",
            Where(field) + " starts beyond TOTALLINELENGTH " + std::to_string(plan.length) +
                ": it is not written. Fix: move it into the line, or set "
                "TOTALLINELENGTH to " +
                std::to_string(layout_.positions[field] + widest - 1) + " or more");
      } else {
        Add("same_column", Where(field) + " has the column of " +
                               std::string(kPositionKeys[out.winner]) +
                               ", which is written there instead. Fix: give " +
                               std::string(kPositionKeys[field]) +
                               " a column of its own");
      }
    }
    // Compares each placed field with its successor; `k + 1 < size` also holds for an empty list,
    // where `size - 1` would wrap around.
    for (std::size_t k = 0; k + 1 < plan.placed.size(); ++k) {
      LintOverlap(plan, plan.placed[k], plan.placed[k + 1]);
    }
  }

 private:
  // A field's key and column, and the line that set it.
  std::string Where(int field) const {
    std::string where = std::string(kPositionKeys[field]) + " " +
                        std::to_string(layout_.positions[field]);
    if (field_line_[field] > 0)
      where += " (line " + std::to_string(field_line_[field]) + ")";
    return where;
  }

  void LintOverlap(const LayoutPlan& plan, const PlacedField& placed,
                   const PlacedField& next) {
    std::size_t widest = plan.widest[placed.field];
    // A text that just fills the room is no overlap. With column 10, room for 4 and a widest text
    // of 6 there is one, and the next field is told to move to column 16, the first one after the
    // text.
    if (widest <= placed.room) return;
    std::string next_key(kPositionKeys[next.field]);
    Add("overlap", Where(placed.field) + ": a text of up to " + std::to_string(widest) +
                       " characters runs into " + next_key + " at column " +
                       std::to_string(next.column) + ", which is then not written. Fix: move " +
                       next_key + " to column " + std::to_string(placed.column + widest) +
                       " or later");
  }

  const std::string& file_;
  const LayoutConfig& layout_;
  const std::array<std::int64_t, kFieldCount>& field_line_;
  std::vector<Finding>& findings_;
};

}  // namespace

std::string NearestLayoutKey(std::string_view key) {
  std::string nearest;
  // One more than the largest distance accepted, which is 2 for short keys and a quarter of the
  // length for long ones: a 5-letter key allows 2, a 16-letter key 4.
  std::size_t best = std::max<std::size_t>(2, key.size() / 4) + 1;
  for (const std::string& known : KnownKeys()) {
    // The difference of the lengths is the least the distance can be.
    std::size_t apart =
        key.size() > known.size() ? key.size() - known.size() : known.size() - key.size();
    if (apart >= best) continue;
    std::size_t distance = EditDistance(key, known);
    // Strictly less, so the limit itself is refused and the first of several equally near keys
    // stays.
    if (distance < best) {
      best = distance;
      nearest = known;
    }
  }
  return nearest;
}

LayoutCheck::LayoutCheck(const Cp437Table& cp437, const std::string& file)
    : cp437_(cp437), file_(file), shown_(ShowName(file)) {}

void LayoutCheck::OnLayoutLine(std::int64_t number, std::string_view line) {
  // The line is applied to a throwaway layout just to learn whether its key is known; the values
  // set there are dropped.
  LayoutConfig scratch;
  bool known = ApplyLayoutLine(scratch, line);
  KeyValue kv = SplitKeyValue(line);
  std::string key(kv.key());
  if (key.empty()) return;
  std::string at = "line " + std::to_string(number) + ": ";
  auto add = [&](const char* code, std::string text) {
    line_findings_.push_back({file_, code, std::move(text)});
  };
  if (!known) {
    std::string nearest = NearestLayoutKey(key);
    add("unknown_key", at + "the key " + ShowText(cp437_, key) + " is not known" +
                           (nearest.empty() ? "" : " (did you mean " + nearest + "?)") +
                           "; the line changes nothing. Fix: " +
                           (nearest.empty() ? "correct the key or remove the line"
                                            : "write it as " + nearest));
    return;
  }
  int field = PositionField(key);
  // A key given twice overwrites the number, so the findings name its last line. A field never set
  // stays 0, and Where then names no line.
  if (field >= 0) field_lines_[field] = number;
  if (!IsNumberKey(key) || kv.value.empty()) return;
  // A 0 can be meant or can stand for a bad value. The second parse tells them apart, as it yields
  // 0 for a written 0 and -1 otherwise: "0" passes, while "300" is reported.
  if (ReadLayoutNumber(kv.value) == 0 && ParseBoundedLong(kv.value, 0, 0, -1) != 0) {
    add("value_out_of_range",
        at + key + " \"" + ShowText(cp437_, kv.value) +
            "\" is not a number from 1 to 255, taken as 0. Fix: give "
            "a number from 1 to 255 (0 for a field not written)");
  }
}

void LayoutCheck::Finish(const LayoutConfig& layout, const ByteFacts& facts,
                         std::vector<Finding>& findings) const {
  LayoutLinter linter(file_, layout, field_lines_, findings);
  // Ends the check here: with the whole file read as one line, findings about its keys and columns
  // would only follow from the line ends.
  if (facts.OnlyLineFeeds()) {
    linter.Add("layout_lf_only",
               "the lines end with LF alone, so the file reads as one line and every "
               "line of ZMK.LOG is empty. Fix: sed -i 's/$/\\r/' " +
                   shown_);
    return;
  }
  findings.insert(findings.end(), line_findings_.begin(), line_findings_.end());
  linter.LintForms();
  linter.LintColumns();
}

}  // namespace zmk
