/*
 * Lays out one weekend's scores as text, section by section, with the bands cut into tables of at
 * most kBandsPerTable. RenderAcrossBands writes the heading, collects the sections and has Rows
 * build the cells of each table, which RenderColumns then aligns. Ranks and totals are taken as
 * they stand in the WeekendAcross; nothing is ranked or summed here.
 */
#include "render/contest/across.h"

#include <algorithm>
#include <vector>

#include "cross/standings.h"
#include "render/contest/text.h"
#include "text/columns.h"
#include "text/shown_text.h"

namespace zmk {

namespace {

// Given to WrapText alone; the tables are kept narrow by kBandsPerTable.
constexpr std::size_t kWidth = 80;
constexpr std::size_t kStationWidth = 12;
// The most bands a table shows: with a rank, a station of 12 and a total,
// 5 bands of scores of 7 digits fit 80 columns.
constexpr std::size_t kBandsPerTable = 5;

// The rows of one section for the bands [first, last), the total with the
// last band.
std::vector<std::vector<std::string>> Rows(const CrossContest& contest,
                                           const WeekendAcross& w,
                                           const std::string& section, std::size_t first,
                                           std::size_t last) {
  std::vector<std::string> head = {"rank", "station"};
  for (std::size_t band = first; band < last; ++band) {
    // `band` is a position in w.groups, which holds the index of the group in the contest's
    // result.
    head.push_back(ShowName(contest.result.groups[w.groups[band]].band));
  }
  // With 7 bands the tables cover [0, 5) and [5, 7), and the second one has the total.
  bool total = last == w.groups.size();
  if (total) head.emplace_back("total");
  std::vector<std::vector<std::string>> rows = {head};
  for (const StationAcross& s : w.stations) {
    if (s.section != section) continue;
    std::vector<std::string> row = {std::to_string(s.rank), ShowName(s.station)};
    for (std::size_t band = first; band < last; ++band) {
      // s.logs runs parallel to w.groups. A station without a log on the band gets "-", which
      // keeps it apart from a score of 0.
      row.push_back(s.logs[band] == kNoPartner
                        ? "-"
                        : std::to_string(contest.result.logs[s.logs[band]].final_score));
    }
    if (total) row.push_back(std::to_string(s.total));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::string RenderAcrossBands(const CrossContest& contest, const WeekendAcross& w) {
  std::string named = w.groups.empty() ? "" : ContestNameOf(contest, w.groups[0]);
  std::string out =
      WrapText("Results across bands: " + (named.empty() ? "" : ShowName(named) + ", ") +
                   (w.weekend == 0 ? "no date" : "weekend of " + DayText(w.weekend)),
               kWidth, "", "  ") +
      "\n";
  // Sections keep the order in which the stations first name them, and stations keep theirs within
  // a section.
  std::vector<std::string> sections;
  for (const StationAcross& s : w.stations) {
    if (std::find(sections.begin(), sections.end(), s.section) == sections.end()) {
      sections.push_back(s.section);
    }
  }
  for (const std::string& section : sections) {
    out += section.empty() ? "No section (PSect empty)\n"
                           : "Section " + ShowName(section) + "\n";
    for (std::size_t first = 0; first < w.groups.size(); first += kBandsPerTable) {
      std::size_t last = std::min(w.groups.size(), first + kBandsPerTable);
      // Rank and station, the bands of this table, and one column for the total, counted even when
      // the rows carry none.
      std::vector<TextColumn> columns(2 + (last - first) + 1, {true, 0});
      columns[1] = {false, kStationWidth};
      out += RenderColumns(columns, Rows(contest, w, section, first, last), "  ") + "\n";
    }
  }
  return out +
         WrapText("Each station's final score on each band, and their sum: " +
                      MultipliersText(contest.options.band_multipliers) + ".",
                  kWidth, "  ", "    ") +
         "\n";
}

}  // namespace zmk
