/*
 * Draws the worked locator squares of a log as one SVG text. SvgMap first sorts the contacts into
 * squares and finds the area they span, then fixes the scale in a MapFrame, and last appends the
 * drawing layer by layer to one string. The layers go from the ground up, since SVG paints later
 * elements over earlier ones. PlaceContacts only counts which contacts have a usable locator, by
 * the same test the drawing uses.
 */
#include "report/svg_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "report/explain.h"
#include "report/fill_scale.h"
#include "report/locator_geometry.h"

namespace zmk {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWidth = 1000;
// The strip below the map. The legend's boxes end 8 + 4 + 20 = 32 pixels down, so they fit.
constexpr double kLegendHeight = 44;
constexpr const char* kLineColour = "#c0392b";

// A number of pixels with one decimal, the same on every run.
std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  // A small negative value such as -0.04 is rounded to "-0.0", which would differ from the "0.0"
  // of an exact zero.
  return out == "-0.0" ? "0.0" : out;
}

// The number holds the year, then two digits of month and two of day, so dividing and taking
// remainders by 100 splits it.
std::string Date(std::int32_t date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100,
                date % 100);
  return text;
}

// A worked square and its contacts.
struct WorkedSquare {
  int counted = 0;  // contacts with status V
  int lost = 0;     // contacts that do not count
};

// The squares of the map, its area and its scale.
class MapFrame {
 public:
  // Takes the lowest and highest worked square and adds a margin of one square, cut off at the
  // edges of the world (0 to 179 both ways). For x 105 to 108 and y 140 to 142 the map covers x
  // 104 to 109 and y 139 to 143, that is from 28 degrees east and from 49 to 54 degrees north.
  MapFrame(SquareIndex low, SquareIndex high) {
    x0_ = std::max(0, low.x - 1);
    x1_ = std::min(179, high.x + 1);
    y0_ = std::max(0, low.y - 1);
    y1_ = std::min(179, high.y + 1);
    west_ = x0_ * 2.0 - 180.0;
    // The top of the map is the north edge of row y1, hence the 1 added.
    north_ = (y1_ + 1) - 90.0;
    double south = y0_ - 90.0;
    // A degree of longitude shrinks with the cosine of the latitude, so the vertical scale is
    // stretched by it at the middle of the map. In the example 12 degrees fill 1000 pixels (83.3
    // each), the middle is 51.5, and a degree of latitude gets about 133.9 pixels. The map has at
    // least one row, so the middle never reaches a pole and the cosine stays above zero.
    double middle = (south + north_) / 2 * kPi / 180;
    x_scale_ = kWidth / ((x1_ - x0_ + 1) * 2.0);
    y_scale_ = x_scale_ / std::cos(middle);
    height_ = (y1_ - y0_ + 1) * y_scale_;
  }

  double X(double longitude) const { return (longitude - west_) * x_scale_; }
  // Pixels count downwards from the north edge, so the latitude is subtracted.
  double Y(double latitude) const { return (north_ - latitude) * y_scale_; }
  double SquareWidth() const { return 2 * x_scale_; }
  double SquareHeight() const { return y_scale_; }
  double height() const { return height_; }
  int x0() const { return x0_; }
  int x1() const { return x1_; }
  int y0() const { return y0_; }
  int y1() const { return y1_; }
  double SquareWest(int x) const { return x * 2.0 - 180.0; }
  // The north edge of row y is also the south edge of row y + 1; Grid relies on this.
  double SquareNorth(int y) const { return y + 1 - 90.0; }

 private:
  int x0_, x1_, y0_, y1_;
  double west_, north_, x_scale_, y_scale_, height_;
};

// Good for one drawing: Draw adds to squares_ and out_ and moves the text out at the end. It keeps
// references to the table and the report, which must outlive it.
class SvgMap {
 public:
  SvgMap(const Cp437Table& cp437, const LogReport& report)
      : cp437_(cp437), report_(report) {}

