#pragma once
// A cross section as it is drawn on log-log axes: between its points the curve follows each
// range's interpolation law (a lin-lin range is a curve on log axes, a log-log range a
// straight line, a histogram steps), sampled finely enough to show it; points at zero or
// negative values, which a log axis cannot show, break the curve and are counted.

#include <cstddef>
#include <optional>
#include <vector>

#include "formats/Tab1Record.hpp"

namespace xslibgen {

struct LogPoint {
  double x, y;  // log10 of energy and of cross section
};

struct LogLogCurve {
  std::vector<std::vector<LogPoint>> pieces;  // each drawn as one line
  std::size_t leftOut = 0;  // points in the energy range with a zero or negative value
};

// The curve of `table` over [xmin, xmax] (eV; unbounded where empty).
LogLogCurve logLogCurve(const Tab1Record& table, std::optional<double> xmin,
                        std::optional<double> xmax);

// The value at x between (x1, y1) and (x2, y2) by interpolation law `law`.
double interpolate(int law, double x, double x1, double y1, double x2, double y2);

}  // namespace xslibgen
