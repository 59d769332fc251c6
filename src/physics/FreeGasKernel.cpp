#include "physics/FreeGasKernel.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace xslibgen::physics {
namespace {

// The cells kept: more than the 2 kReach + 1 an energy needs, so that neighbouring energies
// (and the bisection of an interval) find theirs made.
constexpr std::size_t kCellsKept = 64;
// A first energy below this is the evaluation's lowest and its cross section goes on below.
constexpr double kLowestEnergy = 1.0;

}  // namespace

FreeGasKernel::FreeGasKernel(std::vector<const Tab1Record*> reactions, double awr, double kelvin)
    : alpha_(awr / (kBoltzmann * kelvin)), cells_(kCellsKept), sums_(reactions.size()) {
  for (Cell& cell : cells_) cell.moments.resize(reactions.size() * kTerms);
  for (const Tab1Record* table : reactions) {
    Reaction reaction;
    reaction.table = table;
    reaction.x.reserve(table->x.size());
    for (const double e : table->x) reaction.x.push_back(std::sqrt(alpha_ * std::max(e, 0.0)));
    const std::vector<double>& e = table->x;
    const std::vector<double>& s = table->y;
    if (!e.empty() && e[0] <= kLowestEnergy && s[0] != 0) {
      reaction.below = Reaction::Below::Constant;
      if (e.size() > 1 && e[1] > e[0] && e[0] > 0 && s[0] > 0 && s[1] > 0 &&
          std::log(s[1] / s[0]) / std::log(e[1] / e[0]) < -0.25)
        reaction.below = Reaction::Below::OneOverV;
    }
    reactions_.push_back(std::move(reaction));
  }
}

void FreeGasKernel::addPiece(double t1, double t2, const double g[5], double* moments) const {
  // (t2^k - t1^k) / k for k = 1 to kTerms + 4.
  double d[kTerms + 5];
  double p1 = t1, p2 = t2;
  for (int k = 1; k < kTerms + 5; ++k) {
    d[k] = (p2 - p1) / k;
    p1 *= t1;
    p2 *= t2;
  }
  for (int n = 0; n < kTerms; ++n)
    moments[n] +=
        g[0] * d[n + 1] + g[1] * d[n + 2] + g[2] * d[n + 3] + g[3] * d[n + 4] + g[4] * d[n + 5];
}

void FreeGasKernel::fillCell(std::int64_t cell, double* moments) const {
  const double lo = static_cast<double>(cell), hi = lo + 1, c = lo + 0.5;
  std::fill(moments, moments + reactions_.size() * kTerms, 0.0);
  for (std::size_t r = 0; r < reactions_.size(); ++r) {
    const Reaction& reaction = reactions_[r];
    const std::vector<double>& x = reaction.x;
    if (x.empty()) continue;
    const std::vector<double>& e = reaction.table->x;
    const std::vector<double>& s = reaction.table->y;
    double* m = moments + r * kTerms;
    // sigma(x) x^2 as a polynomial in t, g[0] + g[1] t + ... + g[4] t^4.
    double g[5] = {0, 0, 0, 0, 0};
    if (reaction.below != Reaction::Below::Zero && lo < x[0]) {
      if (reaction.below == Reaction::Below::Constant) {
        g[0] = s[0] * c * c;
        g[1] = 2 * s[0] * c;
        g[2] = s[0];
      } else {  // sigma = s0 x0 / x
        g[0] = s[0] * x[0] * c;
        g[1] = s[0] * x[0];
      }
      addPiece(lo - c, std::min(hi, x[0]) - c, g, m);
    }
    std::size_t k = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), lo) - x.begin());
    k = k > 0 ? k - 1 : 0;
    for (; k + 1 < x.size() && x[k] < hi; ++k) {
      const double a = std::max(x[k], lo), b = std::min(x[k + 1], hi);
      const double de = e[k + 1] - e[k];
      if (!(b > a) || !(de > 0)) continue;
      // sigma is linear in E = x^2 / alpha: sigma(c + t) = b0 + b1 t + b2 t^2.
      const double slope = (s[k + 1] - s[k]) / (alpha_ * de);
      const double b0 = s[k] + slope * (c - x[k]) * (c + x[k]);
      const double b1 = 2 * c * slope, b2 = slope;
      g[0] = b0 * c * c;
      g[1] = 2 * c * b0 + b1 * c * c;
      g[2] = b0 + 2 * c * b1 + b2 * c * c;
      g[3] = b1 + 2 * c * b2;
      g[4] = b2;
      addPiece(a - c, b - c, g, m);
    }
  }
}

const double* FreeGasKernel::momentsOf(std::int64_t cell) {
  Cell& kept = cells_[static_cast<std::size_t>(cell) % kCellsKept];
  if (kept.index != cell) {
    fillCell(cell, kept.moments.data());
    kept.index = cell;
  }
  return kept.moments.data();
}

void FreeGasKernel::at(double e, std::vector<double>& values) {
  const std::size_t n = reactions_.size();
  values.assign(n, 0.0);
  if (!(e > 0) || n == 0) return;
  const double y = std::sqrt(alpha_ * e);
  std::fill(sums_.begin(), sums_.end(), 0.0);
  // Adds sign * Int over the cell of sigma x^2 exp(-(u + t)^2) dt.
  const auto add = [&](std::int64_t cell, double u, double sign) {
    const double* m = momentsOf(cell);
    double terms[kTerms];
    terms[0] = 1;
    terms[1] = -2 * u;
    for (int k = 1; k + 1 < kTerms; ++k)
      terms[k + 1] = (-2 * u * terms[k] - 2 * terms[k - 1]) / (k + 1);
    const double weight = sign * std::exp(-u * u);
    for (std::size_t r = 0; r < n; ++r) {
      const double* mr = m + r * kTerms;
      double sum = 0;
      for (int k = 0; k < kTerms; ++k) sum += terms[k] * mr[k];
      sums_[r] += weight * sum;
    }
  };
  const auto first = static_cast<std::int64_t>(std::max(0.0, std::floor(y - kReach)));
  const auto last = static_cast<std::int64_t>(std::floor(y + kReach));
  for (std::int64_t cell = first; cell <= last; ++cell)
    add(cell, static_cast<double>(cell) + 0.5 - y, 1.0);
  // Targets moving towards the neutron faster than it: x + y within reach.
  if (y < kReach)
    for (std::int64_t cell = 0; static_cast<double>(cell) < kReach - y; ++cell)
      add(cell, static_cast<double>(cell) + 0.5 + y, -1.0);
  const double scale = 1 / (y * y * std::sqrt(std::numbers::pi));
  for (std::size_t r = 0; r < n; ++r) values[r] = sums_[r] * scale;
}

}  // namespace xslibgen::physics