  // Gives false with a reason in `why`, leaving `svg` untouched, when the own locator or every
  // contact locator is unusable or the log is empty.
  bool Draw(std::string& svg, std::string& why) {
    GeoArea own;
    if (!LocatorArea(report_.rules.OWNWWL, own)) {
      why = "the data file has no own locator (OWNWWL), so there is no map";
      return false;
    }
    if (report_.contacts.empty()) {
      why = "the log has no contacts, so there is no map";
      return false;
    }
    own_ = own;
    SquareIndex own_square = SquareOf(report_.rules.OWNWWL);
    // Starting from the own square keeps it on the map even when all contacts lie to one side of
    // it.
    SquareIndex low = own_square, high = own_square;
    for (const ContactReport& contact : report_.contacts) {
      GeoArea area;
      // A contact without a usable locator is left out of the map. One that merely does not count
      // stays in and widens the area like any other.
      if (!LocatorArea(contact.locator, area)) continue;
      SquareIndex square = SquareOf(contact.locator);
      WorkedSquare& worked = squares_[{-square.y, square.x}];
      (contact.status == 'V' ? worked.counted : worked.lost) += 1;
      low = {std::min(low.x, square.x), std::min(low.y, square.y)};
      high = {std::max(high.x, square.x), std::max(high.y, square.y)};
    }
    if (squares_.empty()) {
      why = "no contact has a locator to place, so there is no map";
      return false;
    }
    // Possible only now that the limits are known; the drawing methods below dereference frame_
    // and must not run before this.
    frame_.emplace(low, high);
    Header();
    // The fills come first so that grid, paths and labels stay visible on top of them, and the own
    // marker comes after the lines that start at it.
    Squares();
    Grid();
    Paths();
    BestDxLine();
    SquareLabels();
    BestDxLabel();
    OwnMarker();
    Legend();
    out_ += "</svg>\n";
    svg = std::move(out_);
    return true;
  }

 private:
  std::string Text(std::string_view text) const { return XmlText(cp437_, text); }

  void Header() {
    const MapFrame& f = *frame_;
    // The map's own height depends on its latitudes. The width of 1000 is written out in the
    // strings below and has to agree with kWidth.
    std::string height = Num(f.height() + kLegendHeight);
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"" + height +
        "\" viewBox=\"0 0 1000 " + height +
        "\" role=\"img\" aria-labelledby=\"title desc\" font-family=\"sans-serif\">\n";
    // The ids of this element and the next are the ones named by aria-labelledby above.
    out_ += "<title id=\"title\">" + TitleText() + "</title>\n";
    out_ += "<desc id=\"desc\">" + DescriptionText() + "</desc>\n";
    out_ += "<rect x=\"0\" y=\"0\" width=\"1000\" height=\"" + height +
            "\" fill=\"#ffffff\"/>\n";
  }

  // Own call, own locator, band, dates, contacts and squares, as text.
  std::string Summary() const {
    int counted = 0;
    std::int32_t first = 0, last = 0;
    for (const ContactReport& contact : report_.contacts) {
      if (contact.status != 'V') continue;
      // The first counted contact sets both dates, and later ones widen the range, so the contacts
      // need not be in order of date.
      if (counted == 0 || contact.date < first) first = contact.date;
      if (counted == 0 || contact.date > last) last = contact.date;
      ++counted;
    }
    int squares = 0;
    // Adds 1 for a square with a counted contact and 0 for one that has only contacts that do not
    // count.
    for (const auto& [index, worked] : squares_) squares += worked.counted > 0;
    std::string band = BandName(report_.band_letter);
    std::string text =
        (report_.rules.OWNCALL.empty() ? "no call" : Text(report_.rules.OWNCALL)) +
        " from " + report_.rules.OWNWWL;
    if (!band.empty()) text += ", " + band;
    if (counted > 0) {
      text += ", " + Date(first) + (first == last ? "" : " to " + Date(last));
    }
    return text + ": " + std::to_string(counted) +
           (counted == 1 ? " contact" : " contacts") + " in " + std::to_string(squares) +
           (squares == 1 ? " square" : " squares");
  }

  std::string TitleText() const { return Summary(); }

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

  // Null when the totals name no best DX (a negative index) or its locator cannot be placed.
  // Description, line and label all ask here, so they appear or are absent together.
  const ContactReport* BestDxContact() const {
    if (report_.totals.best_dx < 0) return nullptr;
    const ContactReport& best = report_.contacts[report_.totals.best_dx];
    GeoArea area;
    return LocatorArea(best.locator, area) ? &best : nullptr;
  }

  void Squares() {
    const MapFrame& f = *frame_;
    out_ += "<g id=\"squares\">\n";
    for (const auto& [index, worked] : squares_) {
      // The key is (-y, x), so `second` is the column and the negated `first` the row.
      double x = f.X(f.SquareWest(index.second));
      double y = f.Y(f.SquareNorth(-index.first));
      std::string box = "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" +
                        Num(f.SquareWidth()) + "\" height=\"" + Num(f.SquareHeight()) +
                        "\"";
      // One counted contact is enough for a fill, whatever else was lost in the square. The dashed
      // outline is left for squares with none.
      if (worked.counted > 0) {
        out_ += box + " fill=\"" + StepFor(worked.counted).fill + "\"/>\n";
      } else {
        out_ += box +
                " fill=\"none\" stroke=\"#333333\" stroke-width=\"1.5\" "
                "stroke-dasharray=\"4 3\"/>\n";
      }
    }
    out_ += "</g>\n";
  }

