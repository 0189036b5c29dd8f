/*
 * Takes a REG1TEST file apart line by line. The bytes are first cut into lines and checked as a
 * whole; then one index moves forward through the header, the optional remarks and the records,
 * and the first thing out of place ends the reading with a message. Results are appended, so the
 * caller must pass an empty Reg1Test, and after a failure it may hold part of the file.
 */
#include "testing/reg1test_reader.h"

#include <cstdlib>

namespace zmk {

namespace {

std::vector<std::string> Split(const std::string& line, char separator) {
  // Starting with one empty part makes n separators give n + 1 parts, empty ones included: "a;;b"
  // gives "a", "", "b".
  std::vector<std::string> parts(1);
  for (char c : line) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// The lines of `bytes`, each ended with CR LF; false when one is not.
bool Lines(const std::string& bytes, std::vector<std::string>& lines,
           std::string& error) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      error = "the last line has no CR LF";
      return false;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  for (const std::string& line : lines) {
    for (char c : line) {
      // Bytes from 0x80 up are negative where char is signed and fail the first test; where it is
      // unsigned they fail the second.
      if (c < 0x20 || c > 0x7E) {
        error = "a byte outside printable ASCII in: " + line;
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::string Reg1Test::Value(const std::string& key) const {
  for (const auto& [name, value] : header) {
    if (name == key) return value;
  }
  return {};
}

bool ReadReg1Test(const std::string& bytes, Reg1Test& file, std::string& error) {
  std::vector<std::string> lines;
  if (!Lines(bytes, lines, error)) return false;
  if (lines.empty() || lines[0] != "[REG1TEST;1]") {
    error = "the first line is not [REG1TEST;1]";
    return false;
  }
  std::size_t n = 1;
  for (; n < lines.size() && lines[n][0] != '['; ++n) {
    // The first "=" divides the line, so a value may itself contain one.
    std::size_t equals = lines[n].find('=');
    if (equals == std::string::npos) {
      error = "a header line without \"=\": " + lines[n];
      return false;
    }
    file.header.emplace_back(lines[n].substr(0, equals), lines[n].substr(equals + 1));
  }
  if (n < lines.size() && lines[n] == "[Remarks]") {
    for (++n; n < lines.size() && lines[n].rfind("[QSORecords;", 0) != 0; ++n) {
      file.remarks.push_back(lines[n]);
    }
  }
  if (n == lines.size() || lines[n].rfind("[QSORecords;", 0) != 0 ||
      lines[n].back() != ']') {
    error = "no [QSORecords;N] line";
    return false;
  }
  // The 12 characters of "[QSORecords;" are skipped, and strtoul stops at the "]".
  std::size_t declared = std::strtoul(lines[n].c_str() + 12, nullptr, 10);
  for (++n; n < lines.size(); ++n) {
    file.records.push_back(Split(lines[n], ';'));
    if (file.records.back().size() != 15) {
      error = "a record without its 15 fields: " + lines[n];
      return false;
    }
  }
  if (file.records.size() != declared) {
    error = "[QSORecords;" + std::to_string(declared) + "] with " +
            std::to_string(file.records.size()) + " records";
    return false;
  }
  return true;
}

}  // namespace zmk
