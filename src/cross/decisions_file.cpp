// Tested in decisions_file_test.cpp.
#include "cross/decisions_file.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "platform/ascii_case.h"
#include "reg1test/lines.h"
#include "text/ascii.h"

namespace zmk {

namespace {

constexpr std::string_view kVersionWord = "zmk-decisions";
// ParseDecisions drops this UTF-8 byte order mark before it cuts the first line. Left in place it
// would join that line's first word, and neither a target word nor the version word would match.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The quoted flag keeps names apart from syntax: Is() matches bare words only, so a "," or "=" in
// double quotes is read as a value and not as a separator.
struct Token {
  std::string text;
  bool quoted = false;

  bool Is(std::string_view word) const { return !quoted && text == word; }
};

// A line cut into its words and its reason.
struct Words {
  std::vector<Token> tokens;
  // Unset when the line has no "--", empty when only blanks follow it; ReadLine answers the two
  // cases with different messages.
  std::optional<std::string> reason;  // what follows "--"
  std::string error;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A quoted word from text[at] (the opening quote) on; `at` ends past the
// closing quote. False when the quote is not closed.
bool ReadQuoted(std::string_view text, std::size_t& at, std::string& word) {
  // The loop steps over the opening quote first. Characters are appended to `word`, which is not
  // cleared, so CutWords can pass a text that already holds "by=".
  for (++at; at < text.size(); ++at) {
    char c = text[at];
    if (c == '"') {
      ++at;
      return true;
    }
    // A backslash escapes only a quote or another backslash; before any other character it stands
    // for itself, so "a\b" in quotes stays a\b. TargetWord writes the same two escapes.
    if (c == '\\' && at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '\\')) {
      c = text[++at];
    }
    word += c;
  }
  return false;
}

// Cuts from left to right and stops at the first error, at a comment or at "--". A comma is a
// token of its own even without blanks around it: "SO,SOSB" gives three tokens.
Words CutWords(std::string_view text) {
  Words words;
  std::size_t at = 0;
  while (at < text.size()) {
    char c = text[at];
    if (IsBlank(c)) {
      ++at;
    } else if (c == '#') {
      break;  // a comment to the end of the line
    } else if (c == ',') {
      words.tokens.push_back({",", false});
      ++at;
    } else if (c == '"') {
      Token token{"", true};
      if (!ReadQuoted(text, at, token.text)) {
        words.error = "a quote that is not closed";
        return words;
      }
      // After the closing quote only a blank, a comma or the end of the line may follow, so that
      // "a"b is refused and not split silently into two words.
      if (at < text.size() && !IsBlank(text[at]) && text[at] != ',') {
        words.error = "a quoted word runs on after its closing quote";
        return words;
      }
      words.tokens.push_back(std::move(token));
    } else {
      // A bare word ends at a blank, a comma or a quote but not at "#". So a.edi#0123456789ab
      // stays one word, and "#" opens a comment only where a word would begin.
      std::size_t end = at;
      while (end < text.size() && !IsBlank(text[end]) && text[end] != ',' && text[end] != '"') {
        ++end;
      }
      std::string_view word = text.substr(at, end - at);
      if (end < text.size() && text[end] == '"') {
        // by="A Name": a key's quoted value joins it.
        Token token{std::string(word), false};
        // The token stays unquoted: by="Jan Novak" becomes the bare token by=Jan Novak, which
        // Argument and ReadByAndOn still know by its key. A quote after anything but "=" is an
        // error.
        if (word.empty() || word.back() != '=' || !ReadQuoted(text, end, token.text)) {
          words.error = "a quote inside a word (quote the whole word)";
          return words;
        }
        words.tokens.push_back(std::move(token));
        at = end;
        continue;
      }
      // Only a word that is exactly "--" starts the reason. The rest of the line is taken from the
      // raw text, so commas, quotes and "#" in a reason are kept as written.
      if (word == "--") {
        words.reason = std::string(ascii::Trim(text.substr(end)));
        return words;
      }
      words.tokens.push_back({std::string(word), false});
      at = end;
    }
  }
  return words;
}

// True for an empty text as well; ParseLogRef checks the length first.
bool IsHexDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

// NAME#HASH, cut at its last "#".
bool ParseLogRef(std::string_view text, LogRef& log) {
  // The last "#" is the cut because a name may hold one itself: a#b.edi#0123456789ab gives the
  // name a#b.edi. A mark at position 0 would leave no name and is refused.
  std::size_t mark = text.rfind('#');
  if (mark == std::string_view::npos || mark == 0) return false;
  std::string_view hash = text.substr(mark + 1);
  if (hash.size() != kTargetHashDigits || !IsHexDigits(hash)) return false;
  log.name = std::string(text.substr(0, mark));
  log.hash.clear();
  // Lower case makes ...89AB and ...89ab the same log, both for operator== and for the map keys of
  // ContradictionFinder.
  for (char c : hash) log.hash += AsciiLower(c);
  return true;
}

// NAME#HASH:LINE.
bool ParseLineRef(std::string_view text, LineRef& line) {
  std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return false;
  std::string_view number = text.substr(colon + 1);
  // Twelve digits at most keep the sum below far inside 64 bits, so it needs no overflow check.
  if (number.empty() || number.size() > 12 || !ascii::AllDigits(number)) return false;
  line.line = 0;
  for (char c : number) line.line = line.line * 10 + static_cast<std::uint64_t>(c - '0');
  // Lines count from 1, so 0 is refused. `line` may be partly filled when this returns false;
  // callers then drop the decision.
  return line.line > 0 && ParseLogRef(text.substr(0, colon), line.log);
}

bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // These are the places of the digits, all but the two hyphens. They are checked before number()
  // runs, which subtracts '0' without a test of its own.
  for (std::size_t k : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[k] < '0' || text[k] > '9') return false;
  }
  auto number = [&](std::size_t at, std::size_t size) {
    int value = 0;
    for (std::size_t k = at; k < at + size; ++k) value = value * 10 + (text[k] - '0');
    return value;
  };
  int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  // February has 29 days here and the leap year test below takes the day back: 2016-02-30 fails on
  // the table, 2015-02-29 on the leap test, and 2016-02-29 passes.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return !(month == 2 && day == 29 && !leap);
}

