// zmk-report --svg: the map against golden files, every map well-formed
// and rendered by a real SVG renderer, a hostile data file kept harmless,
// and the cases where no map is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "testing/contact_line.h"
#include "zmk_runner.h"

namespace zmk_test {
namespace {

using zmk::Contact;

const char kLayout[] = "CALLPOS=1\r\nTOTALLINELENGTH=14\r\n";

std::string DataFile(const std::string& own_locator,
                     const std::vector<std::string>& contacts,
                     const std::string& own_call = "Q9ABC") {
  std::string bytes = "[Dravik Data]\r\nOWNCALL=" + own_call +
                      "\r\nOWNWWL=" + own_locator +
                      "\r\nMAXQSOPOINTS=999\r\nBand=C\r\n[QSORecords]\r\n";
  for (const std::string& line : contacts) bytes += line + "\r\n";
  return bytes;
}

// A contact with a claimed distance.
std::string Worked(const std::string& call, const std::string& locator, int km,
                   const std::string& status = "V") {
  return "19931106;1200;" + call + ";1;59;;59;1;;" + locator + ";;" + std::to_string(km) +
         ";1;" + std::to_string(km) + ";;;;;" + status + ";";
}

RunResult RunReport(const TempDir& dir, const std::vector<std::string>& args) {
  RunOptions options;
  options.drive_root = dir.path() + "/root";
  return RunBinary(ZMK_REPORT_BINARY, dir.path(), args, options);
}

// True when `tool` can be run; a missing tool fails the test, naming the
// Debian package that brings it (make test installs it).
bool HaveTool(const std::string& tool, const std::string& package) {
  if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0) return true;
  ADD_FAILURE() << tool << " is missing: install the Debian package " << package;
  return false;
}

// The output of a shell command.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The width and height of a PNG file, from its header.
std::pair<int, int> PngSize(const std::string& bytes) {
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) |
           (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) |
           static_cast<unsigned char>(bytes[at + 3]);
  };
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  return {be32(16), be32(20)};
}

// The map is well-formed XML and renders, at 1000 pixels wide and its own
// height, as a PNG.
void ExpectValidSvg(const std::string& path) {
  if (HaveTool("xmllint", "libxml2-utils")) {
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << path;
  }
  if (!HaveTool("rsvg-convert", "librsvg2-bin")) return;
  std::string png = path + ".png";
  ASSERT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + path + "'").c_str()), 0)
      << path;
  std::string svg = TempDir::ReadPath(path);
  std::size_t at = svg.find("height=\"") + 8;
  double height = std::stod(svg.substr(at, svg.find('"', at) - at));
  auto [w, h] = PngSize(TempDir::ReadPath(png));
  EXPECT_EQ(w, 1000);
  EXPECT_NEAR(h, height, 1.0);
}

struct Golden {
  const char* name;
  std::string own_locator;
  std::vector<std::string> contacts;
};

