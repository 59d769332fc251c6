#include "plot/LogLogCurve.hpp"

#include <cmath>

namespace xslibgen {
namespace {

// Samples between two points of a law that is not straight on log-log axes.
constexpr int kSubdivisions = 24;

bool straightOnLogLog(int law) { return law == 5; }

class PieceBuilder {
 public:
  PieceBuilder(LogLogCurve& curve, std::optional<double> xmin, std::optional<double> xmax)
      : curve_(curve), xmin_(xmin), xmax_(xmax) {}

  void add(double x, double y) {
    const bool shown = x > 0 && y > 0 && (!xmin_ || x >= *xmin_) && (!xmax_ || x <= *xmax_);
    if (!shown) {
      open_ = false;
      return;
    }
    if (!open_) curve_.pieces.emplace_back();
    open_ = true;
    const LogPoint point{std::log10(x), std::log10(y)};
    auto& piece = curve_.pieces.back();
    if (!piece.empty() && piece.back().x == point.x && piece.back().y == point.y) return;
    piece.push_back(point);
  }
  void breakHere() { open_ = false; }

 private:
  LogLogCurve& curve_;
  std::optional<double> xmin_, xmax_;
  bool open_ = false;
};

// The x at which to sample between x1 and x2, k of n: evenly on the log axis where it can be.
double sampleX(double x1, double x2, int k, int n) {
  const double t = static_cast<double>(k) / n;
  if (x1 > 0 && x2 > 0) return x1 * std::pow(x2 / x1, t);
  return x1 + (x2 - x1) * t;
}

}  // namespace

double interpolate(int law, double x, double x1, double y1, double x2, double y2) {
  if (x2 == x1) return y1;
  switch (law) {
    case 1: return y1;
    case 3:
      if (x > 0 && x1 > 0 && x2 > 0) return y1 + (y2 - y1) * std::log(x / x1) / std::log(x2 / x1);
      break;
    case 4:
      if (y1 > 0 && y2 > 0) return y1 * std::exp(std::log(y2 / y1) * (x - x1) / (x2 - x1));
      break;
    case 5:
      if (x > 0 && x1 > 0 && x2 > 0 && y1 > 0 && y2 > 0)
        return y1 * std::exp(std::log(y2 / y1) * std::log(x / x1) / std::log(x2 / x1));
      break;
    default: break;
  }
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);  // lin-lin, and where a logarithm fails
}

LogLogCurve logLogCurve(const Tab1Record& table, std::optional<double> xmin,
                        std::optional<double> xmax) {
  LogLogCurve curve;
  PieceBuilder piece(curve, xmin, xmax);
  const std::size_t n = table.x.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double x = table.x[i], y = table.y[i];
    if ((!xmin || x >= *xmin) && (!xmax || x <= *xmax) && (x <= 0 || y <= 0)) ++curve.leftOut;
  }
  std::size_t range = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // The interval from point i + 1 to point i + 2 (1-based) belongs to the first range that
    // ends at or after point i + 2.
    while (range + 1 < table.ranges.size() &&
           static_cast<std::size_t>(table.ranges[range].nbt) < i + 2)
      ++range;
    const int law = table.ranges[range].law;
    const double x1 = table.x[i], y1 = table.y[i], x2 = table.x[i + 1], y2 = table.y[i + 1];
    if ((xmax && x1 > *xmax) || (xmin && x2 < *xmin)) {
      piece.breakHere();
      continue;
    }
    // Where the energy range cuts the interval, the curve starts or ends exactly there.
    const double from = xmin && x1 < *xmin ? *xmin : x1;
    const double to = xmax && x2 > *xmax ? *xmax : x2;
    if (law == 1) {
      piece.add(from, y1);
      piece.add(to, y1);
      if (to == x2) piece.add(x2, y2);
      continue;
    }
    const int steps = straightOnLogLog(law) || x1 == x2 ? 1 : kSubdivisions;
    for (int k = 0; k <= steps; ++k) {
      const double x = k == steps ? to : sampleX(from, to, k, steps);
      piece.add(x, interpolate(law, x, x1, y1, x2, y2));
    }
  }
  if (n == 1) piece.add(table.x[0], table.y[0]);
  return curve;
}

}  // namespace xslibgen
