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

// Colours that stay apart on white and for most forms of colour blindness.
const char* const kPalette[] = {"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                "#e69f00", "#56b4e9", "#000000", "#f0e442"};
constexpr int kLeft = 78, kRight = 24, kTop = 40, kBottom = 58, kNoteLine = 16;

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

std::string decadeLabel(int decade) {
  return "10<tspan dy=\"-6\" font-size=\"9\">" + std::to_string(decade) + "</tspan>";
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

std::string xmlText(const std::string& text) {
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
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: appendUtf8(out, c);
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

PictureFrame::PictureFrame(const CurveBounds& bounds, std::size_t noteCount,
                           const PictureOptions& options) {
  // The ranges: the energies asked for, or those of the curves; the values of the curves.
  double xlow = bounds.xlow, xhigh = bounds.xhigh, ylow = bounds.ylow, yhigh = bounds.yhigh;
  if (options.xmin) xlow = std::log10(*options.xmin);
  if (options.xmax) xhigh = std::log10(*options.xmax);
  if (!std::isfinite(xlow) || !std::isfinite(xhigh)) xlow = -5, xhigh = 7;
  if (!std::isfinite(ylow) || !std::isfinite(yhigh)) ylow = -3, yhigh = 3;
  const auto [xa, xb] = decades(xlow, xhigh);
  const auto [ya, yb] = decades(ylow, yhigh);
  const int bottom = kBottom + kNoteLine * static_cast<int>(noteCount);
  x_ = Axis{xa, xb, static_cast<double>(kLeft), static_cast<double>(options.width - kRight)};
  y_ = Axis{ya, yb, static_cast<double>(options.height - bottom), static_cast<double>(kTop)};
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
    column_ = Column{key, px, py, px, py, px, py, px, py, true};
    return;
  }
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

void PixelPath::breakPiece() {
  flush();
  pieceBegins_ = true;
}

std::string PixelPath::take() {
  flush();
  pieceBegins_ = true;
  return std::exchange(data_, {});
}

std::string svgPicture(const std::vector<PictureCurve>& curves,
                       const std::vector<std::string>& notes, const PictureOptions& options) {
  CurveBounds bounds;
  for (const PictureCurve& c : curves)
    for (const auto& piece : c.curve.pieces)
      for (const LogPoint& p : piece) bounds.point(p);
  const PictureFrame frame(bounds, notes.size(), options);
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
  const int xa = x.low, xb = x.high, ya = y.low, yb = y.high;
  const int width = options.width, height = options.height;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\" font-family=\"DejaVu Sans, sans-serif\" " +
         "font-size=\"12\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  if (!options.title.empty())
    svg += "<text class=\"title\" x=\"" + number((x.from + x.to) / 2) +
           "\" y=\"24\" text-anchor=\"middle\" font-size=\"15\">" + xmlText(options.title) +
           "</text>\n";

  // The frame, decade ticks with labels, and the axis titles.
  svg += "<g class=\"axes\" stroke=\"#444\" fill=\"none\">\n";
  svg += "<rect x=\"" + number(x.from) + "\" y=\"" + number(y.to) + "\" width=\"" +
         number(x.to - x.from) + "\" height=\"" + number(y.from - y.to) + "\"/>\n";
  for (int d = xa; d <= xb; ++d)
    svg += "<line class=\"tick\" x1=\"" + number(x.at(d)) + "\" y1=\"" + number(y.from) +
           "\" x2=\"" + number(x.at(d)) + "\" y2=\"" + number(y.from - 6) + "\"/>\n";
  for (int d = ya; d <= yb; ++d)
    svg += "<line class=\"tick\" x1=\"" + number(x.from) + "\" y1=\"" + number(y.at(d)) +
           "\" x2=\"" + number(x.from + 6) + "\" y2=\"" + number(y.at(d)) + "\"/>\n";
  svg += "</g>\n<g class=\"labels\" fill=\"#222\">\n";
  for (int d = xa; d <= xb; ++d)
    svg += "<text class=\"x-label\" x=\"" + number(x.at(d)) + "\" y=\"" + number(y.from + 18) +
           "\" text-anchor=\"middle\">" + decadeLabel(d) + "</text>\n";
  for (int d = ya; d <= yb; ++d)
    svg += "<text class=\"y-label\" x=\"" + number(x.from - 8) + "\" y=\"" + number(y.at(d) + 4) +
           "\" text-anchor=\"end\">" + decadeLabel(d) + "</text>\n";
  svg += "<text class=\"axis-title\" x=\"" + number((x.from + x.to) / 2) + "\" y=\"" +
         number(y.from + 40) + "\" text-anchor=\"middle\">Incident energy (eV)</text>\n";
  svg += "<text class=\"axis-title\" transform=\"translate(18 " + number((y.from + y.to) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">Cross section (b)</text>\n";
  svg += "</g>\n";

  // The curves, clipped to the frame.
  svg += "<clipPath id=\"plot-area\"><rect x=\"" + number(x.from) + "\" y=\"" + number(y.to) +
         "\" width=\"" + number(x.to - x.from) + "\" height=\"" + number(y.from - y.to) +
         "\"/></clipPath>\n<g clip-path=\"url(#plot-area)\" fill=\"none\" stroke-width=\"1.5\">\n";
  for (std::size_t k = 0; k < curves.size(); ++k) {
    svg += "<path class=\"curve\" stroke=\"" + std::string(kPalette[k % std::size(kPalette)]) +
           "\" d=\"" + curves[k].path + "\"/>\n";
  }
  svg += "</g>\n";

  // The legend, in the upper right corner of the frame.
  const double legendWidth = 250, rowHeight = 18;
  const double lx = x.to - legendWidth - 8, ly = y.to + 8;
  svg += "<g class=\"legend\">\n<rect x=\"" + number(lx) + "\" y=\"" + number(ly) + "\" width=\"" +
         number(legendWidth) + "\" height=\"" +
         number(rowHeight * static_cast<double>(curves.size()) + 8) +
         "\" fill=\"white\" fill-opacity=\"0.85\" stroke=\"#999\"/>\n";
  for (std::size_t k = 0; k < curves.size(); ++k) {
    const double ry = ly + 4 + rowHeight * (static_cast<double>(k) + 0.5);
    svg += "<g class=\"legend-entry\"><line x1=\"" + number(lx + 8) + "\" y1=\"" + number(ry) +
           "\" x2=\"" + number(lx + 36) + "\" y2=\"" + number(ry) + "\" stroke=\"" +
           kPalette[k % std::size(kPalette)] + "\" stroke-width=\"2\"/><text x=\"" +
           number(lx + 44) + "\" y=\"" + number(ry + 4) + "\">" + xmlText(curves[k].label) +
           "</text></g>\n";
  }
  svg += "</g>\n";

  for (std::size_t k = 0; k < notes.size(); ++k)
    svg += "<text class=\"note\" x=\"" + number(x.from) + "\" y=\"" +
           number(height - kNoteLine * static_cast<double>(notes.size() - k) + 4) +
           "\" font-size=\"11\" fill=\"#333\">" + xmlText(notes[k]) + "</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace xslibgen
