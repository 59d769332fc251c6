/*
 * Builds normalised densities from points, from a function or from a TAB1 record, and takes
 * moments and equal-probability bins from them. The builders all end in normalisedDensity, which
 * integrates by the interpolation law and scales the density and its CDF together. The moments and
 * bins use the same law between points, so they agree with that CDF. tabulateDensity refines by
 * halving, and densityFromTable calls it for laws that are neither histogram nor lin-lin.
 */
#include "ace/TabulatedDensity.hpp"

#include <algorithm>
#include <cmath>

#include "endf/Tab1Interpolation.hpp"

namespace xslibgen::ace {
namespace {

// Halvings of an interval at most: 2^-30 of it is far below any distribution's detail.
constexpr int kDeepestHalving = 30;

}  // namespace

// Lin-lin points 0, 1, 3 with densities 2, 2, 0 have areas 2 and 2, so the CDF 0, 2, 4 becomes 0,
// 0.5, 1 and the densities 0.5, 0.5, 0. For a histogram the last density adds no area but is
// scaled like the others.
TabulatedDensity normalisedDensity(std::vector<double> x, std::vector<double> pdf, int interpolation) {
  TabulatedDensity d;
  d.interpolation = interpolation == 1 ? 1 : 2;
  for (double& p : pdf) p = std::max(p, 0.0);
  d.cdf.assign(x.size(), 0.0);
  for (std::size_t k = 1; k < x.size(); ++k) {
    const double width = x[k] - x[k - 1];
    const double area = d.interpolation == 1 ? pdf[k - 1] * width : 0.5 * (pdf[k - 1] + pdf[k]) * width;
    d.cdf[k] = d.cdf[k - 1] + area;
  }
  const double total = d.cdf.empty() ? 0.0 : d.cdf.back();
  // A zero integral skips the division, which would otherwise fill the table with NaN.
  if (total > 0) {
    for (double& p : pdf) p /= total;
    for (double& c : d.cdf) c /= total;
    d.cdf.back() = 1.0;
  }
  d.x = std::move(x);
  d.pdf = std::move(pdf);
  return d;
}

// The function is called once per start point and once per interval examined, and must be finite
// for the tolerance test to mean anything.
TabulatedDensity tabulateDensity(const std::function<double(double)>& f, double low, double high,
                                 double tolerance, int start) {
  std::vector<double> x, y;
  double largest = 0;
  // Each step of the start grid is refined depth first, so that the points come out in order.
  struct Interval {
    double x0, y0, x1, y1;
    int depth;
  };
  // A stack of intervals still to be examined; the one on top is the leftmost.
  std::vector<Interval> pending;
  std::vector<double> gridX(static_cast<std::size_t>(start) + 1), gridY(gridX.size());
  for (int k = 0; k <= start; ++k) {
    // The last point is set to high itself, so rounding in the step cannot move the end of the
    // range.
    gridX[static_cast<std::size_t>(k)] = k == start ? high : low + (high - low) * k / start;
    gridY[static_cast<std::size_t>(k)] = f(gridX[static_cast<std::size_t>(k)]);
    largest = std::max(largest, std::fabs(gridY[static_cast<std::size_t>(k)]));
  }
  x.push_back(gridX[0]);
  y.push_back(gridY[0]);
  // Pushed from right to left, so that the leftmost step is popped first.
  for (int k = start - 1; k >= 0; --k) {
    const auto i = static_cast<std::size_t>(k);
    pending.push_back({gridX[i], gridY[i], gridX[i + 1], gridY[i + 1], 0});
  }
  while (!pending.empty()) {
    const Interval v = pending.back();
    pending.pop_back();
    const double xm = 0.5 * (v.x0 + v.x1);
    const double ym = f(xm);
    largest = std::max(largest, std::fabs(ym));
    const double linear = 0.5 * (v.y0 + v.y1);
    // The floor is a thousandth of the largest value seen: with tolerance 0.001 and a largest
    // value of 1, a midpoint near zero may be off by 1e-6. Without it, intervals where f
    // approaches zero would be halved to the depth limit.
    const bool fits = std::fabs(ym - linear) <= tolerance * std::max(std::fabs(ym), largest * 1e-3);
    // The tests on xm stop the halving once the two ends are neighbouring doubles and no midpoint
    // lies between them. Only the right end is stored, as the left one is already in the list.
    if (fits || v.depth >= kDeepestHalving || xm <= v.x0 || xm >= v.x1) {
      x.push_back(v.x1);
      y.push_back(v.y1);
      continue;
    }
    // The right half goes in first so that the left half is taken next and x keeps rising.
    pending.push_back({xm, ym, v.x1, v.y1, v.depth + 1});
    pending.push_back({v.x0, v.y0, xm, ym, v.depth + 1});
  }
  return normalisedDensity(std::move(x), std::move(y), 2);
}

// Dividing the density by the factor that multiplies x keeps the area unchanged: a scale of 1e-6
// (eV to MeV) makes the density a million times larger. A record without ranges is taken as
// lin-lin.
TabulatedDensity densityFromTable(const Tab1Record& table, double tolerance, double xScale) {
  const bool oneLaw = std::all_of(table.ranges.begin(), table.ranges.end(),
                                  [&](const InterpolationRange& r) { return r.law == table.ranges.front().law; });
  const int law = table.ranges.empty() ? 2 : table.ranges.front().law;
  TabulatedDensity d;
  if (oneLaw && (law == 1 || law == 2)) {
    std::vector<double> x = table.x, y = table.y;
    for (double& v : x) v *= xScale;
    for (double& v : y) v /= xScale;
    return normalisedDensity(std::move(x), std::move(y), law);
  }
  // Any other law: each interval tabulated lin-lin by halving.
  std::vector<double> x, y;
  for (std::size_t k = 0; k + 1 < table.x.size(); ++k) {
    // A repeated x has no width to halve.
    if (table.x[k + 1] <= table.x[k]) continue;
    const TabulatedDensity part =
        tabulateDensity([&](double v) { return tab1ValueFromBelow(table, v); }, table.x[k], table.x[k + 1], tolerance, 1);
    // tabulateDensity normalises; the interval's own values are wanted, so take them again.
    for (std::size_t j = x.empty() ? 0 : 1; j < part.x.size(); ++j) {
      x.push_back(part.x[j] * xScale);
      y.push_back((j + 1 == part.x.size() ? tab1ValueFromBelow(table, part.x[j]) : tab1Value(table, part.x[j])) / xScale);
    }
  }
  if (x.empty()) {
    x = table.x;
    y = table.y;
  }
  return normalisedDensity(std::move(x), std::move(y), 2);
}

// Integrated exactly for the law, and a true mean only if the density is normalised. The isotropic
// density gives 2 (0.5 (-1) + 0.5 (1)) / 6 = 0.
double densityMean(const TabulatedDensity& d) {
  double mean = 0;
  for (std::size_t k = 1; k < d.x.size(); ++k) {
    const double x0 = d.x[k - 1], x1 = d.x[k];
    if (d.interpolation == 1) {
      mean += d.pdf[k - 1] * 0.5 * (x1 * x1 - x0 * x0);
    } else {
      // The integral of x p(x) for p linear between the points.
      const double p0 = d.pdf[k - 1], p1 = d.pdf[k], h = x1 - x0;
      mean += h * (p0 * (2 * x0 + x1) + p1 * (x0 + 2 * x1)) / 6;
    }
  }
  return mean;
}

double linearBetween(const std::vector<double>& x, const std::vector<double>& y, double e) {
  if (x.empty()) return 0.0;
  if (e <= x.front()) return y.front();
  if (e >= x.back()) return y.back();
  // The end checks above leave e strictly inside, so k is neither 0 nor past the end, and x[k] > e
  // >= x[k - 1] keeps the divisor positive even where an x is repeated.
  const auto k = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), e) - x.begin());
  const double t = (e - x[k - 1]) / (x[k] - x[k - 1]);
  return y[k - 1] + t * (y[k] - y[k - 1]);
}

