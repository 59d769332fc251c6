#include "plot/LogLogCurve.hpp"

#include <algorithm>
#include <cmath>

namespace xslibgen {
namespace {

// Samples between two points of a law that is not straight on log-log axes.
constexpr int kSubdivisions = 24;

bool straightOnLogLog(int law) { return law == 5; }

// The x at which to sample between x1 and x2, k of n: evenly on the log axis where it can be.
double sampleX(double x1, double x2, int k, int n) {
  const double t = static_cast<double>(k) / n;
  if (x1 > 0 && x2 > 0) return x1 * std::pow(x2 / x1, t);
  return x1 + (x2 - x1) * t;
}

class PieceCollector : public CurveSink {
 public:
  explicit PieceCollector(LogLogCurve& curve) : curve_(curve) {}
  void point(LogPoint p) override {
    if (!open_) curve_.pieces.emplace_back();
    open_ = true;
    curve_.pieces.back().push_back(p);
  }
  void breakPiece() override { open_ = false; }

 private:
  LogLogCurve& curve_;
  bool open_ = false;
};

}  // namespace

void LogLogSampler::emit(double x, double y) {
  const bool shown = x > 0 && y > 0 && (!xmin_ || x >= *xmin_) && (!xmax_ || x <= *xmax_);
  if (!shown) {
    open_ = false;
    return;
  }
  const LogPoint point{std::log10(x), std::log10(y)};
  if (open_ && lastEmitted_ && lastEmitted_->x == point.x && lastEmitted_->y == point.y) return;
  if (!open_ && lastEmitted_) sink_.breakPiece();  // told when the next piece begins
  open_ = true;
  lastEmitted_ = point;
  sink_.point(point);
}

void LogLogSampler::add(double x, double y) {
  if ((!xmin_ || x >= *xmin_) && (!xmax_ || x <= *xmax_) && (x <= 0 || y <= 0)) {
    ++leftOut_;
    if (count_ == 0 && y == 0 && x > 0) firstZero_ = x;
  }
  if (count_ > 0) {
    // The interval from point count_ to point count_ + 1 (1-based) belongs to the first range
    // that ends at or after point count_ + 1.
    while (range_ + 1 < ranges_.size() && ranges_[range_].nbt < count_ + 1) ++range_;
    const int law = ranges_.empty() ? 2 : ranges_[range_].law;
    interval(lastX_, lastY_, x, y, law);
  }
  lastX_ = x;
  lastY_ = y;
  ++count_;
}

void LogLogSampler::interval(double x1, double y1, double x2, double y2, int law) {
  if ((xmax_ && x1 > *xmax_) || (xmin_ && x2 < *xmin_)) {
    breakHere();
    return;
  }
  // Where the energy range cuts the interval, the curve starts or ends exactly there.
  const double from = xmin_ && x1 < *xmin_ ? *xmin_ : x1;
  const double to = xmax_ && x2 > *xmax_ ? *xmax_ : x2;
  if (law == 1) {
    emit(from, y1);
    emit(to, y1);
    if (to == x2) emit(x2, y2);
    return;
  }
  const int steps = x1 == x2 ? 1 : stepsBetween(from, to, law);
  for (int k = 0; k <= steps; ++k) {
    const double x = k == steps ? to : sampleX(from, to, k, steps);
    emit(x, interpolate(law, x, x1, y1, x2, y2));
  }
}

int LogLogSampler::stepsBetween(double from, double to, int law) const {
  if (straightOnLogLog(law)) return 1;
  if (!columnsPerDecade_ || from <= 0 || to <= 0) return kSubdivisions;
  const double columns = std::log10(to / from) * *columnsPerDecade_;
  return columns >= kSubdivisions ? kSubdivisions
                                  : std::max(1, static_cast<int>(std::ceil(columns)));
}

void LogLogSampler::finish() {
  if (count_ == 1) emit(lastX_, lastY_);
}

LogLogCurve logLogCurve(const Tab1Record& table, std::optional<double> xmin,
                        std::optional<double> xmax) {
  LogLogCurve curve;
  PieceCollector collector(curve);
  LogLogSampler sampler(table.ranges, xmin, xmax, collector);
  for (std::size_t i = 0; i < table.x.size(); ++i) sampler.add(table.x[i], table.y[i]);
  sampler.finish();
  curve.leftOut = sampler.leftOut();
  return curve;
}

}  // namespace xslibgen
