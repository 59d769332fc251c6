#pragma once
// One SVG picture of cross sections on log-log axes: a frame with decade ticks and labels,
// "Incident energy (eV)" and "Cross section (b)", one path per curve (reduced to what the
// pixels can show), a legend naming each curve, and notes below the plot.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/LogLogCurve.hpp"

namespace xslibgen {

struct PictureOptions {
  int width = 800;
  int height = 560;
  std::string title;
  std::optional<double> xmin, xmax;  // eV: the energy axis, where given
  std::optional<double> ymin, ymax;  // b: the cross-section axis, where given
  std::optional<double> lowestShown;  // b: the page's default axis goes no lower (lowestShown())
};

// The extent of the curves, in log10 units: a first look at them fixes the axes.
struct CurveBounds : CurveSink {
  double xlow = std::numeric_limits<double>::infinity(), xhigh = -xlow;
  double ylow = xlow, yhigh = -xlow;
  void point(LogPoint p) override;
  void breakPiece() override {}
};

// How many decades below the largest value the default cross-section axis reaches: below that
// lie the tails of threshold reactions near their thresholds, which would stretch the axis
// over fifteen decades. Where the curves go lower, the lowest value shown (b); nothing when
// they do not, or --ymin sets the axis.
inline constexpr double kShownDecades = 7;
std::optional<double> lowestShown(const CurveBounds& bounds, const PictureOptions& options);

// The plot area and its axes: whole decades that hold the curves, or the ranges asked for;
// the room above taken by the title's lines, below by the axis titles, the legend (two
// entries a row, clear of the curves) and the rows of the notes (noteRows()); the picture
// grows so that the axes keep two thirds of its height.
class PictureFrame {
 public:
  PictureFrame(const CurveBounds& bounds, std::size_t curveCount, std::size_t noteRowCount,
               const PictureOptions& options);

  struct Axis {
    double low, high;  // log10 of the ends
    double from, to;   // pixels
    double at(double log10Value) const {
      return from + (log10Value - low) / (high - low) * (to - from);
    }
  };
  const Axis& x() const { return x_; }
  // The columns PixelPath keeps points of, in a decade of the energy axis.
  double columnsPerDecade() const { return 2 * (x_.to - x_.from) / (x_.high - x_.low); }
  const Axis& y() const { return y_; }
  const std::vector<std::string>& titleLines() const { return titleLines_; }
  double legendTop() const { return legendTop_; }
  // The picture's height: as asked, or taller where the legend and notes need it.
  int height() const { return height_; }

 private:
  Axis x_, y_;
  int height_ = 0;
  std::vector<std::string> titleLines_;
  double legendTop_ = 0;
};

// The title in lines that fit `width` pixels, two at most, the last ending in an ellipsis
// where the text goes on (UTF-8 kept whole).
std::vector<std::string> titleLines(const std::string& title, int width);

// The notes as the picture writes them: each on a row of its own, broken at spaces into
// further (indented) rows where it is wider than the axes.
struct NoteRow {
  std::string text;
  bool continued = false;
};
std::vector<NoteRow> noteRows(const std::vector<std::string>& notes, int width);

// One curve as SVG path data in the frame's pixels, at most four points to a half-pixel column
// (its first, lowest, highest and last), so that a curve of millions of points keeps its
// envelope in a path of a few thousand.
class PixelPath : public CurveSink {
 public:
  explicit PixelPath(const PictureFrame& frame) : frame_(frame) {}
  void point(LogPoint p) override;
  void breakPiece() override;
  // The path data; the sink is empty again after it.
  std::string take();

 private:
  struct Column {
    long key;
    double firstX, firstY, lastX, lastY, lowX, lowY, highX, highY;
    bool lowFirst;
  };
  void emit(double px, double py);
  void flush();

  const PictureFrame& frame_;
  std::string data_;
  std::optional<Column> column_;
  bool pieceBegins_ = true;
  bool breakPending_ = false;  // the curve broke after the column held
};

struct DrawnCurve {
  std::string label;
  std::string path;  // PixelPath data
};

// The picture's SVG text.
std::string svgPicture(const PictureFrame& frame, const std::vector<DrawnCurve>& curves,
                       const std::vector<std::string>& notes, const PictureOptions& options);

// The same from curves held whole.
struct PictureCurve {
  std::string label;
  LogLogCurve curve;
};
std::string svgPicture(const std::vector<PictureCurve>& curves,
                       const std::vector<std::string>& notes, const PictureOptions& options);

// Text as XML character data or attribute value: valid UTF-8 whatever the bytes (those that
// are not UTF-8 taken as Latin-1), control characters as U+FFFD, markup escaped.
std::string xmlText(const std::string& text);
// How curve k is drawn, in the picture and in the page alike: its colour ("#0072b2") and its
// dash pattern as SVG writes it ("7 3"; empty for a solid line).
const char* curveColour(std::size_t k);
std::string_view curveDash(std::size_t k);
// Its line width, of `count` curves: each a little wider than those drawn after it, so that
// one under a later curve of the same values shows at the later one's edges.
double curveWidth(std::size_t k, std::size_t count);

// The same text, valid UTF-8 without control characters, not escaped.
std::string cleanText(const std::string& text);

}  // namespace xslibgen