// A whole number of minutes with an optional sign.
bool ParseMinutes(std::string_view text, std::int32_t& minutes) {
  bool negative = !text.empty() && text[0] == '-';
  // One sign at most is removed; in "+-3" the second sign stays and fails the digit test.
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  // Six digits fit in 32 bits, so the value can be summed first and held against the limit after:
  // 20000 is read, then refused as more than 10080.
  if (text.empty() || text.size() > 6 || !ascii::AllDigits(text)) return false;
  std::int32_t value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  if (value > kLargestClockMinutes) return false;
  minutes = negative ? -value : value;
  return true;
}

// An action word counts only together with its target: "section" stands in the table twice, as
// kSection on a log and as kSectionList on the contest.
struct ActionName {
  DecisionTarget target;
  const char* name;
  DecisionAction action;
};

// This table serves reading, writing and messages: ReadAction searches it, DecisionActionName
// turns it round, and ActionsOf lists it in this order. A new action needs a row here, and a case
// in ReadArguments if it takes arguments.
constexpr ActionName kActions[] = {
    {DecisionTarget::kLine, "confirm", DecisionAction::kConfirm},
    {DecisionTarget::kLine, "void", DecisionAction::kVoid},
    {DecisionTarget::kLine, "pair", DecisionAction::kPair},
    {DecisionTarget::kLine, "unpair", DecisionAction::kUnpair},
    {DecisionTarget::kLog, "check-log", DecisionAction::kCheckLog},
    {DecisionTarget::kLog, "late", DecisionAction::kLate},
    {DecisionTarget::kLog, "remove", DecisionAction::kRemove},
    {DecisionTarget::kLog, "disqualify", DecisionAction::kDisqualify},
    {DecisionTarget::kLog, "section", DecisionAction::kSection},
    {DecisionTarget::kLog, "clock", DecisionAction::kClock},
    {DecisionTarget::kLog, "charset", DecisionAction::kCharset},
    {DecisionTarget::kLog, "note", DecisionAction::kNote},
    {DecisionTarget::kContest, "status", DecisionAction::kStatus},
    {DecisionTarget::kContest, "comments-until", DecisionAction::kCommentsUntil},
    {DecisionTarget::kContest, "section", DecisionAction::kSectionList},
};

