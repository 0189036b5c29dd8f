/*
 * Turns a log report into one SVG string: contacts are gathered by square, a frame is sized around
 * the squares found, and each layer is appended as text to one shared buffer. Gathering comes
 * first, because the frame, the summary and the layers are built from its result. The layers then
 * follow in paint order, later ones covering earlier ones. Name layers record the boxes they
 * occupy, so that the best DX label, placed after them, can look for a free spot. Calls, locators
 * and logged spellings from the report pass through XmlText before they enter the markup.
 */
#include "render/map/svg_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "iaru/distance.h"
#include "iaru/locator_geometry.h"
#include "model/band.h"
#include "platform/ascii_case.h"
#include "render/map/fill_scale.h"
#include "render/map/map_frame.h"
#include "render/map/map_labels.h"
#include "text/columns.h"

namespace zmk {

namespace {

constexpr double kWidth = 1000;
constexpr double kTitleHeight = 30;
constexpr double kTitleSize = 15;
constexpr double kLegendHeight = 44;
constexpr double kBestDxSize = 13;
constexpr double kLeastSquareNameSize = 5;
constexpr double kFieldNameSize = 16;
constexpr const char* kLineColour = "#c0392b";

// A number of pixels with one decimal, the same on every run.
std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  // A value such as -0.04 is printed as "-0.0"; folding it into "0.0" keeps a rounding remainder
  // from changing the text.
  return out == "-0.0" ? "0.0" : out;
}

std::string Date(std::int32_t date) {
  char text[16];
  // The date is one decimal number: the last two digits are the day, the two before them the
  // month, the rest the year.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100,
                date % 100);
  return text;
}

// A worked square and its contacts.
struct WorkedSquare {
  int counted = 0;  // contacts with status V
  int lost = 0;     // contacts that do not count
  std::vector<std::string> spellings;  // as logged, where not in capitals
};

// The own locator the map starts from: the one zmk took, else the one
// written (a square of 4 characters), in capitals.
std::string OwnLocatorOfMap(const LogReport& report) {
  return Capitals(report.rules.OWNWWL.empty() ? report.own_locator_written
                                               : report.rules.OWNWWL);
}

// The characters XML character data shows: an entity shows as one.
std::size_t ShownCharacters(const std::string& xml) {
  std::size_t characters = TextWidth(xml);
  for (std::size_t at = 0; (at = xml.find('&', at)) != std::string::npos; ++at) {
    // With the ampersand at 1 and its semicolon at 5, 4 is taken off, so the five characters of
    // the entity count as one. This relies on each ampersand opening an entity that a semicolon
    // closes, which holds for text from XmlText.
    characters -= xml.find(';', at) - at;
  }
  return characters;
}

// Where a contact's locator lies, read without regard to case.
bool ContactArea(const ContactReport& contact, GeoArea& area) {
  return LocatorArea(Capitals(contact.locator), area);
}

// Good for one drawing: the squares, name boxes and output text only grow, and the text is moved
// out at the end, so each map needs a new object. The table and the report are held by reference
// and must outlive it.
class SvgMap {
 public:
  SvgMap(const Cp437Table& cp437, const LogReport& report)
      : cp437_(cp437), report_(report) {}

