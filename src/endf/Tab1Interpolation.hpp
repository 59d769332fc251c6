#pragma once
// The value of a TAB1 record between its points, by the interpolation law of each range:
// 1 histogram (y constant, the value of the lower point), 2 lin-lin, 3 lin-log (y linear in
// ln x), 4 log-lin (ln y linear in x), 5 log-log.

#include <cstddef>

#include "endf/Tab1Record.hpp"

namespace xslibgen {

// The value at x between (x1, y1) and (x2, y2) by law `law`; lin-lin where a logarithm of the
// law cannot be taken (a zero or negative x or y).
double interpolate(int law, double x, double x1, double y1, double x2, double y2);

// The record's value at x: 0 outside the tabulated range [first x, last x]; at an x given
// twice (a step) the value of the upper side; NaN for NaN.
double tab1Value(const Tab1Record& table, double x);

// The limit of the record's value as x is approached from below: at a step the lower side,
// at the end of a histogram interval the value of its lower point.
double tab1ValueFromBelow(const Tab1Record& table, double x);

// The values at n energies.
void tab1Values(const Tab1Record& table, const double* x, double* y, std::size_t n);

}  // namespace xslibgen
