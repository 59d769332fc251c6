#include "sample/ReactionTable.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "formats/Tab1Interpolation.hpp"
#include "sample/EndfReal.hpp"

namespace xslibgen::sample {
namespace {

constexpr std::int32_t kClusterPoints = 25;  // odd: one at the peak

// The half width of the window of points around a resonance: ten widths, but never down to
// half its energy.
double windowOf(const PointwiseResonance& r) { return std::min(10 * r.width(), 0.5 * r.energy); }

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
  clusterNext_.assign(clusters_, 0);
}

double EnergyGrid::evenEnergy(std::int32_t k) const {
  if (plan_.stepTo <= 0) return evenlyInLog(plan_.low, plan_.high, k, evenPoints_);
  if (k == 0) return plan_.low;
  return evenlyInLog(plan_.stepTo, plan_.high, k - 1, evenPoints_ - 1);
}

double EnergyGrid::clusterEnergy(std::size_t resonance, std::int32_t k) const {
  const PointwiseResonance& r = plan_.resonances[resonance];
  const double s = -1.0 + 2.0 * k / (kClusterPoints - 1);
  return r.energy + windowOf(r) * std::sinh(3 * s) / std::sinh(3.0);
}

bool EnergyGrid::next(double& energy) {
  if (given_ == plan_.points) return false;
  // The smallest of the next even energy and the next of each resonance's points.
  double lowest = 0;
  std::int32_t* from = nullptr;
  if (evenNext_ < evenPoints_) {
    lowest = evenEnergy(evenNext_);
    from = &evenNext_;
  }
  for (std::size_t c = 0; c < clusters_; ++c) {
    if (clusterNext_[c] == kClusterPoints) continue;
    const double e = clusterEnergy(c, clusterNext_[c]);
    if (from == nullptr || e < lowest) {
      lowest = e;
      from = &clusterNext_[c];
    }
  }
  ++*from;
  double printed = asPrinted(lowest);
  if (given_ > 0 && printed <= last_) printed = nextPrinted(last_);
  last_ = energy = printed;
  ++given_;
  return true;
}

std::pair<double, double> EnergyGrid::resonanceRegion() const {
  if (clusters_ == 0) return {0.0, 0.0};
  const PointwiseResonance& first = plan_.resonances.front();
  const PointwiseResonance& last = plan_.resonances[clusters_ - 1];
  return {first.energy - windowOf(first), last.energy + windowOf(last)};
}

ReactionTable::ReactionTable(GridPlan plan, CrossSection value, LawOfInterval law)
    : grid_(std::move(plan)), value_(std::move(value)), law_(std::move(law)) {}

std::vector<std::pair<std::int32_t, int>> ReactionTable::ranges() const {
  std::vector<std::pair<std::int32_t, int>> ranges;
  EnergyGrid grid(grid_.plan());  // from the first point again
  double lower = 0, upper = 0;
  grid.next(lower);
  for (std::int32_t point = 1; grid.next(upper); ++point, lower = upper) {
    const int law = law_(point - 1, lower, upper);
    if (ranges.empty() || ranges.back().second != law)
      ranges.emplace_back(point + 1, law);
    else
      ranges.back().first = point + 1;
  }
  if (ranges.empty()) ranges.emplace_back(grid_.points(), 2);
  // One line of the record holds three ranges; the sample's line counts rest on that.
  if (ranges.size() > 3) throw std::logic_error("a sample record of more than three ranges");
  return ranges;
}

bool ReactionTable::next(double& energy, double& value) {
  if (!grid_.next(energy)) return false;
  value = asPrinted(value_(energy));
  return true;
}

TableWalk::TableWalk(ReactionTable table) : table_(std::move(table)) {}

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
  if (energy == x2_) return y2_;
  if (upper_ == 0) return 0.0;  // below the first
  return interpolate(table_.lawBefore(upper_, x1_, x2_), energy, x1_, y1_, x2_, y2_);
}

CrossSection sumOf(std::vector<ReactionTable> partials) {
  auto walks = std::make_shared<std::vector<TableWalk>>();
  for (ReactionTable& table : partials) walks->emplace_back(std::move(table));
  return [walks](double energy) {
    double sum = 0;
    for (TableWalk& walk : *walks) sum += walk.at(energy);
    return sum;
  };
}

}  // namespace xslibgen::sample