  // On false only `why` is set; `svg` is not touched until every layer has been written.
  bool Draw(std::string& svg, std::string& why) {
    std::string own_locator = OwnLocatorOfMap(report_);
    if (own_locator.empty()) {
      why = "the data file has no own locator (OWNWWL), so there is no map";
      return false;
    }
    // This fills own_, from which the paths, the best DX line and the own marker start.
    if (!LocatorArea(own_locator, own_)) {
      why = "the own locator " + Text(own_locator) +
            " is not a Maidenhead locator, so there is no map";
      return false;
    }
    if (report_.contacts.empty()) {
      why = "the log has no contacts, so there is no map";
      return false;
    }
    // The range starts as the own square, so the frame takes it in even when all contacts lie to
    // one side of it.
    SquareIndex low = SquareIndexOf(own_locator), high = low;
    for (const ContactReport& contact : report_.contacts) {
      GeoArea area;
      // A contact left out here gets no square and no path, but Summary still counts it if its
      // status is V, as it goes through the report itself.
      if (!ContactArea(contact, area)) continue;
      std::string capitals = Capitals(contact.locator);
      SquareIndex square = SquareIndexOf(capitals);
      // The negated y makes the map's ascending order run from high y to low: y 52 and 47 become
      // -52 and -47, and 52 comes first. The first contact in a square creates its entry with both
      // counts at 0.
      WorkedSquare& worked = squares_[{-square.y, square.x}];
      (contact.status == 'V' ? worked.counted : worked.lost) += 1;
      std::string logged = contact.locator.substr(0, 4);
      // Each differing spelling is kept once, in order of first appearance: jn76, JN76, Jn76, jn76
      // leaves jn76 and Jn76.
      if (logged != capitals.substr(0, 4) &&
          std::find(worked.spellings.begin(), worked.spellings.end(), logged) ==
              worked.spellings.end()) {
        worked.spellings.push_back(logged);
      }
      low = {std::min(low.x, square.x), std::min(low.y, square.y)};
      high = {std::max(high.x, square.x), std::max(high.y, square.y)};
    }
    if (squares_.empty()) {
      why = "no contact has a locator to place, so there is no map";
      return false;
    }
    frame_.emplace(low, high, kWidth, kTitleHeight);
    // A text starting at 0 has its right edge at its own width, so this asks whether four
    // characters at the smallest size fit into one square. The square width is known only once a
    // frame exists.
    named_squares_ =
        BoxOfText(0, 0, kLeastSquareNameSize, 4, Anchor::kStart).right <= frame_->SquareWidth();
    // The second frame replaces the first. This has to be settled before any layer is drawn, since
    // the layers read both the frame and named_squares_.
    if (!named_squares_) frame_.emplace(low, high, kWidth, kTitleHeight, true);
    // SVG paints later elements over earlier ones: the grid lies over the fills, the paths over
    // the grid, the marker over the line ends, and the square names over them all. Grid and
    // SquareLabels must run before BestDxLabel, which avoids the boxes they record.
    Header();
    Squares();
    Grid();
    Paths();
    BestDxLine();
    OwnMarker();
    SquareLabels();
    BestDxLabel();
    Legend();
    out_ += "</svg>\n";
    svg = std::move(out_);
    return true;
  }

 private:
  std::string Text(std::string_view text) const { return XmlText(cp437_, text); }

  void Header() {
    const MapFrame& f = *frame_;
    std::string height = Num(f.bottom() + kLegendHeight);
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The 1000 written out here and in the background rectangle has to agree with kWidth, from
    // which the frame is built.
    out_ +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"" + height +
        "\" viewBox=\"0 0 1000 " + height +
        "\" role=\"img\" aria-labelledby=\"title desc\" font-family=\"sans-serif\">\n";
    // Summary has already escaped its parts, so the text goes in as it is; escaping it again would
    // show the entities themselves.
    std::string summary = Summary();
    out_ += "<title id=\"title\">" + summary + "</title>\n";
    out_ += "<desc id=\"desc\">" + DescriptionText() + "</desc>\n";
    out_ += "<rect x=\"0\" y=\"0\" width=\"1000\" height=\"" + height +
            "\" fill=\"#ffffff\"/>\n";
    // The title drawn, smaller where it would not fit the width.
    double size = kTitleSize;
    double width = BoxOfText(0, 0, size, ShownCharacters(summary), Anchor::kStart, true).right;
    // The 16 leaves 8 pixels free on each side. Text width is taken as proportional to size: a
    // title 1230 wide at size 15 is scaled by 984 / 1230 = 0.8 to size 12.
    if (width > kWidth - 16) size *= (kWidth - 16) / width;
    out_ += "<text id=\"map-title\" x=\"8\" y=\"" + Num(kTitleHeight / 2 + size * 0.35) +
            "\" font-size=\"" + Num(size) + "\" font-weight=\"bold\" fill=\"#000000\">" +
            summary + "</text>\n";
  }