const char* TargetName(DecisionTarget target) {
  switch (target) {
    case DecisionTarget::kContest: return "contest";
    case DecisionTarget::kLog: return "log";
    case DecisionTarget::kLine: return "line";
  }
  return "";
}

std::string ActionsOf(DecisionTarget target) {
  std::string list;
  for (const ActionName& a : kActions) {
    if (a.target != target) continue;
    if (!list.empty()) list += ", ";
    list += a.name;
  }
  return list;
}

// The words of one decision, read from the front.
class DecisionReader {
 public:
  // Both references are kept, so the tokens and the decision must outlive the reader. The decision
  // is filled while reading and is half done after an error.
  DecisionReader(const std::vector<Token>& tokens, Decision& decision)
      : tokens_(tokens), d_(decision) {}

  // Reads the decision; the error when it is not one.
  std::string Read() {
    // The order matters: the target decides which actions are allowed, and the action decides
    // which arguments are read. The first error ends the reading, so a line gives at most one
    // error here.
    std::string error = ReadTarget();
    if (error.empty()) error = ReadAction();
    if (error.empty()) error = ReadArguments();
    if (error.empty()) error = ReadByAndOn();
    return error;
  }

 private:
  bool More() const { return at_ < tokens_.size(); }
  // Does not check the end; call it only when More() holds.
  const Token& Next() { return tokens_[at_++]; }

  std::string ReadTarget() {
    // No More() test is needed, as ReadLine passes at least one token.
    const Token& kind = Next();
    if (kind.Is("contest")) {
      d_.target = DecisionTarget::kContest;
      return "";
    }
    if (kind.Is("log")) {
      d_.target = DecisionTarget::kLog;
      // Only the text is used, so the target may be in quotes, as a name with a blank must be.
      if (!More() || !ParseLogRef(Next().text, d_.line.log)) {
        return "a log is named NAME#HASH: its name and the first 12 hex digits of its SHA-256";
      }
      return "";
    }
    if (kind.Is("line")) {
      d_.target = DecisionTarget::kLine;
      if (!More() || !ParseLineRef(Next().text, d_.line)) {
        return "a line is named NAME#HASH:LINE: its log's name, the first 12 hex digits of the "
               "log's SHA-256 and the line's number";
      }
      return "";
    }
    return "a decision begins with contest, log or line, not " + Quoted(kind.text);
  }

  std::string ReadAction() {
    if (!More()) return std::string("no action: a ") + TargetName(d_.target) + " takes " +
                        ActionsOf(d_.target);
    const Token& word = Next();
    for (const ActionName& a : kActions) {
      if (a.target == d_.target && word.Is(a.name)) {
        d_.action = a.action;
        return "";
      }
    }
    return "unknown action " + Quoted(word.text) + ": a " + TargetName(d_.target) + " takes " +
           ActionsOf(d_.target);
  }

  // The next word, when it is not by= or on=.
  const Token* Argument() {
    // Leaves at_ in place when it returns null, so that ReadByAndOn finds the by= or on= word
    // still unread. A value that begins with by= can be given in quotes.
    if (!More()) return nullptr;
    const Token& t = tokens_[at_];
    if (!t.quoted && (t.text.rfind("by=", 0) == 0 || t.text.rfind("on=", 0) == 0)) return nullptr;
    ++at_;
    return &t;
  }

