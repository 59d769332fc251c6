/*
 * Passes a small curve through unchanged and reduces a longer one, in a single pass, to at most
 * four points per column. The constructor chooses by the count; add() gathers the current column,
 * which is written out when a point falls in another column or take() is called. Points must
 * therefore come in energy order.
 */
#include "plot/PageThinning.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace xslibgen {

PageThinning::PageThinning(double first, double last, std::size_t count,
                           const std::vector<InterpolationRange>& ranges)
    : thinned_(count > kPagePointsKept),
      low_(std::log10(std::max(first, 1e-300))),
      high_(std::log10(std::max(last, 1e-300))) {
  if (!thinned_) {
    kept_.ranges = ranges;
    kept_.x.reserve(count);
    kept_.y.reserve(count);
  }
}

void PageThinning::add(double x, double y) {
  if (!thinned_) {
    kept_.x.push_back(x);
    kept_.y.push_back(y);
    return;
  }
  constexpr double kColumns = kPagePointsKept / 4.0;
  const double at = x > 0 ? std::log10(x) : low_;
  // From 1 to 10000 eV, 100 eV lies halfway and falls in column 2500 of 5000; the last energy has
  // column 5000 to itself.
  const long column =
      high_ > low_ ? static_cast<long>(std::clamp((at - low_) / (high_ - low_), 0.0, 1.0) * kColumns)
                   : 0;
  const Point p{x, y};
  if (column != column_) {
    // Must precede the assignments below: it writes the old column's points and resets
    // lowestFirst_. Before the first point column_ is -1 and it does nothing.
    flushColumn();
    column_ = column;
    first_ = lowest_ = highest_ = last_ = p;
    return;
  }
  last_ = p;
  if (y < lowest_.y) {
    lowest_ = p;
    lowestFirst_ = false;
  }
  if (y > highest_.y) {
    highest_ = p;
    lowestFirst_ = true;
  }
}

void PageThinning::flushColumn() {
  if (column_ < 0) return;
  // In the order the points came: the extreme reached first goes first.
  const Point& earlier = lowestFirst_ ? lowest_ : highest_;
  const Point& later = lowestFirst_ ? highest_ : lowest_;
  for (const Point& p : {first_, earlier, later, last_}) {
    // One point may fill several roles; a column of a single point is written once, not four
    // times.
    if (!kept_.x.empty() && kept_.x.back() == p.x && kept_.y.back() == p.y) continue;
    kept_.x.push_back(p.x);
    kept_.y.push_back(p.y);
  }
  column_ = -1;
  lowestFirst_ = true;
}

Tab1Record PageThinning::take() {
  if (thinned_) {
    flushColumn();
    // The original ranges count points that are gone, so one lin-lin range spans them all.
    kept_.ranges = {{static_cast<std::int32_t>(kept_.x.size()), 2}};
  }
  return std::exchange(kept_, {});
}

Tab1Record pageTable(const Tab1Record& table) {
  if (table.x.empty()) return table;
  PageThinning thinning(table.x.front(), table.x.back(), table.x.size(), table.ranges);
  for (std::size_t k = 0; k < table.x.size(); ++k) thinning.add(table.x[k], table.y[k]);
  Tab1Record kept = thinning.take();
  kept.c1 = table.c1;
  kept.c2 = table.c2;
  kept.l1 = table.l1;
  kept.l2 = table.l2;
  return kept;
}

}  // namespace xslibgen