  // Own call, own locator, band, dates, contacts and squares, as text.
  std::string Summary() const {
    int counted = 0;
    std::int32_t first = 0, last = 0;
    for (const ContactReport& contact : report_.contacts) {
      if (contact.status != 'V') continue;
      ++counted;
      if (!contact.date_read) continue;  // zmk's stand-in date says nothing
      // A first of 0 means that no date has been taken yet; without that test no date would ever
      // be less than it. If it stays 0, the summary leaves the dates out.
      if (first == 0 || contact.date < first) first = contact.date;
      if (contact.date > last) last = contact.date;
    }
    int squares = 0;
    // The comparison adds 1 or 0, so squares with only lost contacts are drawn but not counted
    // here.
    for (const auto& [index, worked] : squares_) squares += worked.counted > 0;
    std::string band = BandName(report_.band_letter);
    std::string text =
        (report_.rules.OWNCALL.empty() ? "no call" : Text(report_.rules.OWNCALL)) +
        " from " + Text(OwnLocatorOfMap(report_));
    if (!band.empty()) text += ", " + band;
    if (first > 0) {
      text += ", " + Date(first) + (first == last ? "" : " to " + Date(last));
    }
    return text + ": " + std::to_string(counted) +
           (counted == 1 ? " contact" : " contacts") + " in " + std::to_string(squares) +
           (squares == 1 ? " square" : " squares");
  }

  std::string DescriptionText() const {
    std::string text =
        "Map of the worked Maidenhead squares: " + Summary() +
        ", counting the contacts with status V. Filled squares are shaded by "
        "their number of contacts; outlined squares were worked only by "
        "contacts that do not count. Lines lead from the own locator to each "
        "contact.";
    if (const ContactReport* best = BestDxContact()) {
      text += " The best DX is " + Text(best->call) + " in " + Text(best->locator) +
              ", " + std::to_string(best->distance_claimed) + " km.";
    }
    return text;
  }

  // The description, the line and the label all ask here, so they agree on whether there is a best
  // DX. The pointer leads into the report's own contacts; it is null when there is none to show or
  // its locator cannot be placed.
  const ContactReport* BestDxContact() const {
    int shown = ShownBestDx(report_);
    if (shown < 0) return nullptr;
    const ContactReport& best = report_.contacts[shown];
    GeoArea area;
    return ContactArea(best, area) ? &best : nullptr;
  }

  // The square's name as the map shows it, and as logged where that differs.
  std::string SquareTitle(const std::pair<int, int>& index, const WorkedSquare& worked) const {
    char name[5];
    // Undoes the key of squares_: the second part is x, the first is y negated.
    std::string title(SquareName({index.second, -index.first}, name));
    for (std::size_t n = 0; n < worked.spellings.size(); ++n) {
      // Three spellings read ", logged as a, b and c". The test for the first comes before the one
      // for the last, so a single spelling gets no " and ".
      title += n == 0 ? ", logged as " : n + 1 == worked.spellings.size() ? " and " : ", ";
      title += Text(worked.spellings[n]);
    }
    return title;
  }

  void Squares() {
    const MapFrame& f = *frame_;
    out_ += "<g id=\"squares\">\n";
    for (const auto& [index, worked] : squares_) {
      // An SVG rectangle is placed by its top left corner, hence the west and north edges.
      double x = f.X(MapFrame::SquareWest(index.second));
      double y = f.Y(MapFrame::SquareNorth(-index.first));
      std::string box = "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" +
                        Num(f.SquareWidth()) + "\" height=\"" + Num(f.SquareHeight()) +
                        "\"";
      if (worked.counted > 0) {
        box += " fill=\"" + std::string(StepFor(worked.counted).fill) + "\"";
        // Too small to be seen by its shade alone.
        if (!named_squares_) box += " stroke=\"#1f3b57\" stroke-width=\"1\"";
      } else {
        box +=
            " fill=\"none\" stroke=\"#333333\" stroke-width=\"1.5\" "
            "stroke-dasharray=\"4 3\"";
      }
      out_ += box + "><title>" + SquareTitle(index, worked) + "</title></rect>\n";
    }
    out_ += "</g>\n";
  }