  std::string ReadArguments() {
    const char* name = DecisionActionName(d_.action);
    switch (d_.action) {
      case DecisionAction::kPair: {
        const Token* kind = Argument();
        // The second word "line" is required: "pair b.edi#0123456789ab:2" without it ends in the
        // message below.
        const Token* other = kind && kind->Is("line") ? Argument() : nullptr;
        if (!other || !ParseLineRef(other->text, d_.other)) {
          return "pair takes the other line: pair line NAME#HASH:LINE";
        }
        // OnLine also relies on this: as the two lines are in different logs, one pair decision
        // cannot clash with itself.
        if (d_.other.log == d_.line.log) return "pair names two lines of one log";
        return "";
      }
      case DecisionAction::kSection:
      case DecisionAction::kCharset: {
        const Token* value = Argument();
        if (!value || value->text.empty() || value->Is(",")) {
          return std::string(name) + " takes a name";
        }
        d_.value = value->text;
        return "";
      }
      case DecisionAction::kClock: {
        const Token* value = Argument();
        if (!value || !ParseMinutes(value->text, d_.minutes)) {
          return "clock takes the log's offset in whole minutes, at most " +
                 std::to_string(kLargestClockMinutes) + " either way (clock 12, clock -3)";
        }
        return "";
      }
      case DecisionAction::kStatus: {
        const Token* value = Argument();
        if (!value || !(value->Is("preliminary") || value->Is("final"))) {
          return "status is preliminary or final";
        }
        d_.value = value->text;
        return "";
      }
      case DecisionAction::kCommentsUntil: {
        const Token* value = Argument();
        if (!value || !IsDate(value->text)) return "comments-until takes a date, YYYY-MM-DD";
        d_.value = value->text;
        return "";
      }
      case DecisionAction::kSectionList:
        return ReadSectionList();
      default:
        return "";
    }
  }

  // NAME = SPELLING, SPELLING, ...
  std::string ReadSectionList() {
    const char* form = "a section list reads: contest section NAME = SPELLING, SPELLING, ...";
    const Token* name = Argument();
    const Token* equals = name ? Argument() : nullptr;
    // The "=" must be a word of its own, with blanks around it; "SINGLE=single" is one word and
    // gets the form message.
    if (!name || name->Is(",") || name->text.empty() || !equals || !equals->Is("=")) return form;
    d_.value = name->text;
    for (;;) {
      const Token* spelling = Argument();
      // The key must not be empty either, so a quoted spelling of nothing but blanks is refused.
      // After a last comma, as in "= single, -- x", no word follows and the form message is
      // returned.
      if (!spelling || spelling->Is(",") || SectionKey(spelling->text).empty()) return form;
      d_.spellings.push_back(spelling->text);
      // Without a comma the list is over. Words left behind it are not judged here; ReadByAndOn
      // reports them as too many.
      if (!More() || !tokens_[at_].Is(",")) return "";
      ++at_;
    }
  }

  std::string ReadByAndOn() {
    // by= and on= may come in either order. Actions without arguments come straight here, so a
    // stray word after "confirm" is caught at this point.
    while (More()) {
      const Token& t = Next();
      bool by = !t.quoted && t.text.rfind("by=", 0) == 0;
      bool on = !t.quoted && t.text.rfind("on=", 0) == 0;
      if (!by && !on) return "a word too many: " + Quoted(t.text);
      std::string& field = by ? d_.by : d_.on;
      // An empty field means not given yet. That holds because an empty by= and an empty on= are
      // both errors below.
      if (!field.empty()) return std::string(by ? "by=" : "on=") + " given twice";
      field = t.text.substr(3);
      if (by && field.empty()) return "by= takes who decided";
      if (on && !IsDate(field)) return "on= takes a date, YYYY-MM-DD";
    }
    return "";
  }

  const std::vector<Token>& tokens_;
  Decision& d_;
  std::size_t at_ = 0;
};

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Without the cast, where char is signed, bytes from 0x80 up would be negative, fall below
    // 0x20 and make every non-ASCII text a control character.
    auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7F;
  });
}

