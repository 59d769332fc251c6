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

// tab1Value and tab1ValueFromBelow of one record at energies that mostly lie near the last
// one asked for (a grid walked upwards, an interval bisected): the interval is looked for
// from the last one found, outward, so a step costs a few compares instead of a search of
// the whole table. The values are those of the two functions, bit for bit.
class Tab1Cursor {
 public:
  explicit Tab1Cursor(const Tab1Record& table);
  double value(double x);
  double valueFromBelow(double x);

 private:
  // The first point above x (n when none is), as std::upper_bound gives it.
  std::size_t firstAbove(double x);
  const Tab1Record* table_;
  std::size_t n_;
  bool sorted_;  // a table out of order is searched as the two functions search it
  std::size_t above_ = 0;
};

}  // namespace xslibgen
