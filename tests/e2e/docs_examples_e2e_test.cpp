// The documents cannot drift from the programs: every example command of
// README.md, docs/*.md and the man pages stands in docs/examples.sh, which
// runs them all on the example and checks what the documents say they
// print; and the outputs the documents quote (the example's report, its
// export, the lines its faults give) are what the programs print today.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "zmk_runner.h"

namespace zmk_test {
namespace {

const std::string kSource = ZMK_SOURCE_DIR;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A command as it is compared: roff escapes undone, no comment at its end,
// no blanks around it.
std::string Normal(std::string line) {
  static const std::vector<std::pair<std::string, std::string>> kEscapes = {
      {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\-", "-"},
      {"\\e", "\\"},  {"\\&", ""},     {"\\%", ""}};
  for (const auto& [escape, text] : kEscapes) {
    for (std::size_t at; (at = line.find(escape)) != std::string::npos;) {
      line.replace(at, escape.size(), text);
    }
  }
  line = std::regex_replace(line, std::regex(R"(\s+#\s.*$)"), "");
  std::size_t first = line.find_first_not_of(' ');
  std::size_t last = line.find_last_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

bool IsCommandWord(const std::string& line) {
  static const std::set<std::string> kWords = {"zmk", "zmk-report", "export", "cd",
                                               "for", "ls",         "sed"};
  std::string text = line.rfind("$ ", 0) == 0 ? line.substr(2) : line;
  return kWords.count(text.substr(0, text.find(' '))) > 0;
}

struct Examples {
  std::vector<std::string> commands;
  std::vector<std::string> outputs;  // lines the documents show a command print
};

// The Markdown documents: README.md and docs/*.md.
std::vector<std::string> MarkdownDocuments() {
  std::vector<std::string> paths = {kSource + "/README.md"};
  for (const auto& entry : std::filesystem::directory_iterator(kSource + "/docs")) {
    if (entry.path().extension() == ".md") paths.push_back(entry.path().string());
  }
  return paths;
}

// The indented code blocks of a Markdown document whose first line is a
// command; a block goes on over empty lines while the next line is still
// indented. In a block with "$ " prompts the lines after "$ " are commands
// and the others what they print; in a block without, every line is a
// command.
void MarkdownExamples(const std::string& path, Examples& examples) {
  std::vector<std::string> lines = LinesOf(TempDir::ReadPath(path));
  auto indented = [&](std::size_t n) { return lines[n].rfind("    ", 0) == 0; };
  for (std::size_t n = 1; n < lines.size(); ++n) {
    if (!lines[n - 1].empty() || !indented(n)) continue;
    std::vector<std::string> block;
    for (; n < lines.size(); ++n) {
      std::size_t next = n;
      while (next < lines.size() && lines[next].empty()) ++next;
      if (next == lines.size() || !indented(next)) break;
      for (; n < next; ++n) block.push_back("");
      block.push_back(Normal(lines[n]));
    }
    if (!IsCommandWord(block[0])) continue;
    bool prompts = std::any_of(block.begin(), block.end(), [](const std::string& line) {
      return line.rfind("$ ", 0) == 0;
    });
    for (const std::string& line : block) {
      if (line.rfind("$ ", 0) == 0) {
        examples.commands.push_back(line.substr(2));
      } else if (prompts) {
        examples.outputs.push_back(line);
      } else if (line.find("DATAFILE...") == std::string::npos) {
        examples.commands.push_back(line);
      }
    }
  }
}

// The .EX blocks of each EXAMPLES section: lines after "$ " are commands,
// the other lines of such a block what they print; a block marked as a
// script is commands throughout; any other block shows files, not
// commands.
void ManExamples(const std::string& page, Examples& examples) {
  std::vector<std::string> lines = LinesOf(TempDir::ReadPath(kSource + "/man/" + page));
  bool in_examples = false, marked = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].rfind(".SH", 0) == 0) in_examples = lines[n] == ".SH EXAMPLES";
    if (!in_examples) continue;
    if (lines[n].rfind(".\\\" a script", 0) == 0) marked = true;
    if (lines[n] != ".EX") continue;
    std::vector<std::string> block;
    for (++n; n < lines.size() && lines[n] != ".EE"; ++n) block.push_back(lines[n]);
    bool prompts = std::any_of(block.begin(), block.end(), [](const std::string& line) {
      return line.rfind("$ ", 0) == 0;
    });
    for (const std::string& line : block) {
      if (marked) {
        examples.commands.push_back(Normal(line));
      } else if (line.rfind("$ ", 0) == 0) {
        examples.commands.push_back(Normal(line.substr(2)));
      } else if (prompts) {
        examples.outputs.push_back(Normal(line));
      }
    }
    marked = false;
  }
}

std::set<std::string> ScriptLines() {
  std::set<std::string> lines;
  for (const std::string& line :
       LinesOf(TempDir::ReadPath(kSource + "/docs/examples.sh"))) {
    lines.insert(Normal(line));
  }
  return lines;
}

TEST(DocsExamples, EveryExampleCommandIsInTheScript) {
  Examples examples;
  for (const std::string& path : MarkdownDocuments()) MarkdownExamples(path, examples);
  for (const char* page : {"zmk.1", "zmk.ini.5", "zmk-report.1"})
    ManExamples(page, examples);
  EXPECT_GE(examples.commands.size(), 20u);
  std::set<std::string> script = ScriptLines();
  for (const std::string& command : examples.commands) {
    EXPECT_TRUE(script.count(command) > 0) << "not in docs/examples.sh: " << command;
  }
  for (const std::string& output : examples.outputs) {
    EXPECT_TRUE(script.count(output) > 0)
        << "an output not checked in docs/examples.sh: " << output;
  }
}

TEST(DocsExamples, TheScriptRunsThemAll) {
  ASSERT_EQ(std::system("command -v jq >/dev/null 2>&1"), 0)
      << "jq is missing: install the Debian package jq";
  std::string binaries =
      std::string(ZMK_BINARY).substr(0, std::string(ZMK_BINARY).rfind('/'));
  TempDir dir;
  RunOptions options;
  RunResult run = RunBinary("/bin/sh", dir.path(),
                            {"-c", "PATH='" + binaries + "':$PATH bash '" + kSource +
                                       "/docs/examples.sh' '" + kSource + "/examples'"},
                            options);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
}

// The lines of the indented block of the document at `path` that follows
// the line that ends with `after`.
std::vector<std::string> BlockAfter(const std::string& path, const std::string& after) {
  std::vector<std::string> lines = LinesOf(TempDir::ReadPath(path));
  std::vector<std::string> block;
  auto ends_with = [&](const std::string& line) {
    return line.size() >= after.size() &&
           line.compare(line.size() - after.size(), after.size(), after) == 0;
  };
  std::size_t n = 0;
  while (n < lines.size() && !ends_with(lines[n])) ++n;
  for (++n; n < lines.size() && lines[n].empty(); ++n) {
  }
  for (; n < lines.size() && (lines[n].empty() || lines[n].rfind("    ", 0) == 0); ++n) {
    block.push_back(lines[n].empty() ? "" : lines[n].substr(4));
  }
  while (!block.empty() && block.back().empty()) block.pop_back();
  return block;
}

std::string Trimmed(const std::string& line) {
  std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first);
}