// One line of the file into `file`: a decision, or an error, or nothing.
void ReadLine(std::string_view text, std::uint32_t at, bool& seen_decision, DecisionsFile& file) {
  auto fail = [&](std::string what) { file.errors.push_back({at, std::move(what)}); };
  // Encoding and control characters are checked on the whole line, comments and reasons included,
  // before any of its words can be quoted in a message.
  if (!IsUtf8(text)) return fail("the line is not UTF-8");
  if (HasControl(text)) return fail("the line holds a control character");
  Words words = CutWords(text);
  if (!words.error.empty()) return fail(words.error);
  if (words.tokens.empty()) {
    if (words.reason) fail("a reason without a decision");
    return;
  }
  // Blank and comment lines have returned above without touching seen_decision, so they may stand
  // before the version line. A second version line, or one after a faulty decision, is refused.
  if (words.tokens[0].Is(kVersionWord)) {
    if (seen_decision) return fail("the version line comes first");
    seen_decision = true;
    if (words.tokens.size() != 2 || words.reason) return fail("the version line reads: zmk-decisions 1");
    if (!words.tokens[1].Is("1")) {
      return fail("version " + Quoted(words.tokens[1].text) + " is not known: this program reads 1");
    }
    return;
  }
  seen_decision = true;
  Decision d;
  d.at = at;
  std::string error = DecisionReader(words.tokens, d).Read();
  if (!error.empty()) return fail(error);
  if (!words.reason) return fail("no reason: a decision ends with \" -- \" and why it was taken");
  if (words.reason->empty()) return fail("the reason is empty");
  d.reason = std::move(*words.reason);
  // Reached only when the whole line is sound, so a faulty line never takes part in the search for
  // contradictions.
  file.decisions.push_back(std::move(d));
}

std::string FirstAt(const Decision& d) { return " (line " + std::to_string(d.at) + ")"; }

// What the decisions say against each other.
class ContradictionFinder {
 public:
  // The maps hold pointers into file.decisions. They stay valid because Find adds to the errors
  // only; nothing may be added to the decisions while it runs.
  explicit ContradictionFinder(DecisionsFile& file) : file_(file) {}

  void Find() {
    for (const Decision& d : file_.decisions) Look(d);
    // This waits until all decisions are seen, since a section list may come after the log
    // decision that names it. Without any list, every section name is accepted.
    for (const Decision* d : log_sections_) {
      if (!lists_.empty() && lists_.count(SectionKey(d->value)) == 0) {
        Fail(*d, "section " + Quoted(d->value) + " is none of the contest's sections");
      }
    }
  }

 private:
  void Fail(const Decision& d, std::string what) { file_.errors.push_back({d.at, std::move(what)}); }

  void OnLine(const Decision& d, const LineRef& line) {
    // The first decision on a line keeps its place in the map, so later ones are all reported
    // against it.
    auto [first, fresh] = lines_.emplace(LineTargetText(line), &d);
    if (fresh) return;
    const Decision& e = *first->second;
    bool pairs = d.action == DecisionAction::kPair && e.action == DecisionAction::kPair;
    Fail(d, LineTargetText(line) + (pairs ? " is paired twice" : " has a decision already") +
                FirstAt(e));
  }

  // At most one decision of each kind on a log; the roles are one kind.
  void OnLog(const Decision& d) {
    const char* kind = nullptr;
    switch (d.action) {
      case DecisionAction::kCheckLog:
      case DecisionAction::kLate:
      case DecisionAction::kRemove:
      case DecisionAction::kDisqualify: kind = "a check-log, late, remove or disqualify"; break;
      case DecisionAction::kSection: kind = "a section"; log_sections_.push_back(&d); break;
      case DecisionAction::kClock: kind = "a clock"; break;
      case DecisionAction::kCharset: kind = "a charset"; break;
      default: return;
    }
    // The kind is part of the key, so a log may have a section and a clock but not two clocks. A
    // line break cannot occur in a target read from one line, which keeps the two parts apart.
    auto [first, fresh] = logs_.emplace(LogTargetText(d.line.log) + "\n" + kind, &d);
    if (!fresh) {
      Fail(d, LogTargetText(d.line.log) + " has " + kind + " decision already" +
                  FirstAt(*first->second));
    }
  }

