/*
 * Turns the facts gathered while a data file was loaded into findings, which are appended to the
 * caller's list. The causes that leave zmk without contacts form one chain, and just the first
 * that applies is reported. Mixed line ends, an early Ctrl-Z and contact lines over the limit are
 * tested on their own, so one file can give several findings. HeaderFinding narrows a bad first
 * line down to a single code and text.
 */
#include "explain/file_findings.h"

#include "model/data_file.h"
#include "platform/ascii_case.h"
#include "platform/dos_names.h"
#include "platform/limits.h"
#include "text/ascii.h"

namespace zmk {

namespace {

// Why the first line is not the header, with the fix.
std::string HeaderFinding(const Cp437Table& cp437, const ByteFacts& bytes,
                          const std::string& first, std::string& code) {
  const std::string shown = "the first line \"" + ShowText(cp437, first) +
                            "\" is not \"" + std::string(kDataFileHeader) + "\"";
  // Tested before the text is compared: with LF alone the "first line" is the whole file, so the
  // message leaves out the quoted line.
  if (bytes.OnlyLineFeeds()) {
    code = "header_lf_only";
    return "the first line is not \"" + std::string(kDataFileHeader) +
           "\": the lines end with LF alone, so zmk reads the file as one line. "
           "Fix: end the lines with CR LF (sed -i 's/$/\\r/' FILE)";
  }
  std::string_view trimmed = ascii::TrimSpaces(first);
  if (trimmed == kDataFileHeader) {
    code = "header_blanks";
    return shown + ": blanks stand around it. Fix: remove them";
  }
  // A line with both blanks and a different case ends up here, since the trimmed text is compared;
  // the fix spells out the whole header and so covers both.
  if (SameIgnoringCase(trimmed, kDataFileHeader)) {
    code = "header_case";
    return shown + ": the case differs. Fix: write it as " + std::string(kDataFileHeader);
  }
  code = "header_missing";
  return shown + ", so zmk reads no contact. Fix: make " + std::string(kDataFileHeader) +
         " the first line";
}

}  // namespace

void FindDataFileFindings(const Cp437Table& cp437, const std::string& file,
                          const LoadedLog& log, std::vector<Finding>& findings) {
  const ByteFacts& bytes = log.file.bytes;
  auto add = [&](const char* code, std::string text) {
    findings.push_back({file, code, std::move(text)});
  };
  bool header = log.file.first_line == kDataFileHeader;
  // The order matters: an empty file also lacks the header, and a file without the marker has no
  // contacts either, so a later test would only repeat the first cause.
  if (bytes.size == 0) {
    add("empty_file",
        "the file is empty, so zmk reads no contact. Fix: export the log again from the "
        "logger");
  } else if (!header) {
    std::string code;
    // HeaderFinding fills `code`, so it has to run in a statement of its own before `add` reads
    // it.
    std::string text = HeaderFinding(cp437, bytes, log.file.first_line, code);
    add(code.c_str(), text);
  } else if (log.file.contacts_marker == 0) {
    add("no_records_marker",
        "there is no \"[QSORecords]\" line, so zmk reads no contact. Fix: put a line "
        "\"[QSORecords]\" before the first contact line");
  } else if (log.count == 0) {
    add("no_contacts",
        "no contact line follows \"[QSORecords]\". Fix: export the log again from the "
        "logger, with its contacts");
  }
  if (bytes.lone_line_feeds > 0 && bytes.carriage_return) {
    add("mixed_line_ends",
        std::to_string(bytes.lone_line_feeds) +
            (bytes.lone_line_feeds == 1 ? " line ends" : " lines end") +
            " with LF alone, which zmk does not take as a line end, so each run of such "
            "lines reads as one line. Fix: end every line with CR LF (sed -i "
            "'s/\\r*$/\\r/' "
            "FILE)");
  }
  if (bytes.EndsEarly()) {
    // `ctrl_z` counts from 0 and the message from 1: with 100 bytes and `ctrl_z` 89, it names byte
    // 90 and 10 bytes not read.
    add("ctrl_z", "a Ctrl-Z at byte " + std::to_string(bytes.ctrl_z + 1) +
                      " ends the file for zmk: the " +
                      std::to_string(bytes.size - bytes.ctrl_z - 1) +
                      " bytes after it are not read. Fix: remove it (tr -d '\\032')");
  }
  if (std::int64_t n = log.file.contact_lines_not_read; n > 0) {
    add("not_read", std::to_string(n) + (n == 1 ? " contact line" : " contact lines") +
                        " after the " + std::to_string(kMaxContacts) + "th " +
                        (n == 1 ? "is" : "are") + " not read: zmk reads at most " +
                        std::to_string(kMaxContacts) +
                        " contacts. Fix: split the log into files of at most " +
                        std::to_string(kMaxContacts) + " contacts");
  }
}

}  // namespace zmk
