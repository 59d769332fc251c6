#include "endf/Tab1Interpolation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace xslibgen {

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

namespace {

// The law of the interval from point i to point i + 1 (0-based): that of the first range
// that ends at or after point i + 2 (1-based NBT).
int lawOfInterval(const Tab1Record& table, std::size_t i) {
  const auto range = std::lower_bound(
      table.ranges.begin(), table.ranges.end(), static_cast<std::int64_t>(i) + 2,
      [](const InterpolationRange& r, std::int64_t point) { return r.nbt < point; });
  if (range == table.ranges.end()) return table.ranges.empty() ? 2 : table.ranges.back().law;
  return range->law;
}

// The value at x given the first point above it.
double valueBelowPoint(const Tab1Record& table, std::size_t n, std::size_t above, double x) {
  if (above == 0) return 0.0;
  if (above == n) return x == table.x[n - 1] ? table.y[n - 1] : 0.0;
  const std::size_t i = above - 1;
  return interpolate(lawOfInterval(table, i), x, table.x[i], table.y[i], table.x[above],
                     table.y[above]);
}

// The value from below at x given the first point at or above it.
double valueFromBelowAt(const Tab1Record& table, std::size_t n, std::size_t at, double x,
                        std::size_t above) {
  if (at == 0 || at == n || table.x[at] != x) return valueBelowPoint(table, n, above, x);
  // A histogram holds the lower point's value up to the next point, not at it.
  return lawOfInterval(table, at - 1) == 1 ? table.y[at - 1] : table.y[at];
}

std::size_t pointsOf(const Tab1Record& table) { return std::min(table.x.size(), table.y.size()); }

}  // namespace

double tab1Value(const Tab1Record& table, double x) {
  if (std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
  const std::size_t n = pointsOf(table);
  if (n == 0) return 0.0;
  // The first point above x: below it lies the interval, past every point of a step at x.
  const std::size_t above = static_cast<std::size_t>(
      std::upper_bound(table.x.begin(), table.x.begin() + static_cast<std::ptrdiff_t>(n), x) -
      table.x.begin());
  return valueBelowPoint(table, n, above, x);
}

double tab1ValueFromBelow(const Tab1Record& table, double x) {
  const std::size_t n = pointsOf(table);
  // The first point at x: below it lies the interval that ends there.
  const std::size_t at = static_cast<std::size_t>(
      std::lower_bound(table.x.begin(), table.x.begin() + static_cast<std::ptrdiff_t>(n), x) -
      table.x.begin());
  if (at == 0 || at == n || table.x[at] != x) return tab1Value(table, x);
  // A histogram holds the lower point's value up to the next point, not at it.
  return lawOfInterval(table, at - 1) == 1 ? table.y[at - 1] : table.y[at];
}

Tab1Cursor::Tab1Cursor(const Tab1Record& table)
    : table_(&table),
      n_(pointsOf(table)),
      sorted_(std::is_sorted(table.x.begin(), table.x.begin() + static_cast<std::ptrdiff_t>(n_))) {}

std::size_t Tab1Cursor::firstAbove(double x) {
  const double* xs = table_->x.data();
  std::size_t lo = 0, hi = n_;  // the answer lies in [lo, hi]
  std::size_t h = std::min(above_, n_);
  if (h > 0 && xs[h - 1] > x) {
    // Below the last interval: widen the step downward until a point at or below x.
    hi = h - 1;
    std::size_t step = 1;
    while (hi > step && xs[hi - step] > x) {
      hi -= step;
      step *= 2;
    }
    lo = hi > step ? hi - step : 0;
  } else {
    lo = h;
    std::size_t step = 1;
    while (lo + step <= n_ && xs[lo + step - 1] <= x) {
      lo += step;
      step *= 2;
    }
    hi = std::min(n_, lo + step);
  }
  above_ = static_cast<std::size_t>(std::upper_bound(xs + lo, xs + hi, x) - xs);
  return above_;
}

double Tab1Cursor::value(double x) {
  if (!sorted_) return tab1Value(*table_, x);
  if (std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
  if (n_ == 0) return 0.0;
  return valueBelowPoint(*table_, n_, firstAbove(x), x);
}

double Tab1Cursor::valueFromBelow(double x) {
  if (!sorted_) return tab1ValueFromBelow(*table_, x);
  if (std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
  if (n_ == 0) return 0.0;
  const std::size_t above = firstAbove(x);
  std::size_t at = above;  // the first point at or above x
  while (at > 0 && table_->x[at - 1] == x) --at;
  return valueFromBelowAt(*table_, n_, at, x, above);
}

void tab1Values(const Tab1Record& table, const double* x, double* y, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) y[k] = tab1Value(table, x[k]);
}

}  // namespace xslibgen
