#pragma once
// A cross section as it is drawn on log-log axes: between its points the curve follows each
// range's interpolation law (a lin-lin range is a curve on log axes, a log-log range a
// straight line, a histogram steps), sampled finely enough to show it; points at zero or
// negative values, which a log axis cannot show, break the curve and are counted. The points
// come one at a time and the samples go straight to a sink, so that a curve of any length is
// drawn in the memory of a few points.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "endf/Tab1Interpolation.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen {

struct LogPoint {
  double x, y;  // log10 of energy and of cross section
};

// Where the samples of a curve go: points in order, and breaks between its pieces.
class CurveSink {
 public:
  virtual ~CurveSink() = default;
  virtual void point(LogPoint p) = 0;
  virtual void breakPiece() = 0;
};

class LogLogSampler {
 public:
  // `ranges` are the TAB1 record's interpolation ranges; they must outlive the sampler.
  // [xmin, xmax] in eV, unbounded where empty. `columnsPerDecade`, where given, is how many
  // columns the picture has in a decade of energy: an interval is sampled no finer than that
  // (each law is monotonic between two points, so an interval inside one column shows as its
  // two ends, and 0 gives the ends alone, which bound the curve).
  LogLogSampler(const std::vector<InterpolationRange>& ranges, std::optional<double> xmin,
                std::optional<double> xmax, CurveSink& sink,
                std::optional<double> columnsPerDecade = std::nullopt)
      : ranges_(ranges),
        xmin_(xmin),
        xmax_(xmax),
        sink_(sink),
        columnsPerDecade_(columnsPerDecade) {}

  // The next point of the record.
  void add(double x, double y);
  // After the last point.
  void finish();
  // Points in the energy range with a zero or negative value.
  std::size_t leftOut() const { return leftOut_; }
  // Where the one point left out is the record's first and zero, its energy: the threshold of
  // a reaction that opens there.
  std::optional<double> thresholdLeftOut() const {
    return leftOut_ == 1 ? firstZero_ : std::nullopt;
  }

 private:
  void interval(double x1, double y1, double x2, double y2, int law);
  void emit(double x, double y);
  int stepsBetween(double from, double to, int law) const;
  void breakHere() { open_ = false; }

  const std::vector<InterpolationRange>& ranges_;
  std::optional<double> xmin_, xmax_;
  CurveSink& sink_;
  std::optional<double> columnsPerDecade_;
  std::int64_t count_ = 0;
  std::size_t range_ = 0;
  double lastX_ = 0, lastY_ = 0;
  std::size_t leftOut_ = 0;
  std::optional<double> firstZero_;
  bool open_ = false;
  std::optional<LogPoint> lastEmitted_;
};

// The same curve held whole, piece by piece (for tests and small records).
struct LogLogCurve {
  std::vector<std::vector<LogPoint>> pieces;  // each drawn as one line
  std::size_t leftOut = 0;
};
LogLogCurve logLogCurve(const Tab1Record& table, std::optional<double> xmin,
                        std::optional<double> xmax);

}  // namespace xslibgen
