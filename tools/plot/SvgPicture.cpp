#include "plot/SvgPicture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

namespace xslibgen {
namespace {

constexpr int kLeft = 78, kRight = 24, kTop = 40, kTitleLine = 18, kBottom = 58, kNoteLine = 16,
              kLegendRow = 18;
constexpr std::size_t kLegendColumns = 2;
// Pixels of a character of the 15-pixel title, and of an 11-pixel note, on average; the
// indent of a note's further rows.
constexpr double kTitleCharacter = 8.0, kNoteCharacter = 6.1, kNoteIndent = 12;

// Characters, not bytes: a UTF-8 sequence is one.
std::size_t characterCount(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The first `characters` characters of text (UTF-8 kept whole).
std::string firstCharacters(const std::string& text, std::size_t characters) {
  std::size_t n = 0, at = 0;
  for (; at < text.size(); ++at)
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && n++ == characters) break;
  return text.substr(0, at);
}

// Text in lines of `fits` characters at most, broken at spaces where it can be, `mostLines`
// of them: the last ends in an ellipsis where the text goes on; or, without `ellipsis`, the
// rest of the text is one more line, as it is.
std::vector<std::string> wrappedText(const std::string& text, std::size_t fits,
                                     std::size_t mostLines, bool ellipsis = true) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (!rest.empty()) {
    if (characterCount(rest) <= fits) {
      lines.push_back(rest);
      break;
    }
    if (lines.size() + 1 == mostLines && ellipsis) {
      lines.push_back(firstCharacters(rest, fits - 1) + "\xe2\x80\xa6");
      break;
    }
    if (lines.size() == mostLines) {
      lines.push_back(rest);
      break;
    }
    std::string head = firstCharacters(rest, fits);
    const std::size_t space = head.rfind(' ');
    if (space != std::string::npos && space > 0) head.resize(space);
    lines.push_back(head);
    rest = rest.substr(head.size());
    rest.erase(0, rest.find_first_not_of(' '));
  }
  return lines;
}

// U+2212, the minus sign.
const std::string kMinus = "\xe2\x88\x92";

std::string curveStyle(std::size_t k) {
  std::string style = "stroke=\"" + std::string(curveColour(k)) + "\"";
  const std::string_view dash = curveDash(k);
  if (!dash.empty()) style += " stroke-dasharray=\"" + std::string(dash) + "\"";
  return style;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Decades that hold [low, high] (log10 values), one at least.
std::pair<int, int> decades(double low, double high) {
  int a = static_cast<int>(std::floor(low)), b = static_cast<int>(std::ceil(high));
  if (b <= a) b = a + 1;
  return {a, b};
}

std::string exponentText(int decade) {
  return decade < 0 ? kMinus + std::to_string(-decade) : std::to_string(decade);
}

std::string decadeLabel(int decade) {
  return "10<tspan dy=\"-6\" font-size=\"9\">" + exponentText(decade) + "</tspan>";
}

// The label of m 10^d at a minor tick: plain where the number is short, m×10^d otherwise.
std::string minorLabel(int m, int decade) {
  if (decade >= -3 && decade <= 3) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", m * std::pow(10.0, decade));
    return text;
  }
  return std::to_string(m) + "\xc3\x97" + decadeLabel(decade);
}

// The ticks of an axis from `low` to `high` (log10): m 10^d for m = 1 to 9, the first of each
// decade a major one.
struct Tick {
  double at;  // log10
  int m, decade;
};
std::vector<Tick> ticksOf(double low, double high) {
  std::vector<Tick> ticks;
  constexpr double kSlack = 1e-9;
  for (int d = static_cast<int>(std::floor(low)); d <= static_cast<int>(std::ceil(high)); ++d)
    for (int m = 1; m <= 9; ++m) {
      const double at = d + std::log10(m);
      if (at >= low - kSlack && at <= high + kSlack) ticks.push_back({at, m, d});
    }
  return ticks;
}

// Whether a tick is labelled on an axis of `span` decades: every decade; 2 and 5 too where
// fewer than four show, so that a zoom still reads; every minor tick within two decades.
bool labelled(const Tick& t, double span) {
  if (t.m == 1 || span < 2) return true;
  return span < 4 && (t.m == 2 || t.m == 5);
}

// Appends code point c as UTF-8.
void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code point of the well-formed UTF-8 sequence at text[at], and its length; nothing where
// the bytes there are not one (overlong, a surrogate, beyond U+10FFFF, cut short).
std::optional<std::pair<std::uint32_t, std::size_t>> utf8At(const std::string& text,
                                                            std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(at);
  std::size_t length = 0;
  std::uint32_t c = 0, least = 0;
  if (first >= 0xC2 && first <= 0xDF)
    length = 2, c = first & 0x1F, least = 0x80;
  else if (first >= 0xE0 && first <= 0xEF)
    length = 3, c = first & 0x0F, least = 0x800;
  else if (first >= 0xF0 && first <= 0xF4)
    length = 4, c = first & 0x07, least = 0x10000;
  else
    return std::nullopt;
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(at + k) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return std::make_pair(c, length);
}

}  // namespace