// For the isotropic density this gives 2 (0.5 * 2 + 0.5 * 2) / 12 = 1/3.
double densitySecondMoment(const TabulatedDensity& d) {
  double moment = 0;
  for (std::size_t k = 1; k < d.x.size(); ++k) {
    const double x0 = d.x[k - 1], x1 = d.x[k];
    if (d.interpolation == 1) {
      moment += d.pdf[k - 1] * (x1 * x1 * x1 - x0 * x0 * x0) / 3;
    } else {
      // The integral of x^2 p(x) for p linear between the points.
      const double p0 = d.pdf[k - 1], p1 = d.pdf[k], h = x1 - x0;
      moment += h * (p0 * (3 * x0 * x0 + 2 * x0 * x1 + x1 * x1) + p1 * (x0 * x0 + 2 * x0 * x1 + 3 * x1 * x1)) / 12;
    }
  }
  return moment;
}

double valueWithin(const Tab1Record& table, double e) {
  if (table.x.empty()) return 0;
  return tab1Value(table, std::clamp(e, table.x.front(), table.x.back()));
}

TabulatedDensity isotropicCosines() { return {2, {-1.0, 1.0}, {0.5, 0.5}, {0.0, 1.0}}; }

TabulatedDensity cosinesOrIsotropic(TabulatedDensity density) {
  // The size is tested first because back() on an empty CDF is undefined; the negated comparison
  // also catches a NaN weight.
  if (density.x.size() < 2 || !(density.cdf.back() > 0)) return isotropicCosines();
  return density;
}

}  // namespace xslibgen::ace