TEST(ReportMap, GoldenMaps) {
  const Golden goldens[] = {
      {"compact.svg",
       "JO62QM",
       {Worked("QA1AA", "JO62PL", 8), Worked("QA2AA", "JO62RN", 7),
        Worked("QA3AA", "JO63WA", 72), Worked("QA4AA", "JO52GF", 196),
        Worked("QA5AA", "JO73EB", 91), Worked("QA3AA", "JO63WA", 72),  // a duplicate
        Worked("QA6AA", "JO53SK", 160, "E"),  // a square with no contact that counts
        Worked("QA7AA", "JO64", 202), Worked("QA8AA", "JO61EH12", 151)}},
      {"meridian.svg",
       "IO91WM",
       {Worked("QB1AA", "JO01AB", 105), Worked("QB2AA", "JO02OE", 170),
        Worked("QB3AA", "IO92JL", 115), Worked("QB4AA", "IN99WX", 139),
        Worked("QB5AA", "JN09PA", 232), Worked("QB6AA", "IO80WR", 160),
        Worked("QB7AA", "JO00", 81)}},
  };
  for (const Golden& g : goldens) {
    SCOPED_TRACE(g.name);
    TempDir dir;
    dir.Write("ZMK.INI", kLayout);
    dir.Write("LOG.DAT", DataFile(g.own_locator, g.contacts));
    RunResult run = RunReport(dir, {"--svg", "map.svg", "LOG.DAT"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string svg = dir.Read("map.svg");
    std::string golden = Fixture(std::string("map/") + g.name);
    if (const char* update = std::getenv("ZMK_UPDATE_GOLDEN"); update != nullptr) {
      std::ofstream(std::string(ZMK_FIXTURES) + "/map/" + g.name, std::ios::binary)
          << svg;
    }
    EXPECT_EQ(svg, golden);
    ExpectValidSvg(dir.path() + "/map.svg");
    // The same inputs give the same bytes.
    ASSERT_EQ(RunReport(dir, {"--svg", "again.svg", "LOG.DAT"}).status, 0);
    EXPECT_EQ(dir.Read("again.svg"), svg);
  }
}

// Texts from an entrant's file cannot make the map run anything or fetch
// anything.
TEST(ReportMap, HostileTextsAreEscaped) {
  TempDir dir;
  dir.Write("ZMK.INI", kLayout);
  dir.Write("LOG.DAT", DataFile("JO62QM",
                                {Worked("\"onload=alert(1)", "JO30QA", 480),
                                 Worked("&amp;<b>\x81\x1b", "JO62PL", 8)},
                                "<script>x</script>"));
  RunResult run = RunReport(dir, {"--svg", "map.svg", "LOG.DAT"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string svg = dir.Read("map.svg");
  EXPECT_EQ(svg.find("<script"), std::string::npos);
  // The own call upper-cased and both calls cut to 14 characters, as read.
  EXPECT_NE(svg.find("&lt;SCRIPT&gt;X&lt;/SCR from JO62QM"), std::string::npos);
  EXPECT_NE(svg.find("&quot;onload=alert( 480 km"), std::string::npos);
  EXPECT_EQ(svg.find("href"), std::string::npos);
  EXPECT_EQ(svg.find("url("), std::string::npos);
  EXPECT_EQ(svg.find('\x1b'), std::string::npos);
  ExpectValidSvg(dir.path() + "/map.svg");
  if (HaveTool("xmllint", "libxml2-utils")) {
    std::string path = dir.path() + "/map.svg";
    EXPECT_EQ(
        Shell("xmllint --xpath 'count(//*[local-name()=\"script\"])' '" + path + "'"),
        "0\n");
    EXPECT_EQ(Shell("xmllint --xpath 'count(//@*[starts-with(local-name(),\"on\")])' '" +
                    path + "'"),
              "0\n");
  }
}

// A text of the SVG: where it stands and what it says.
struct SvgText {
  double x = 0, y = 0, size = 0;
  std::string anchor, text;
  bool bold = false;
};

std::string Attribute(const std::string& tag, const std::string& name) {
  std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return {};
  at += name.size() + 3;
  return tag.substr(at, tag.find('"', at) - at);
}

// The <text> elements between `from` and `to` (markers in the SVG), with
// the font size and anchor of their group where they have none.
std::vector<SvgText> TextsBetween(const std::string& svg, const std::string& from,
                                  const std::string& to) {
  std::size_t begin = svg.find(from);
  std::size_t end = svg.find(to, begin);
  std::vector<SvgText> texts;
  if (begin == std::string::npos) return texts;
  std::string group = svg.substr(begin, svg.find('>', begin) - begin);
  for (std::size_t at = svg.find("<text ", begin); at < end; at = svg.find("<text ", at + 1)) {
    std::string tag = svg.substr(at, svg.find('>', at) - at);
    SvgText t;
    t.x = std::stod(Attribute(tag, "x"));
    t.y = std::stod(Attribute(tag, "y"));
    std::string size = Attribute(tag, "font-size");
    t.size = std::stod(size.empty() ? Attribute(group, "font-size") : size);
    t.anchor = Attribute(tag, "text-anchor");
    if (t.anchor.empty()) t.anchor = Attribute(group, "text-anchor");
    t.bold = Attribute(tag, "font-weight") == "bold" || Attribute(group, "font-weight") == "bold";
    std::size_t open = svg.find('>', at) + 1;
    t.text = svg.substr(open, svg.find("</text>", open) - open);
    texts.push_back(t);
  }
  return texts;
}

// A text's box as a sans-serif font sets it: each character at most 0.62
// of the size wide (0.68 bold), 0.8 of it above the baseline, 0.25 below.
struct Box {
  double left, top, right, bottom;
};
Box BoxOf(const SvgText& t) {
  double width = static_cast<double>(t.text.size()) * t.size * (t.bold ? 0.68 : 0.62);
  double left = t.anchor == "middle" ? t.x - width / 2 : t.anchor == "end" ? t.x - width : t.x;
  return {left, t.y - 0.8 * t.size, left + width, t.y + 0.25 * t.size};
}
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The title is drawn in the picture, and the best DX's label covers no
// square name, though the place beside it that comes first would.
TEST(ReportMap, TitleDrawnAndLabelsApart) {
  std::vector<std::string> contacts;
  for (char field : {'5', '6', '7'}) {
    for (char row = '0'; row <= '4'; ++row) {
      std::string square = std::string("JO") + field + row;
      contacts.push_back(Worked("QC" + square, square + "LL", 100));
    }
  }
  contacts.push_back(Worked("QD1AA", "JO70LL", 300));  // the best DX, mid-square
  TempDir dir;
  dir.Write("ZMK.INI", kLayout);
  dir.Write("LOG.DAT", DataFile("JO62QM", contacts));
  ASSERT_EQ(RunReport(dir, {"--svg", "map.svg", "LOG.DAT"}).status, 0);
  std::string svg = dir.Read("map.svg");
  std::vector<SvgText> title = TextsBetween(svg, "<text id=\"map-title\"", "</text>");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].text, "Q9ABC from JO62QM, 144 MHz, 1993-11-06: 16 contacts in 15 squares");
  EXPECT_GE(BoxOf(title[0]).left, 0);
  EXPECT_LE(BoxOf(title[0]).right, 1000);

  std::vector<SvgText> names = TextsBetween(svg, "<g id=\"square-names\"", "</g>");
  ASSERT_EQ(names.size(), 30u);  // a name and a count each
  std::vector<SvgText> best = TextsBetween(svg, "<text id=\"best-dx-label\"", "</text>");
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].text, "QD1AA 300 km");
  for (const SvgText& name : names) {
    EXPECT_FALSE(Overlap(BoxOf(best[0]), BoxOf(name))) << name.text;
  }
  // North-east of the end, as it stood before, covers the name of JO70.
  SvgText first = best[0];
  std::size_t end = svg.find("id=\"best-dx\"");
  std::string line = svg.substr(end, svg.find('>', end) - end);
  first.x = std::stod(Attribute(" " + line, "x2")) + 6;
  first.y = std::stod(Attribute(" " + line, "y2")) - 6;
  first.anchor = "start";
  bool covers = false;
  for (const SvgText& name : names) covers = covers || Overlap(BoxOf(first), BoxOf(name));
  EXPECT_TRUE(covers);
}