// Colours that stay apart on white and for most forms of colour blindness; dash patterns
// that, with the eight colours, keep 24 curves apart.
const char* curveColour(std::size_t k) {
  static const char* const kPalette[] = {"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                         "#e69f00", "#56b4e9", "#000000", "#f0e442"};
  return kPalette[k % std::size(kPalette)];
}

double curveWidth(std::size_t k, std::size_t count) {
  constexpr double kThinnest = 1.5, kWidening = 1.2;
  if (count < 2) return kThinnest;
  return kThinnest + kWidening * static_cast<double>(count - 1 - k) / static_cast<double>(count - 1);
}

std::string_view curveDash(std::size_t k) {
  static const char* const kDashes[] = {"", "7 3", "2 2"};
  return kDashes[(k / 8) % std::size(kDashes)];
}

std::string cleanText(const std::string& text) {
  // ENDF-6 text of that age is ASCII or Latin-1: a byte that does not begin a well-formed UTF-8
  // sequence is taken as Latin-1. Control characters, and the code points XML does not allow,
  // show as U+FFFD.
  constexpr std::uint32_t kReplacement = 0xFFFD;
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    std::uint32_t c = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (c >= 0x80)
      if (const auto sequence = utf8At(text, at)) std::tie(c, length) = *sequence;
    at += length;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF) c = kReplacement;
    appendUtf8(out, c);
  }
  return out;
}