  void Line(double x1, double y1, double x2, double y2) {
    out_ += "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) +
            "\" y2=\"" + Num(y2) + "\"/>\n";
  }

  // The lines between squares, every tenth (between fields) or the others.
  void GridLines(bool fields) {
    const MapFrame& f = *frame_;
    for (int x = f.x0(); x <= f.x1() + 1; ++x) {
      double at = f.X(MapFrame::SquareWest(x));
      if ((x % 10 == 0) == fields) Line(at, f.top(), at, f.bottom());
    }
    for (int y = f.y0(); y <= f.y1() + 1; ++y) {
      double at = f.Y(MapFrame::SquareNorth(y - 1));
      if ((y % 10 == 0) == fields) Line(0, at, kWidth, at);
    }
  }

  void Grid() {
    if (named_squares_) {
      out_ += "<g id=\"grid\" stroke=\"#b0b0b0\" stroke-width=\"0.5\">\n";
      GridLines(false);
      out_ += "</g>\n";
    }
    out_ += "<g id=\"fields\" stroke=\"#505050\" stroke-width=\"2\">\n";
    GridLines(true);
    out_ += "</g>\n";
    FieldNames();
  }

  // Each field's name: at the top left of the part of it the map shows,
  // where that part holds it; in the middle of the field on a map too wide
  // to name its squares.
  void FieldNames() {
    const MapFrame& f = *frame_;
    double field_width = 10 * f.SquareWidth();
    double size = kFieldNameSize;
    // With 0.68 of the size as the width of one letter, two letters fill at most 0.8 of the field:
    // a field 20 wide gives size 11.8 and a name about 16 wide.
    if (!named_squares_) size = std::min(size, field_width / 2 / 0.68 * 0.8);
    out_ += "<g id=\"field-names\" font-size=\"" + Num(size) +
            "\" font-weight=\"bold\" fill=\"#404040\">\n";
    // Integer division turns squares into fields: y from 47 to 52 covers fields 5 and 4, drawn
    // north to south.
    for (int fy = f.y1() / 10; fy >= f.y0() / 10; --fy) {
      for (int fx = f.x0() / 10; fx <= f.x1() / 10; ++fx) {
        // The field is cut to the part shown: with x0 at 53, field 5 starts at square 53 instead
        // of 50.
        double west = f.X(MapFrame::SquareWest(std::max(fx * 10, f.x0())));
        double east = f.X(MapFrame::SquareWest(std::min(fx * 10 + 9, f.x1()) + 1));
        double north = f.Y(MapFrame::SquareNorth(std::min(fy * 10 + 9, f.y1())));
        double south = f.Y(MapFrame::SquareNorth(std::max(fy * 10, f.y0()) - 1));
        double x = named_squares_ ? west + 4 : (west + east) / 2 - size * 0.68;
        double y = named_squares_ ? north + 4 + size * 0.8 : (north + south) / 2 + size * 0.3;
        TextBox box = BoxOfText(x, y, size, 2, Anchor::kStart, true);
        if (box.right > east || box.bottom > south) continue;  // no room in this part
        char name[3] = {static_cast<char>('A' + fx), static_cast<char>('A' + fy), '\0'};
        out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\">" + name + "</text>\n";
        // Only names really drawn are recorded, so a skipped one does not push the best DX label
        // aside.
        names_.push_back(box);
      }
    }
    out_ += "</g>\n";
  }

  void Paths() {
    const MapFrame& f = *frame_;
    double ox = f.X(own_.CentreLongitude()), oy = f.Y(own_.CentreLatitude());
    out_ += std::string("<g id=\"paths\" stroke=\"") + kLineColour +
            "\" stroke-width=\"0.8\" stroke-opacity=\"0.5\">\n";
    for (const ContactReport& contact : report_.contacts) {
      GeoArea area;
      if (contact.status != 'V' || !ContactArea(contact, area)) continue;
      // One line per contact, without merging: at half opacity, repeated contacts with one locator
      // add up to a stronger line.
      Line(ox, oy, f.X(area.CentreLongitude()), f.Y(area.CentreLatitude()));
    }
    out_ += "</g>\n";
  }