TEST(DocsExamples, TheDocumentsQuoteWhatTheProgramsPrint) {
  TempDir dir;
  dir.Write("LOG.DAT", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/LOG.DAT"));
  dir.Write("ZMK.INI", TempDir::ReadPath(std::string(ZMK_EXAMPLES) + "/ZMK.INI"));
  // docs/example.md quotes the report whole, then the export.
  RunResult report = RunBinary(ZMK_REPORT_BINARY, dir.path(), {"LOG.DAT"});
  ASSERT_EQ(report.status, 0) << report.err;
  ASSERT_EQ(RunBinary(ZMK_REPORT_BINARY, dir.path(), {"--edi", "LOG.EDI", "LOG.DAT"}).status,
            0);
  std::vector<std::string> text = LinesOf(report.out);
  while (!text.empty() && text.back().empty()) text.pop_back();
  const std::string example = kSource + "/docs/example.md";
  EXPECT_EQ(BlockAfter(example, "as `zmk-report LOG.DAT` prints it:"), text);
  EXPECT_EQ(BlockAfter(example, "writes it into `LOG.EDI`:"), LinesOf(dir.Read("LOG.EDI")));

  // README quotes lines of the report, and the lines of ZMK.LOG that the
  // example's faults give.
  std::set<std::string> report_lines;
  for (const std::string& line : text) report_lines.insert(Trimmed(line));
  std::vector<std::string> readme = LinesOf(TempDir::ReadPath(kSource + "/README.md"));
  int excerpt = 0;
  for (const std::string& line : readme) {
    if (line.rfind("      line ", 0) != 0) continue;
    ++excerpt;
    EXPECT_TRUE(report_lines.count(Trimmed(line)) > 0) << "not a line of the report: " << line;
  }
  EXPECT_EQ(excerpt, 2);

  ASSERT_EQ(RunZmk(dir.path(), {"LOG.DAT"}).status, 0);
  std::set<std::string> log_lines;
  for (const std::string& line : LinesOf(dir.Read("ZMK.LOG"))) log_lines.insert(line);
  int quoted = 0;
  for (const std::string& line : readme) {
    if (line.rfind("      ", 0) != 0 || line.find(".1993 ") == std::string::npos)
      continue;
    ++quoted;
    EXPECT_TRUE(log_lines.count(line.substr(6)) > 0) << "not a line of ZMK.LOG: " << line;
  }
  EXPECT_EQ(quoted, 3);
}

}  // namespace
}  // namespace zmk_test