// A log across the globe: no square names where squares are narrower than
// them, each worked square named in its cell's title all the same, the
// legend below the squares; a square logged in lower case named in capitals.
TEST(ReportMap, WorldSpanningAndLowerCase) {
  TempDir dir;
  dir.Write("ZMK.INI", kLayout);
  dir.Write("LOG.DAT", DataFile("JO62QM", {Worked("QE1AA", "BL11", 9000),
                                           Worked("QE2AA", "RF80", 17000),
                                           Worked("QE3AA", "kn16ts", 1000)}));
  ASSERT_EQ(RunReport(dir, {"--svg", "map.svg", "LOG.DAT"}).status, 0);
  std::string svg = dir.Read("map.svg");
  EXPECT_EQ(svg.find("id=\"square-names\""), std::string::npos);
  for (const char* title : {"<title>BL11</title>", "<title>RF80</title>",
                            "<title>KN16, logged as kn16</title>"}) {
    EXPECT_NE(svg.find(title), std::string::npos) << title;
  }
  EXPECT_NE(svg.find(">BL</text>"), std::string::npos);
  EXPECT_NE(svg.find(">RF</text>"), std::string::npos);
  std::vector<SvgText> legend = TextsBetween(svg, "<g id=\"legend\"", "</g>");
  ASSERT_FALSE(legend.empty());
  std::size_t last_rect = svg.rfind("<rect", svg.find("</g>", svg.find("id=\"squares\"")));
  std::string rect = svg.substr(last_rect, svg.find('>', last_rect) - last_rect);
  double squares_bottom = std::stod(Attribute(rect, "y")) + std::stod(Attribute(rect, "height"));
  for (const SvgText& t : legend) EXPECT_GT(BoxOf(t).top, squares_bottom) << t.text;
  ExpectValidSvg(dir.path() + "/map.svg");
}