  // A square name and its count, on a white halo so that no line hides
  // them; none in a square narrower than its name.
  void SquareLabels() {
    const MapFrame& f = *frame_;
    if (!named_squares_) return;
    // A square 36 wide gives size 8; one 90 wide would give 20 and is held at 12.
    double size = std::clamp(f.SquareWidth() / 4.5, kLeastSquareNameSize, 12.0);
    out_ += "<g id=\"square-names\" font-size=\"" + Num(size) +
            "\" text-anchor=\"middle\" stroke=\"#ffffff\" stroke-width=\"2\" "
            "stroke-opacity=\"0.8\" paint-order=\"stroke\">\n";
    for (const auto& [index, worked] : squares_) {
      double x = f.X(MapFrame::SquareWest(index.second)) + f.SquareWidth() / 2;
      double y = f.Y(MapFrame::SquareNorth(-index.first)) + f.SquareHeight() / 2;
      char name[5];
      SquareName({index.second, -index.first}, name);
      if (worked.counted == 0) {
        Label(x, y + size / 3, size, "#333333", name);
        continue;
      }
      const char* colour = StepFor(worked.counted).label;
      // The name and the count share the square, their baselines 1.1 sizes apart around its
      // middle.
      Label(x, y - size * 0.15, size, colour, name);
      Label(x, y + size * 0.95, size, colour, std::to_string(worked.counted));
    }
    out_ += "</g>\n";
  }

  void Label(double x, double y, double size, const char* colour, const std::string& text) {
    out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" fill=\"" + colour + "\">" +
            text + "</text>\n";
    // The text is written unescaped and measured in bytes, so it must be plain ASCII without XML's
    // special characters, as square names and counts are.
    names_.push_back(BoxOfText(x, y, size, text.size(), Anchor::kMiddle));
  }

  // Where the best DX is drawn to; false when it cannot be placed.
  bool BestDxPoint(const ContactReport*& best, double& x, double& y) const {
    best = BestDxContact();
    if (best == nullptr) return false;
    GeoArea area;
    // The result can be ignored, because BestDxContact returns only a contact whose locator this
    // call accepts.
    ContactArea(*best, area);
    x = frame_->X(area.CentreLongitude());
    y = frame_->Y(area.CentreLatitude());
    return true;
  }

  void BestDxLine() {
    const ContactReport* best;
    double x, y;
    if (!BestDxPoint(best, x, y)) return;
    out_ += std::string("<line id=\"best-dx\" x1=\"") +
            Num(frame_->X(own_.CentreLongitude())) + "\" y1=\"" +
            Num(frame_->Y(own_.CentreLatitude())) + "\" x2=\"" + Num(x) + "\" y2=\"" +
            Num(y) + "\" stroke=\"" + kLineColour + "\" stroke-width=\"2.5\"/>\n";
  }

  // The call and claimed distance beside the best DX, on a white halo,
  // where it covers no square name if it can.
  void BestDxLabel() {
    const ContactReport* best;
    double x, y;
    if (!BestDxPoint(best, x, y)) return;
    std::string text = Text(best->call) + " " + std::to_string(best->distance_claimed) + " km";
    TextBox area{0, frame_->top(), kWidth, frame_->bottom()};
    // The call is already escaped, so its length is taken with each entity as one character;
    // otherwise the place would be sought for too wide a label.
    LabelPlace place = PlaceLabel(x, y, kBestDxSize, ShownCharacters(text), names_, area);
    out_ += "<text id=\"best-dx-label\" x=\"" + Num(place.x) + "\" y=\"" + Num(place.y) +
            "\" font-size=\"" + Num(kBestDxSize) + "\" font-weight=\"bold\" fill=\"#000000\" stroke=\"#ffffff\" "
            "stroke-width=\"3\" paint-order=\"stroke\" text-anchor=\"" +
            AnchorName(place.anchor) + "\">" + text + "</text>\n";
  }