namespace xslibgen::ace {

// Inverts the CDF at b / bins. Isotropic cosines in 4 bins give -1, -0.5, 0, 0.5, 1: the first
// target 0.25 lies 0.25 / 0.5 above -1.
std::vector<double> equiprobableBounds(const TabulatedDensity& given, int bins) {
  // A density of fewer than two points, or of no weight, says nothing: isotropic.
  const TabulatedDensity d = cosinesOrIsotropic(given);
  std::vector<double> bounds{d.x.front()};
  // Kept across bins, since the targets rise and the interval sought never moves back.
  std::size_t k = 1;
  for (int b = 1; b < bins; ++b) {
    const double target = static_cast<double>(b) / bins;
    while (k + 1 < d.x.size() && d.cdf[k] < target) ++k;
    const double x0 = d.x[k - 1], c0 = d.cdf[k - 1], p0 = d.pdf[k - 1], h = d.x[k] - x0;
    const double need = target - c0;
    double x = x0;
    if (d.interpolation == 1 || d.pdf[k] == p0) {
      // Constant density makes the CDF a straight line. Where p0 is zero the CDF's own rise is
      // used instead, with a tiny floor against division by zero.
      x = p0 > 0 ? x0 + need / p0 : x0 + h * need / std::max(d.cdf[k] - c0, 1e-300);
    } else {
      // p(x) = p0 + s (x - x0): need = p0 t + s t^2 / 2.
      const double s = (d.pdf[k] - p0) / h;
      const double disc = std::max(p0 * p0 + 2 * s * need, 0.0);
      // This form of the quadratic's root avoids subtracting nearly equal numbers when the slope
      // is small. With p rising from 0 to 2 on [0, 1] and need 0.25, s is 2, disc is 1 and x is
      // 0.5, where the CDF is 0.25.
      x = x0 + 2 * need / (p0 + std::sqrt(disc));
    }
    // Rounding could push a bound slightly out of its interval; the clamp keeps the bounds in
    // order.
    bounds.push_back(std::clamp(x, x0, d.x[k]));
  }
  bounds.push_back(d.x.back());
  return bounds;
}

}  // namespace xslibgen::ace