// An own locator of 4 characters, which zmk does not take: the map starts
// from its square's centre.
TEST(ReportMap, OwnSquareOfFourCharacters) {
  TempDir dir;
  dir.Write("ZMK.INI", kLayout);
  dir.Write("LOG.DAT", DataFile("EM31", {Worked("QF1AA", "EM32AA", 80)}));
  ASSERT_EQ(RunReport(dir, {"--svg", "map.svg", "LOG.DAT"}).status, 0);
  std::string svg = dir.Read("map.svg");
  EXPECT_NE(svg.find(">Q9ABC from EM31, 144 MHz, 1993-11-06: 1 contact in 1 square</text>"),
            std::string::npos);
  // EM31 is the middle of the three columns EM21..EM41: its centre is at
  // x 500.
  std::size_t at = svg.find("<circle id=\"own-locator\"");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(Attribute(svg.substr(at, svg.find('>', at) - at), "cx"), "500.0");
}

TEST(ReportMap, NoMapIsWrittenWhenThereIsNothingToDraw) {
  struct Case {
    const char* what;
    std::string data;
    std::string err;
  };
  const Case cases[] = {
      {"no own locator", DataFile("", {Worked("QA1AA", "JO62PL", 8)}),
       "zmk-report: map.svg: the data file has no own locator (OWNWWL), so there is no "
       "map; "
       "nothing written\n"},
      {"no contacts", DataFile("JO62QM", {}),
       "zmk-report: map.svg: the log has no contacts, so there is no map; nothing "
       "written\n"},
      {"no locator to place", DataFile("JO62QM", {Worked("QA1AA", "JO6", 8)}),
       "zmk-report: map.svg: no contact has a locator to place, so there is no map; "
       "nothing "
       "written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("ZMK.INI", kLayout);
    dir.Write("LOG.DAT", c.data);
    RunResult run = RunReport(dir, {"--svg", "map.svg", "LOG.DAT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_NE(run.out.find("== LOG.DAT =="), std::string::npos);  // the report as usual
    EXPECT_FALSE(dir.Exists("map.svg"));
  }
}

TEST(ReportMap, TheFileWrittenAndTheFilesRefused) {
  TempDir dir;
  dir.Write("ZMK.INI", kLayout);
  const std::string data = DataFile("JO62QM", {Worked("QA1AA", "JO62PL", 8)});
  dir.Write("LOG.DAT", data);
  dir.Write("OLD.SVG", "an earlier map");
  dir.Write("MAP.SVG", "not this one");
  dir.MakeDir("folder.svg");
  struct stat before;
  ASSERT_EQ(::stat((dir.path() + "/OLD.SVG").c_str(), &before), 0);

  // An earlier file is replaced whole by a new one; a name is taken as
  // written, whatever its case.
  ASSERT_EQ(RunReport(dir, {"--svg", "OLD.SVG", "LOG.DAT"}).status, 0);
  struct stat after;
  ASSERT_EQ(::stat((dir.path() + "/OLD.SVG").c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_EQ(dir.Read("OLD.SVG").rfind("<?xml", 0), 0u);
  ASSERT_EQ(RunReport(dir, {"--svg", "map.svg", "LOG.DAT"}).status, 0);
  EXPECT_EQ(dir.Read("MAP.SVG"), "not this one");

  struct Refused {
    std::string name;
    std::string err;
  };
  const Refused refused[] = {
      {"LOG.DAT",
       "zmk-report: LOG.DAT: cannot be written: it is one of the files read\n"},
      {"ZMK.INI",
       "zmk-report: ZMK.INI: cannot be written: it is one of the files read\n"},
      {"zmk.log",
       "zmk-report: zmk.log: not written: ZMK.LOG is zmk's log, which zmk-report "
       "never writes\n"},
      {"folder.svg", "zmk-report: folder.svg: cannot be written: it is a directory\n"},
      {"nodir/map.svg",
       "zmk-report: nodir/map.svg: cannot be written: No such file or directory\n"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name);
    RunResult run = RunReport(dir, {"--svg", r.name, "LOG.DAT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, r.err);
  }
  EXPECT_EQ(dir.Read("LOG.DAT"), data);
  EXPECT_EQ(dir.Read("ZMK.INI"), kLayout);
  EXPECT_FALSE(dir.Exists("zmk.log"));

  RunResult two = RunReport(dir, {"--svg", "x.svg", "LOG.DAT", "LOG.DAT"});
  EXPECT_EQ(two.status, 2);
  EXPECT_EQ(
      two.err.rfind("zmk-report: --svg draws the map of one log, not of 2\n", 0),
      0u);
  EXPECT_FALSE(dir.Exists("x.svg"));
}

}  // namespace
}  // namespace zmk_test