  void OwnMarker() {
    const MapFrame& f = *frame_;
    out_ += "<circle id=\"own-locator\" cx=\"" + Num(f.X(own_.CentreLongitude())) +
            "\" cy=\"" + Num(f.Y(own_.CentreLatitude())) + "\" r=\"5\" fill=\"" +
            kLineColour + "\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>\n";
  }

  void Legend() {
    double top = frame_->bottom() + 8;
    out_ += "<g id=\"legend\" font-size=\"12\">\n<text x=\"8\" y=\"" + Num(top + 18) +
            "\" fill=\"#000000\">Contacts with status V in a square:</text>\n";
    double x = 230;
    for (std::size_t k = 0; k < kFillSteps.size(); ++k) {
      const FillStep& step = kFillSteps[k];
      std::string range = std::to_string(step.from);
      // A step ends just below the start of the next, so the steps must ascend: starts of 1, 2 and
      // 5 would give "1", "2" to "4" and "5+".
      if (k + 1 < kFillSteps.size()) {
        int to = kFillSteps[k + 1].from - 1;
        if (to > step.from) range += "\xe2\x80\x93" + std::to_string(to);
      } else {
        range += "+";
      }
      out_ += "<rect x=\"" + Num(x) + "\" y=\"" + Num(top + 4) +
              "\" width=\"56\" height=\"20\" fill=\"" + step.fill + "\"/>\n";
      out_ += "<text x=\"" + Num(x + 28) + "\" y=\"" + Num(top + 18) + "\" fill=\"" +
              step.label + "\" text-anchor=\"middle\">" + range + "</text>\n";
      x += 60;
    }
    // Stroke and dashes repeat those Squares gives to squares without a counted contact; change
    // both together.
    out_ += "<rect x=\"" + Num(x + 10) + "\" y=\"" + Num(top + 4) +
            "\" width=\"56\" height=\"20\" fill=\"none\" stroke=\"#333333\" "
            "stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>\n";
    out_ += "<text x=\"" + Num(x + 72) + "\" y=\"" + Num(top + 18) +
            "\" fill=\"#000000\">worked, none counted</text>\n</g>\n";
  }

  const Cp437Table& cp437_;
  const LogReport& report_;
  GeoArea own_;
  // By (-y, x): row by row from the north, each west to east, the order
  // they are drawn in.
  std::map<std::pair<int, int>, WorkedSquare> squares_;
  // Empty until Draw has been through the contacts, as the frame needs the range of squares first.
  std::optional<MapFrame> frame_;
  std::vector<TextBox> names_;  // the boxes of the field and square names drawn
  bool named_squares_ = true;   // false: squares too narrow for their names
  std::string out_;
};

}  // namespace

// Contacts of every status are counted, by the same locator test Draw uses, so the skipped ones
// are those it leaves without a square.
MapInfo PlaceContacts(const LogReport& report) {
  MapInfo info;
  for (const ContactReport& contact : report.contacts) {
    GeoArea area;
    (ContactArea(contact, area) ? info.placed : info.skipped) += 1;
  }
  return info;
}

bool DrawSquareMap(const Cp437Table& cp437, const LogReport& report, std::string& svg,
                   std::string& why) {
  return SvgMap(cp437, report).Draw(svg, why);
}

std::string XmlText(const Cp437Table& cp437, std::string_view text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up are negative; unsigned, they compare correctly
    // below and can index the table.
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '&':
        out += "&amp;";
        continue;
      case '"':
        out += "&quot;";
        continue;
      case '\'':
        out += "&apos;";
        continue;
      default:
        break;
    }
    // Tabs and line breaks go too, so a text from a file stays on one line. The escaped characters
    // never get here: their `continue` moves on to the next byte of the loop.
    if (byte < 0x20 || byte == 0x7F) continue;  // control characters are dropped
    out += byte < 0x80 ? std::string(1, c) : cp437.utf8[byte];
  }
  return out;
}

}  // namespace zmk