  void Line(double x1, double y1, double x2, double y2) {
    out_ += "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) +
            "\" y2=\"" + Num(y2) + "\"/>\n";
  }

  void Grid() {
    const MapFrame& f = *frame_;
    double bottom = f.height();
    out_ += "<g id=\"grid\" stroke=\"#b0b0b0\" stroke-width=\"0.5\">\n";
    // Runs one past the last column so that the right edge gets a line too. Multiples of 10 are
    // field borders, skipped here and drawn heavier in the second group.
    for (int x = f.x0(); x <= f.x1() + 1; ++x) {
      if (x % 10 != 0) Line(f.X(f.SquareWest(x)), 0, f.X(f.SquareWest(x)), bottom);
    }
    // Line y is the south edge of row y, taken as the north edge of row y - 1. The last round, y1
    // + 1, gives the top of the map.
    for (int y = f.y0(); y <= f.y1() + 1; ++y) {
      if (y % 10 != 0)
        Line(0, f.Y(f.SquareNorth(y - 1)), kWidth, f.Y(f.SquareNorth(y - 1)));
    }
    out_ += "</g>\n<g id=\"fields\" stroke=\"#505050\" stroke-width=\"2\">\n";
    for (int x = f.x0(); x <= f.x1() + 1; ++x) {
      if (x % 10 == 0) Line(f.X(f.SquareWest(x)), 0, f.X(f.SquareWest(x)), bottom);
    }
    for (int y = f.y0(); y <= f.y1() + 1; ++y) {
      if (y % 10 == 0)
        Line(0, f.Y(f.SquareNorth(y - 1)), kWidth, f.Y(f.SquareNorth(y - 1)));
    }
    out_ +=
        "</g>\n<g id=\"field-names\" font-size=\"16\" font-weight=\"bold\" "
        "fill=\"#404040\">\n";
    for (int fy = f.y1() / 10; fy >= f.y0() / 10; --fy) {
      for (int fx = f.x0() / 10; fx <= f.x1() / 10; ++fx) {
        // The name goes in the top left corner of the part of the field that is on the map. With
        // x0 = 104, field 10 covers columns 100 to 109 but is labelled at column 104.
        double x = f.X(f.SquareWest(std::max(fx * 10, f.x0()))) + 4;
        double y = f.Y(f.SquareNorth(std::min(fy * 10 + 9, f.y1()))) + 18;
        // Fields run from 0 to 17, giving the letters A to R; field 10 is K.
        char name[3] = {static_cast<char>('A' + fx), static_cast<char>('A' + fy), '\0'};
        out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\">" + name + "</text>\n";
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
      // Only counted contacts get a line; a square that was merely worked shows its outline alone.
      if (contact.status != 'V' || !LocatorArea(contact.locator, area)) continue;
      Line(ox, oy, f.X(area.CentreLongitude()), f.Y(area.CentreLatitude()));
    }
    out_ += "</g>\n";
  }

  void SquareLabels() {
    const MapFrame& f = *frame_;
    // The text follows the width of the squares within limits: squares 25 pixels wide give 25 /
    // 4.5, about 5.6, while those of 54 pixels or more stay at 12.
    double size = std::clamp(f.SquareWidth() / 4.5, 5.0, 12.0);
    out_ += "<g id=\"square-names\" font-size=\"" + Num(size) +
            "\" text-anchor=\"middle\">\n";
    for (const auto& [index, worked] : squares_) {
      double x = f.X(f.SquareWest(index.second)) + f.SquareWidth() / 2;
      double y = f.Y(f.SquareNorth(-index.first)) + f.SquareHeight() / 2;
      char name[5];
      SquareName({index.second, -index.first}, name);
      if (worked.counted == 0) {
        // Text is placed by its baseline, so a third of its size is added to centre the single
        // line. Squares with a count get two lines instead, one above the middle and one below.
        out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(y + size / 3) +
                "\" fill=\"#333333\">" + name + "</text>\n";
        continue;
      }
      // Taken from the same step as the fill of the square, so the text goes with its background.
      const char* colour = StepFor(worked.counted).label;
      out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(y - size * 0.15) + "\" fill=\"" +
              colour + "\">" + name + "</text>\n";
      out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(y + size * 0.95) + "\" fill=\"" +
              colour + "\">" + std::to_string(worked.counted) + "</text>\n";
    }
    out_ += "</g>\n";
  }

  // Where the best DX is drawn to; false when it cannot be placed.
  bool BestDxPoint(const ContactReport*& best, double& x, double& y) const {
    best = BestDxContact();
    if (best == nullptr) return false;
    GeoArea area;
    // The result needs no check, since BestDxContact has just found this locator usable.
    LocatorArea(best->locator, area);
    x = frame_->X(area.CentreLongitude());
    y = frame_->Y(area.CentreLatitude());
    return true;
  }

  void BestDxLine() {
    const ContactReport* best;
    double x, y;
    // The three variables are unset until this succeeds, so nothing may use them before it.
    if (!BestDxPoint(best, x, y)) return;
    out_ += std::string("<line id=\"best-dx\" x1=\"") +
            Num(frame_->X(own_.CentreLongitude())) + "\" y1=\"" +
            Num(frame_->Y(own_.CentreLatitude())) + "\" x2=\"" + Num(x) + "\" y2=\"" +
            Num(y) + "\" stroke=\"" + kLineColour + "\" stroke-width=\"2.5\"/>\n";
  }

  // The call and claimed distance beside the best DX, on a white halo.
  void BestDxLabel() {
    const ContactReport* best;
    double x, y;
    if (!BestDxPoint(best, x, y)) return;
    // In the right half the text ends 6 pixels left of the point, in the left half it starts 6
    // pixels right of it, so it runs towards the middle of the map and not over the edge.
    bool left = x > kWidth / 2;
    out_ +=
        "<text x=\"" + Num(left ? x - 6 : x + 6) + "\" y=\"" + Num(y - 6) +
        "\" font-size=\"13\" font-weight=\"bold\" fill=\"#000000\" stroke=\"#ffffff\" "
        "stroke-width=\"3\" paint-order=\"stroke\" text-anchor=\"" +
        (left ? "end" : "start") + "\">" + Text(best->call) + " " +
        std::to_string(best->distance_claimed) + " km</text>\n";
  }

  void OwnMarker() {
    const MapFrame& f = *frame_;
    out_ += "<circle id=\"own-locator\" cx=\"" + Num(f.X(own_.CentreLongitude())) +
            "\" cy=\"" + Num(f.Y(own_.CentreLatitude())) + "\" r=\"5\" fill=\"" +
            kLineColour + "\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>\n";
  }

  void Legend() {
    double top = frame_->height() + 8;
    out_ += "<g id=\"legend\" font-size=\"12\">\n<text x=\"8\" y=\"" + Num(top + 18) +
            "\" fill=\"#000000\">Contacts with status V in a square:</text>\n";
    double x = 230;
    for (std::size_t k = 0; k < kFillSteps.size(); ++k) {
      const FillStep& step = kFillSteps[k];
      std::string range = std::to_string(step.from);
      // A step reaches up to one below the start of the next: starts of 3 and 6 would give "3–5",
      // and starts of 1 and 2 just "1". The last step has no upper end and gets a "+".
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
      // A box of 56 pixels and a gap of 4.
      x += 60;
    }
    // Has the same dashed outline as Squares() gives to a square without a counted contact; keep
    // the two alike.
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
  // Empty until Draw knows the limits, as a MapFrame cannot be made without them.
  std::optional<MapFrame> frame_;
  std::string out_;
};

}  // namespace

// Placed contacts include those that do not count, as on the map, so `placed` can be higher than
// the number of counted contacts.
MapInfo PlaceContacts(const LogReport& report) {
  MapInfo info;
  for (const ContactReport& contact : report.contacts) {
    GeoArea area;
    (LocatorArea(contact.locator, area) ? info.placed : info.skipped) += 1;
  }
  return info;
}

bool DrawSquareMap(const Cp437Table& cp437, const LogReport& report, std::string& svg,
                   std::string& why) {
  // A fresh SvgMap for each call, so nothing is carried over from an earlier map.
  return SvgMap(cp437, report).Draw(svg, why);
}

std::string XmlText(const Cp437Table& cp437, std::string_view text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    // `continue` goes on to the next character, while `break` leaves only the switch and reaches
    // the handling of ordinary bytes below.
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
    // XML 1.0 does not allow most of these, not even as character references, so they cannot be
    // escaped as ShowText does it. Tabs and line ends go too.
    if (byte < 0x20 || byte == 0x7F) continue;  // control characters are dropped
    out += byte < 0x80 ? std::string(1, c) : cp437.utf8[byte];
  }
  return out;
}

}  // namespace zmk
