#pragma once
// The points of a curve as the page holds them. A section of more points than the page keeps
// is thinned to the first, lowest, highest and last point of each of many columns on the log
// energy axis, lin-lin between them, as the picture thins its paths; the points are taken as
// they are read, so that a long section is never held whole.

#include <cstddef>
#include <vector>

#include "endf/Tab1Record.hpp"

namespace xslibgen {

// At most this many points of a curve go into the page as they are.
inline constexpr std::size_t kPagePointsKept = 20000;

class PageThinning {
 public:
  // `count` points from energy `first` to `last`, interpolated by `ranges`.
  PageThinning(double first, double last, std::size_t count,
               const std::vector<InterpolationRange>& ranges);
  void add(double x, double y);
  // The points kept; the thinning is empty again after it.
  Tab1Record take();

 private:
  void flushColumn();

  bool thinned_;
  double low_, high_;  // log10 of the first and last energy
  Tab1Record kept_;
  struct Point {
    double x, y;
  };
  long column_ = -1;
  Point first_{}, lowest_{}, highest_{}, last_{};
  bool lowestFirst_ = true;
};

// `table` thinned to the page: as it is when it is small enough.
Tab1Record pageTable(const Tab1Record& table);

}  // namespace xslibgen
