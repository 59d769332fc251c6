/*
 * Produces the points of a sample table one by one, with energies and values rounded to what their
 * printed fields give back. An energy grid merges evenly spaced, fixed and resonance points in
 * ascending order; a table takes its energies from it, or from a selection of such a grid, and
 * evaluates the cross section there. A walk reads a table forward and interpolates, and a sum of
 * walks can serve as the cross section of another table. Reading moves them on, so a sum has to be
 * asked for ascending energies.
 */
#include "sample/ReactionTable.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "endf/Tab1Interpolation.hpp"
#include "sample/EndfReal.hpp"

namespace xslibgen::sample {
namespace {

constexpr std::int32_t kClusterPoints = 25;  // odd: one at the peak

// The half width of the window of points around a resonance: ten widths, but never down to
// half its energy.
double windowOf(const PointwiseResonance& r) { return std::min(10 * r.width(), 0.5 * r.energy); }

// The last point returns `high` itself, free of rounding in pow, which also keeps a count of 1
// from dividing by zero.
double evenlyInLog(double low, double high, std::int32_t k, std::int32_t count) {
  if (count <= 1 || k + 1 >= count) return high;
  return low * std::pow(high / low, static_cast<double>(k) / (count - 1));
}

}  // namespace

EnergyGrid::EnergyGrid(GridPlan plan) : plan_(std::move(plan)) {
  // Half of the points at least stay evenly spaced.
  clusters_ = std::min(plan_.resonances.size(),
                       static_cast<std::size_t>(plan_.points / (2 * kClusterPoints)));
  evenPoints_ = plan_.points - static_cast<std::int32_t>(clusters_) * kClusterPoints;
  // Fixed energies are dropped from the back until at least two even points remain. With 200
  // points, 6 resonances and 10 fixed energies, 4 clusters take 100 points, the fixed ones 10, and
  // 90 stay even.
  while (!plan_.fixed.empty() && static_cast<std::int32_t>(plan_.fixed.size()) > evenPoints_ - 2)
    plan_.fixed.pop_back();
  evenPoints_ -= static_cast<std::int32_t>(plan_.fixed.size());
  clusterNext_.assign(clusters_, 0);
}

double EnergyGrid::evenEnergy(std::int32_t k) const {
  if (plan_.stepTo <= 0) return evenlyInLog(plan_.low, plan_.high, k, evenPoints_);
  // The first point stands alone at the low end; the others start again at `stepTo`.
  if (k == 0) return plan_.low;
  return evenlyInLog(plan_.stepTo, plan_.high, k - 1, evenPoints_ - 1);
}

double EnergyGrid::clusterEnergy(std::size_t resonance, std::int32_t k) const {
  const PointwiseResonance& r = plan_.resonances[resonance];
  // s runs from -1 to 1 and is 0 at k = 12, the peak. The sinh crowds the points there: the first
  // step off the peak is about 2.5% of the half width, the outermost about 22%.
  const double s = -1.0 + 2.0 * k / (kClusterPoints - 1);
  return r.energy + windowOf(r) * std::sinh(3 * s) / std::sinh(3.0);
}

bool EnergyGrid::next(double& energy) {
  if (given_ == plan_.points) return false;
  // The smallest of the next even energy and the next of each resonance's points.
  double lowest = 0;
  // Null means that no candidate is found yet, or, with `fixedTaken` set, that a fixed energy
  // leads.
  std::int32_t* from = nullptr;
  if (evenNext_ < evenPoints_) {
    lowest = evenEnergy(evenNext_);
    from = &evenNext_;
  }
  std::size_t fixedTaken = 0;
  if (fixedNext_ < plan_.fixed.size() && (from == nullptr || plan_.fixed[fixedNext_] < lowest)) {
    lowest = plan_.fixed[fixedNext_];
    from = nullptr;
    fixedTaken = 1;
  }
  for (std::size_t c = 0; c < clusters_; ++c) {
    if (clusterNext_[c] == kClusterPoints) continue;
    const double e = clusterEnergy(c, clusterNext_[c]);
    if ((from == nullptr && fixedTaken == 0) || e < lowest) {
      lowest = e;
      from = &clusterNext_[c];
      fixedTaken = 0;
    }
  }
  if (fixedTaken)
    ++fixedNext_;
  else
    ++*from;
  double printed = asPrinted(lowest);
  // Rounding or overlapping windows can bring an energy to the last one given or below it; a
  // printed step up keeps the grid strictly ascending.
  if (given_ > 0 && printed <= last_) printed = nextPrinted(last_);
  last_ = energy = printed;
  ++given_;
  return true;
}

std::pair<double, double> EnergyGrid::resonanceRegion() const {
  if (clusters_ == 0) return {0.0, 0.0};
  // Taking the front and the last clustered resonance as the ends relies on resonances sorted by
  // energy.
  const PointwiseResonance& first = plan_.resonances.front();
  const PointwiseResonance& last = plan_.resonances[clusters_ - 1];
  return {first.energy - windowOf(first), last.energy + windowOf(last)};
}

ReactionTable::ReactionTable(GridPlan plan, CrossSection value, LawOfInterval law)
    : grid_(std::move(plan)), value_(std::move(value)), law_(std::move(law)), points_(grid_.points()) {}

ReactionTable::ReactionTable(const AlongGrid& along, std::int32_t points, CrossSection value,
                             LawOfInterval law)
    : grid_(along.base), value_(std::move(value)), law_(std::move(law)), points_(points) {
  from_ = asPrinted(along.from);
  // A separate grid does the counting, so that `grid_` still stands at its first point.
  EnergyGrid count(along.base);
  for (double e = 0; count.next(e);)
    if (e > from_) ++above_;
  along_ = above_ > 0 && points_ >= 2;
  // With nothing to follow, the table gets a plain grid of its own from `from_` to the same upper
  // end.
  if (!along_) grid_ = EnergyGrid({from_, along.base.high, points_, 0, {}, {}});
  taken_ = std::min<std::int64_t>(points_ - 1, above_);
}

bool ReactionTable::nextAlong(double& energy, double& value) {
  if (given_ == points_) return false;
  if (queuedNext_ < queued_.size()) {
    std::tie(energy, value) = queued_[queuedNext_++];
    ++given_;
    return true;
  }
  if (given_ == 0) {
    energy = lastX_ = from_;
    value = lastY_ = asPrinted(value_(from_));
    ++given_;
    return true;
  }
  // The next of the grid's energies taken: j of the m above `from` is taken where the count
  // of those taken up to it, floor(j k / m), rises.
  double e = 0;
  for (;;) {
    if (!grid_.next(e)) return false;
    if (e <= from_) continue;
    ++seen_;
    // With m = 10 and k = 4 this takes j = 3, 5, 8 and 10; the last energy is always among them.
    if ((seen_ * taken_) / above_ > ((seen_ - 1) * taken_) / above_) break;
  }
  const double y = asPrinted(value_(e));
  const std::int64_t interval = (seen_ * taken_) / above_;  // 1 to k
  const std::int64_t extra = points_ - 1 - taken_;
  // Points left over are spread over the intervals by the same floor rule: 8 points on 4 energies
  // leave 3 extra, placed 0, 1, 1, 1.
  const std::int64_t between = (extra * interval) / taken_ - (extra * (interval - 1)) / taken_;
  queued_.clear();
  queuedNext_ = 0;
  for (std::int64_t q = 1; q <= between; ++q) {
    const double x = asPrinted(lastX_ + (e - lastX_) * static_cast<double>(q) / static_cast<double>(between + 1));
    // The value is taken at the rounded x, so the point stays on the straight line to within its
    // own rounding.
    queued_.emplace_back(x, asPrinted(lastY_ + (y - lastY_) * (x - lastX_) / (e - lastX_)));
  }
  queued_.emplace_back(e, y);
  lastX_ = e;
  lastY_ = y;
  std::tie(energy, value) = queued_[queuedNext_++];
  ++given_;
  return true;
}

std::vector<std::pair<std::int32_t, int>> ReactionTable::ranges() const {
  std::vector<std::pair<std::int32_t, int>> ranges;
  ReactionTable walk(*this);  // from the first point again
  // Only the energies matter here. A cross section from sumOf shares its walks with its copies, so
  // evaluating it would move them on before the table itself is read.
  walk.value_ = [](double) { return 0.0; };
  double lower = 0, upper = 0, unused = 0;
  walk.next(lower, unused);
  for (std::int32_t point = 1; walk.next(upper, unused); ++point, lower = upper) {
    // Each range holds the number of its last point, counted from 1: laws 2, 2, 5 over four points
    // give {3, 2} and {4, 5}.
    const int law = law_(point - 1, lower, upper);
    if (ranges.empty() || ranges.back().second != law)
      ranges.emplace_back(point + 1, law);
    else
      ranges.back().first = point + 1;
  }
  if (ranges.empty()) ranges.emplace_back(points_, 2);
  // One line of the record holds three ranges; the sample's line counts rest on that.
  if (ranges.size() > 3) throw std::logic_error("a sample record of more than three ranges");
  return ranges;
}

bool ReactionTable::next(double& energy, double& value) {
  if (along_) return nextAlong(energy, value);
  if (!grid_.next(energy)) return false;
  value = asPrinted(value_(energy));
  return true;
}

TableWalk::TableWalk(ReactionTable table) : table_(std::move(table)) {}

// Only the current interval is kept, so the energies of successive calls must not fall.
double TableWalk::at(double energy) {
  while (!ended_ && (upper_ < 0 || x2_ < energy)) {
    double x = 0, y = 0;
    if (!table_.next(x, y)) {
      ended_ = true;
      break;
    }
    x1_ = x2_;
    y1_ = y2_;
    x2_ = x;
    y2_ = y;
    ++upper_;
  }
  if (upper_ < 0 || energy > x2_) return 0.0;  // no point, or past the last
  // Tested before the first-point case, so that the table's first energy gives its value and not
  // 0.
  if (energy == x2_) return y2_;
  if (upper_ == 0) return 0.0;  // below the first
  return interpolate(table_.lawBefore(upper_, x1_, x2_), energy, x1_, y1_, x2_, y2_);
}

CrossSection sumOf(std::vector<ReactionTable> partials) {
  // Shared, because the walks change with each call and copies of the returned function must refer
  // to the same ones.
  auto walks = std::make_shared<std::vector<TableWalk>>();
  for (ReactionTable& table : partials) walks->emplace_back(std::move(table));
  return [walks](double energy) {
    double sum = 0;
    for (TableWalk& walk : *walks) sum += walk.at(energy);
    return sum;
  };
}

}  // namespace xslibgen::sample