std::string xmlText(const std::string& text) {
  // The markup characters are ASCII, so escaping the cleaned bytes one by one is safe.
  std::string out;
  for (const char c : cleanText(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

void CurveBounds::point(LogPoint p) {
  xlow = std::min(xlow, p.x);
  xhigh = std::max(xhigh, p.x);
  ylow = std::min(ylow, p.y);
  yhigh = std::max(yhigh, p.y);
}

std::vector<std::string> titleLines(const std::string& title, int width) {
  const auto fits = static_cast<std::size_t>(std::max(8.0, (width - 40) / kTitleCharacter));
  return wrappedText(title, fits, 2);
}

std::vector<NoteRow> noteRows(const std::vector<std::string>& notes, int width) {
  const double room = width - kLeft - kRight;
  const auto fits = static_cast<std::size_t>(std::max(16.0, room / kNoteCharacter));
  const auto rest = static_cast<std::size_t>(
      std::max(16.0, (room - kNoteIndent) / kNoteCharacter));
  std::vector<NoteRow> rows;
  for (const std::string& note : notes) {
    std::vector<std::string> first = wrappedText(note, fits, 1, false);
    rows.push_back({first.front(), false});
    if (first.size() < 2) continue;
    for (std::string& row : wrappedText(first[1], rest, std::numeric_limits<std::size_t>::max()))
      rows.push_back({std::move(row), true});
  }
  return rows;
}

std::optional<double> lowestShown(const CurveBounds& bounds, const PictureOptions& options) {
  if (options.ymin || !std::isfinite(bounds.ylow) || !std::isfinite(bounds.yhigh))
    return std::nullopt;
  const double top = options.ymax ? std::min(bounds.yhigh, std::log10(*options.ymax)) : bounds.yhigh;
  if (top - bounds.ylow <= kShownDecades) return std::nullopt;
  return std::pow(10.0, top - kShownDecades);
}

PictureFrame::PictureFrame(const CurveBounds& bounds, std::size_t curveCount, std::size_t noteRowCount,
                           const PictureOptions& options)
    : titleLines_(xslibgen::titleLines(options.title, options.width)) {
  // The ranges: the ones asked for, or whole decades that hold the curves' significant values.
  double xlow = bounds.xlow, xhigh = bounds.xhigh, ylow = bounds.ylow, yhigh = bounds.yhigh;
  if (const std::optional<double> lowest = lowestShown(bounds, options))
    ylow = std::log10(*lowest);
  if (!std::isfinite(xlow) || !std::isfinite(xhigh)) xlow = -5, xhigh = 7;
  if (!std::isfinite(ylow) || !std::isfinite(yhigh)) ylow = -3, yhigh = 3;
  auto [xa, xb] = decades(xlow, xhigh);
  auto [ya, yb] = decades(ylow, yhigh);
  double xfrom = xa, xto = xb, yfrom = ya, yto = yb;
  if (options.xmin) xfrom = std::log10(*options.xmin);
  if (options.xmax) xto = std::log10(*options.xmax);
  if (options.xmin && !options.xmax && xto <= xfrom) xto = std::floor(xfrom) + 1;
  if (options.xmax && !options.xmin && xfrom >= xto) xfrom = std::ceil(xto) - 1;
  if (options.ymin) yfrom = std::log10(*options.ymin);
  if (options.ymax) yto = std::log10(*options.ymax);
  if (options.ymin && !options.ymax && yto <= yfrom) yto = std::floor(yfrom) + 1;
  if (options.ymax && !options.ymin && yfrom >= yto) yfrom = std::ceil(yto) - 1;
  const std::size_t legendRows = (curveCount + kLegendColumns - 1) / kLegendColumns;
  const double top = kTop + kTitleLine * (titleLines_.size() > 1 ? 1.0 : 0.0);
  const double bottom = kBottom + kLegendRow * static_cast<double>(legendRows) +
                        kNoteLine * static_cast<double>(noteRowCount);
  // A long legend or many notes make the picture taller rather than squeeze the axes: they
  // keep two thirds of its height whatever is below them.
  height_ = std::max(options.height, static_cast<int>(std::ceil(3 * (top + bottom))));
  x_ = Axis{xfrom, xto, static_cast<double>(kLeft), static_cast<double>(options.width - kRight)};
  y_ = Axis{yfrom, yto, height_ - bottom, top};
  legendTop_ = height_ - bottom + kBottom - 6;
}

void PixelPath::emit(double px, double py) {
  data_ += pieceBegins_ ? (data_.empty() ? "M" : " M") : " L";
  pieceBegins_ = false;
  data_ += number(px) + " " + number(py);
}

void PixelPath::flush() {
  if (!column_) return;
  const Column& c = *column_;
  emit(c.firstX, c.firstY);
  auto inner = [&](double px, double py) {
    if ((px != c.firstX || py != c.firstY) && (px != c.lastX || py != c.lastY)) emit(px, py);
  };
  if (c.lowFirst) {
    inner(c.lowX, c.lowY);
    inner(c.highX, c.highY);
  } else {
    inner(c.highX, c.highY);
    inner(c.lowX, c.lowY);
  }
  if (c.lastX != c.firstX || c.lastY != c.firstY) emit(c.lastX, c.lastY);
  column_.reset();
}

void PixelPath::point(LogPoint p) {
  const double px = frame_.x().at(p.x), py = frame_.y().at(p.y);
  const long key = std::lround(std::floor(px * 2));
  if (!column_ || column_->key != key) {
    flush();
    // A gap that opened in the column before breaks the path here; one within a column is
    // too narrow to see, and a curve of many such gaps stays the size of a smooth one.
    if (breakPending_) pieceBegins_ = true;
    breakPending_ = false;
    column_ = Column{key, px, py, px, py, px, py, px, py, true};
    return;
  }
  breakPending_ = false;
  Column& c = *column_;
  c.lastX = px;
  c.lastY = py;
  // Pixel y grows downwards: the lowest value is the largest py.
  if (py > c.lowY) {
    c.lowX = px;
    c.lowY = py;
    c.lowFirst = false;
  }
  if (py < c.highY) {
    c.highX = px;
    c.highY = py;
    c.lowFirst = true;
  }
}

void PixelPath::breakPiece() { breakPending_ = true; }

std::string PixelPath::take() {
  flush();
  pieceBegins_ = true;
  breakPending_ = false;
  return std::exchange(data_, {});
}

std::string svgPicture(const std::vector<PictureCurve>& curves,
                       const std::vector<std::string>& notes, const PictureOptions& options) {
  CurveBounds bounds;
  for (const PictureCurve& c : curves)
    for (const auto& piece : c.curve.pieces)
      for (const LogPoint& p : piece) bounds.point(p);
  const PictureFrame frame(bounds, curves.size(), noteRows(notes, options.width).size(),
                           options);
  std::vector<DrawnCurve> drawn;
  for (const PictureCurve& c : curves) {
    PixelPath path(frame);
    for (const auto& piece : c.curve.pieces) {
      for (const LogPoint& p : piece) path.point(p);
      path.breakPiece();
    }
    drawn.push_back({c.label, path.take()});
  }
  return svgPicture(frame, drawn, notes, options);
}

std::string svgPicture(const PictureFrame& frame, const std::vector<DrawnCurve>& curves,
                       const std::vector<std::string>& notes, const PictureOptions& options) {
  const PictureFrame::Axis& x = frame.x();
  const PictureFrame::Axis& y = frame.y();
  const int width = options.width, height = frame.height();
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\" font-family=\"DejaVu Sans, sans-serif\" " +
         "font-size=\"12\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  const std::vector<std::string>& title = frame.titleLines();
  for (std::size_t k = 0; k < title.size(); ++k)
    svg += "<text class=\"title\" x=\"" + number((x.from + x.to) / 2) + "\" y=\"" +
           number(24 + kTitleLine * static_cast<double>(k)) +
           "\" text-anchor=\"middle\" font-size=\"15\">" + xmlText(title[k]) + "</text>\n";

  // A light grid at every tick, then the frame, the ticks (2-9 of each decade minor), their
  // labels (labelled()), the axis titles.
  const std::vector<Tick> xticks = ticksOf(x.low, x.high), yticks = ticksOf(y.low, y.high);
  svg += "<g class=\"grid\" stroke-width=\"0.6\">\n";
  for (const Tick& t : xticks)
    svg += "<line x1=\"" + number(x.at(t.at)) + "\" y1=\"" + number(y.from) + "\" x2=\"" +
           number(x.at(t.at)) + "\" y2=\"" + number(y.to) + "\" stroke=\"" +
           (t.m == 1 ? "#d4d4d4" : "#ececec") + "\"/>\n";
  for (const Tick& t : yticks)
    svg += "<line x1=\"" + number(x.from) + "\" y1=\"" + number(y.at(t.at)) + "\" x2=\"" +
           number(x.to) + "\" y2=\"" + number(y.at(t.at)) + "\" stroke=\"" +
           (t.m == 1 ? "#d4d4d4" : "#ececec") + "\"/>\n";
  svg += "</g>\n<g class=\"axes\" stroke=\"#444\" fill=\"none\">\n";
  svg += "<rect x=\"" + number(x.from) + "\" y=\"" + number(y.to) + "\" width=\"" +
         number(x.to - x.from) + "\" height=\"" + number(y.from - y.to) + "\"/>\n";
  for (const Tick& t : xticks)
    svg += "<line class=\"" + std::string(t.m == 1 ? "tick" : "minor-tick") + "\" x1=\"" +
           number(x.at(t.at)) + "\" y1=\"" + number(y.from) + "\" x2=\"" + number(x.at(t.at)) +
           "\" y2=\"" + number(y.from - (t.m == 1 ? 6 : 3)) + "\"/>\n";
  for (const Tick& t : yticks)
    svg += "<line class=\"" + std::string(t.m == 1 ? "tick" : "minor-tick") + "\" x1=\"" +
           number(x.from) + "\" y1=\"" + number(y.at(t.at)) + "\" x2=\"" +
           number(x.from + (t.m == 1 ? 6 : 3)) + "\" y2=\"" + number(y.at(t.at)) + "\"/>\n";
  svg += "</g>\n<g class=\"labels\" fill=\"#222\">\n";
  for (const Tick& t : xticks) {
    if (!labelled(t, x.high - x.low)) continue;
    svg += "<text class=\"" + std::string(t.m == 1 ? "x-label" : "x-minor-label") + "\" x=\"" +
           number(x.at(t.at)) + "\" y=\"" + number(y.from + 18) + "\" text-anchor=\"middle\"" +
           (t.m == 1 ? "" : " font-size=\"10\"") + ">" +
           (t.m == 1 ? decadeLabel(t.decade) : minorLabel(t.m, t.decade)) + "</text>\n";
  }
  for (const Tick& t : yticks) {
    if (!labelled(t, y.high - y.low)) continue;
    svg += "<text class=\"" + std::string(t.m == 1 ? "y-label" : "y-minor-label") + "\" x=\"" +
           number(x.from - 8) + "\" y=\"" + number(y.at(t.at) + 4) + "\" text-anchor=\"end\"" +
           (t.m == 1 ? "" : " font-size=\"10\"") + ">" +
           (t.m == 1 ? decadeLabel(t.decade) : minorLabel(t.m, t.decade)) + "</text>\n";
  }
  svg += "<text class=\"axis-title\" x=\"" + number((x.from + x.to) / 2) + "\" y=\"" +
         number(y.from + 40) + "\" text-anchor=\"middle\">Incident energy (eV)</text>\n";
  svg += "<text class=\"axis-title\" transform=\"translate(18 " + number((y.from + y.to) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">Cross section (b)</text>\n";
  svg += "</g>\n";

  // The curves, clipped to the frame.
  svg += "<clipPath id=\"plot-area\"><rect x=\"" + number(x.from) + "\" y=\"" + number(y.to) +
         "\" width=\"" + number(x.to - x.from) + "\" height=\"" + number(y.from - y.to) +
         "\"/></clipPath>\n<g clip-path=\"url(#plot-area)\" fill=\"none\">\n";
  for (std::size_t k = 0; k < curves.size(); ++k)
    svg += "<path class=\"curve\" " + curveStyle(k) + " stroke-width=\"" +
           number(curveWidth(k, curves.size())) + "\" d=\"" + curves[k].path + "\"/>\n";
  svg += "</g>\n";

  // The legend below the axis title, clear of the curves: two entries a row.
  const double columnWidth = (x.to - x.from) / kLegendColumns;
  svg += "<g class=\"legend\">\n";
  for (std::size_t k = 0; k < curves.size(); ++k) {
    const double lx = x.from + columnWidth * static_cast<double>(k % kLegendColumns);
    const double ry =
        frame.legendTop() + kLegendRow * (static_cast<double>(k / kLegendColumns) + 0.5);
    svg += "<g class=\"legend-entry\"><line x1=\"" + number(lx) + "\" y1=\"" + number(ry) +
           "\" x2=\"" + number(lx + 28) + "\" y2=\"" + number(ry) + "\" " + curveStyle(k) +
           " stroke-width=\"2\"/><text x=\"" + number(lx + 36) + "\" y=\"" + number(ry + 4) +
           "\">" + xmlText(curves[k].label) + "</text></g>\n";
  }
  svg += "</g>\n";

  // Each note on a row of its own, its further rows indented.
  const std::vector<NoteRow> rows = noteRows(notes, width);
  for (std::size_t k = 0; k < rows.size(); ++k)
    svg += "<text class=\"" + std::string(rows[k].continued ? "note-continued" : "note") +
           "\" x=\"" + number(x.from + (rows[k].continued ? kNoteIndent : 0)) + "\" y=\"" +
           number(height - kNoteLine * static_cast<double>(rows.size() - k) + 4) +
           "\" font-size=\"11\" fill=\"#333\">" + xmlText(rows[k].text) + "</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace xslibgen