  void OnContest(const Decision& d) {
    if (d.action == DecisionAction::kSectionList) {
      auto [first, fresh] = lists_.emplace(SectionKey(d.value), &d);
      // A list given twice returns here, before its spellings are entered, so it causes a single
      // error.
      if (!fresh) return Fail(d, "section " + Quoted(d.value) + " is listed twice" + FirstAt(*first->second));
      for (const std::string& spelling : d.spellings) {
        auto [taken, free] = spellings_.emplace(SectionKey(spelling), &d);
        // A spelling repeated within one list is allowed, also in other letters: "SO, so" has one
        // key and the same decision. Only a spelling held by another list is an error.
        if (!free && taken->second != &d) {
          Fail(d, "the spelling " + Quoted(spelling) + " is in another section's list" +
                      FirstAt(*taken->second));
        }
      }
      return;
    }
    auto [first, fresh] = contest_.emplace(d.action, &d);
    if (!fresh) {
      Fail(d, std::string("the contest has a ") + DecisionActionName(d.action) + " already" +
                  FirstAt(*first->second));
    }
  }

  void Look(const Decision& d) {
    switch (d.target) {
      case DecisionTarget::kLine:
        OnLine(d, d.line);
        // A pair takes up both its lines: after "A pair line B", any further decision on B is
        // reported too.
        if (d.action == DecisionAction::kPair) OnLine(d, d.other);
        break;
      case DecisionTarget::kLog: OnLog(d); break;
      case DecisionTarget::kContest: OnContest(d); break;
    }
  }

  DecisionsFile& file_;
  std::map<std::string, const Decision*> lines_, logs_, lists_, spellings_;
  std::map<DecisionAction, const Decision*> contest_;
  std::vector<const Decision*> log_sections_;
};

// Names that CutWords would cut, unescape or take for a comment need quotes. The last "#" always
// belongs to the hash, but one inside the name is quoted as well.
bool NeedsQuotes(std::string_view name) {
  return name.empty() || std::any_of(name.begin(), name.end(), [](char c) {
           return IsBlank(c) || c == '"' || c == '\\' || c == ',' || c == '#';
         }) || name.substr(0, 2) == "--";
}

// The whole word is quoted, hash and line number included, because a quote may not open inside a
// bare word. The name say "hi".edi is written "say \"hi\".edi#0123456789ab:42".
std::string TargetWord(const std::string& word, std::string_view name) {
  if (!NeedsQuotes(name)) return word;
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

const char* DecisionActionName(DecisionAction action) {
  for (const ActionName& a : kActions) {
    if (a.action == action) return a.name;
  }
  return "";
}

DecisionsFile ParseDecisions(std::string_view bytes) {
  DecisionsFile file;
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  bool seen_decision = false;
  std::uint32_t at = 0;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without a line feed is read like the others: find gives npos, substr takes all
    // that is left, and the loop ends.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // One CR is dropped for CR LF files; left in, it would be refused as a control character.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Every line is counted, blank ones too, so `at` is the number an editor shows.
    ReadLine(line, ++at, seen_decision, file);
  }
  ContradictionFinder(file).Find();
  // The contradictions were added after all the reading errors and are sorted in among them here.
  // The sort is stable, so several errors of one line keep the order in which they were found.
  std::stable_sort(file.errors.begin(), file.errors.end(),
                   [](const DecisionsError& a, const DecisionsError& b) { return a.at < b.at; });
  return file;
}

std::string LogTargetText(const LogRef& log) {
  std::string word = log.name + "#" + log.hash;
  return TargetWord(word, log.name);
}

std::string LineTargetText(const LineRef& line) {
  std::string word = line.log.name + "#" + line.log.hash + ":" + std::to_string(line.line);
  return TargetWord(word, line.log.name);
}

std::string SectionKey(std::string_view name) {
  std::string key;
  bool blank = false;
  for (char c : ascii::Trim(name)) {
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    // The blank is written only when another character follows, so a run of blanks and tabs
    // becomes one: "so   6h" gives "SO 6H". Bytes outside a to z stay as they are.
    if (blank) key += ' ';
    blank = false;
    key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return key;
}

}  // namespace zmk
