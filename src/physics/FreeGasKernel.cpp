#include "physics/FreeGasKernel.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "physics/ProcessorBuilds.hpp"

namespace xslibgen::physics {
namespace {

// The cells kept: more than the 2 kReach + 1 an energy needs, so that neighbouring energies
// (and the bisection of an interval) find theirs made.
constexpr std::size_t kCellsKept = 64;
// The most cells an energy sums: those within kReach of y either side.
constexpr std::size_t kCellsAtOnce = 2 * static_cast<std::size_t>(FreeGasKernel::kReach) + 2;
// exp(-2): the ratio of the weights of two neighbouring cells grows by it from cell to cell.
constexpr double kTwoCellsRatio = 0.1353352832366127;
// A first energy below this is the evaluation's lowest and its cross section goes on below.
constexpr double kLowestEnergy = 1.0;
// The speeds either side of y the pieces are integrated over: the cells reach at least
// kReach and less than kReach + 1.
constexpr double kDirectReach = FreeGasKernel::kReach + 1;
// Pieces are taken from this y on: the speeds they span are then above zero, and the targets
// faster than the neutron add under exp(-(2 kDirectReach)^2).
constexpr double kDirectFrom = 2 * kDirectReach;
static_assert(FreeGasKernel::kTerms % 4 == 0);

// 1 / (k + 1): the Gaussian's Taylor terms and the moments' integrals multiply by them.
constexpr auto kReciprocals = [] {
  std::array<double, FreeGasKernel::kTerms + 4> r{};
  for (std::size_t k = 0; k < r.size(); ++k) r[k] = 1.0 / static_cast<double>(k + 1);
  return r;
}();

// Adds sign * Int over each cell of sigma x^2 exp(-(u + t)^2) dt to sums[r], for `count`
// cells whose moments are given, u rising by 1 from u0: their Taylor terms side by side (a
// recurrence of 15 steps each, not one after the other), their weights exp(-u^2) by the
// ratio of neighbours, exp(-2u - 1), itself multiplied by exp(-2) a cell.
inline void sumCells(double u0, std::size_t count, double sign, const double* const* moments,
                     std::size_t n, double* sums) {
  constexpr std::size_t kTerms = FreeGasKernel::kTerms, kMost = kCellsAtOnce;
  double terms[kTerms][kMost];
  double u[kMost];
  double weight = sign * std::exp(-u0 * u0), ratio = std::exp(-2 * u0 - 1);
  for (std::size_t j = 0; j < kMost; ++j) {
    u[j] = u0 + static_cast<double>(j);
    terms[0][j] = j < count ? weight : 0;
    weight *= ratio;
    ratio *= kTwoCellsRatio;
  }
  for (std::size_t j = 0; j < kMost; ++j) terms[1][j] = -2 * u[j] * terms[0][j];
  for (std::size_t k = 1; k + 1 < kTerms; ++k)
    for (std::size_t j = 0; j < kMost; ++j)
      terms[k + 1][j] = (-2 * u[j] * terms[k][j] - 2 * terms[k - 1][j]) * kReciprocals[k];
  for (std::size_t j = 0; j < count; ++j)
    for (std::size_t r = 0; r < n; ++r) {
      const double* mr = moments[j] + r * kTerms;
      // Four sums side by side: one would wait on each addition before the next.
      double sum[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < kTerms; k += 4)
        for (std::size_t i = 0; i < 4; ++i) sum[i] += terms[k + i][j] * mr[k + i];
      sums[r] += (sum[0] + sum[1]) + (sum[2] + sum[3]);
    }
}

}  // namespace

FreeGasKernel::FreeGasKernel(std::vector<const Tab1Record*> reactions, double awr, double kelvin,
                             std::size_t directPieces)
    : alpha_(awr / (kBoltzmann * kelvin)),
      directPieces_(directPieces),
      avx2_(processorHasAvx2()),
      cells_(kCellsKept),
      pieceSums_(2 * kPowers * reactions.size()),
      sums_(reactions.size()) {
  for (Cell& cell : cells_) cell.moments.resize(reactions.size() * kTerms);
  for (std::size_t r = 0; r < reactions.size(); ++r) {
    const Tab1Record* table = reactions[r];
    Reaction reaction;
    reaction.table = table;
    // The reactions made on one grid share its speeds and the integrals of its pieces.
    const auto same = std::find_if(grids_.begin(), grids_.end(),
                                   [&](const Grid& grid) { return *grid.energies == table->x; });
    if (same == grids_.end()) {
      Grid grid;
      grid.energies = &table->x;
      grid.x.reserve(table->x.size());
      for (const double e : table->x) grid.x.push_back(std::sqrt(alpha_ * std::max(e, 0.0)));
      grids_.push_back(std::move(grid));
      reaction.grid = grids_.size() - 1;
    } else {
      reaction.grid = static_cast<std::size_t>(same - grids_.begin());
    }
    grids_[reaction.grid].members.push_back(r);
    const std::vector<double>& e = table->x;
    const std::vector<double>& y = table->y;
    if (!e.empty() && e[0] <= kLowestEnergy && y[0] != 0) {
      reaction.below = Reaction::Below::Constant;
      if (e.size() > 1 && e[1] > e[0] && e[0] > 0 && y[0] > 0 && y[1] > 0 &&
          std::log(y[1] / y[0]) / std::log(e[1] / e[0]) < -0.25)
        reaction.below = Reaction::Below::OneOverV;
    }
    reactions_.push_back(reaction);
  }
  firstInReach_.resize(grids_.size());
  endInReach_.resize(grids_.size());
}

void FreeGasKernel::powerIntegrals(double t1, double t2, double d[kPowers]) {
  // (t2^k - t1^k) / k for k = 1 to kPowers, at d[k - 1].
  double p1 = t1, p2 = t2;
  for (std::size_t k = 0; k < kPowers; ++k) {
    d[k] = (p2 - p1) * kReciprocals[k];
    p1 *= t1;
    p2 *= t2;
  }
}

void FreeGasKernel::fillCell(std::int64_t cell, double* moments) {
  const double lo = static_cast<double>(cell), hi = lo + 1, c = lo + 0.5;
  std::fill(moments, moments + reactions_.size() * kTerms, 0.0);
  // On a piece, sigma is linear in E = x^2 / alpha: sigma(c + t) = b0 + slope (2 c t + t^2).
  // Each reaction's sums of b0 and of slope times the integrals of t^(k-1) over its pieces.
  std::fill(pieceSums_.begin(), pieceSums_.end(), 0.0);
  double d[kPowers];
  for (const Grid& grid : grids_) {
    const std::vector<double>& x = grid.x;
    const std::vector<double>& e = *grid.energies;
    auto k = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), lo) - x.begin());
    k = k > 0 ? k - 1 : 0;
    for (; k + 1 < x.size() && x[k] < hi; ++k) {
      const double a = std::max(x[k], lo), b = std::min(x[k + 1], hi);
      const double de = e[k + 1] - e[k];
      if (!(b > a) || !(de > 0)) continue;
      powerIntegrals(a - c, b - c, d);
      for (const std::size_t r : grid.members) {
        const std::vector<double>& y = reactions_[r].table->y;
        const double slope = (y[k + 1] - y[k]) / (alpha_ * de);
        const double b0 = y[k] + slope * (c - x[k]) * (c + x[k]);
        double* sums = pieceSums_.data() + 2 * kPowers * r;
        for (std::size_t j = 0; j < kPowers; ++j) {
          sums[j] += b0 * d[j];
          sums[kPowers + j] += slope * d[j];
        }
      }
    }
  }
  // sigma(c + t) (c + t)^2 = b0 c^2 + (2 c b0 + 2 c^3 slope) t + (b0 + 5 c^2 slope) t^2
  //                          + 4 c slope t^3 + slope t^4.
  const double c2 = c * c, c3 = c2 * c;
  for (std::size_t r = 0; r < reactions_.size(); ++r) {
    const double* b0 = pieceSums_.data() + 2 * kPowers * r;
    const double* slope = b0 + kPowers;
    double* m = moments + r * kTerms;
    for (std::size_t n = 0; n < kTerms; ++n)
      m[n] = c2 * b0[n] + 2 * c * b0[n + 1] + b0[n + 2] + 2 * c3 * slope[n + 1] +
             5 * c2 * slope[n + 2] + 4 * c * slope[n + 3] + slope[n + 4];
    // Below the first energy: sigma constant or s0 x0 / x, so sigma x^2 is
    // s0 (c + t)^2 or s0 x0 (c + t).
    const Reaction& reaction = reactions_[r];
    const std::vector<double>& x = grids_[reaction.grid].x;
    if (reaction.below == Reaction::Below::Zero || x.empty() || lo >= x[0]) continue;
    const double s0 = reaction.table->y[0];
    powerIntegrals(lo - c, std::min(hi, x[0]) - c, d);
    const bool constant = reaction.below == Reaction::Below::Constant;
    const double g[3] = {constant ? s0 * c2 : s0 * x[0] * c, constant ? 2 * s0 * c : s0 * x[0],
                         constant ? s0 : 0};
    for (std::size_t n = 0; n < kTerms; ++n)
      m[n] += g[0] * d[n] + g[1] * d[n + 1] + g[2] * d[n + 2];
  }
}

bool FreeGasKernel::directAt(double y, std::vector<double>& values) {
  const double from = y - kDirectReach, to = y + kDirectReach;
  std::size_t pieces = 0;
  for (std::size_t g = 0; g < grids_.size(); ++g) {
    const std::vector<double>& x = grids_[g].x;
    if (x.size() < 2 || !(x.front() <= from) || !(x.back() >= to)) return false;
    firstInReach_[g] = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), from) - x.begin());
    endInReach_[g] = static_cast<std::size_t>(std::lower_bound(x.begin() + static_cast<std::ptrdiff_t>(firstInReach_[g]), x.end(), to) - x.begin());
    pieces += endInReach_[g] - firstInReach_[g] + 1;
    if (pieces > directPieces_) return false;
  }
  std::fill(sums_.begin(), sums_.end(), 0.0);
  // G_0 to G_4 at t.
  const auto integrals = [](double t, double g[5]) {
    const double ex = 0.5 * std::exp(-t * t);
    g[0] = 0.5 * std::sqrt(std::numbers::pi) * std::erfc(-t);
    g[1] = -ex;
    g[2] = 0.5 * g[0] - t * ex;
    g[3] = g[1] - t * t * ex;
    g[4] = 1.5 * g[2] - t * t * t * ex;
  };
  const double e = y * y / alpha_, over = 1 / y;
  for (std::size_t g = 0; g < grids_.size(); ++g) {
    const Grid& grid = grids_[g];
    const std::vector<double>& x = grid.x;
    const std::vector<double>& energies = *grid.energies;
    double below[5], above[5];
    integrals(from - y, below);
    for (std::size_t k = firstInReach_[g] - 1; k < endInReach_[g]; ++k) {
      // The piece from x[k] to x[k + 1], within reach.
      const double de = energies[k + 1] - energies[k];
      integrals(std::min(x[k + 1], to) - y, above);
      if (de > 0) {
        double d[5];
        for (std::size_t n = 0; n < 5; ++n) d[n] = above[n] - below[n];
        for (const std::size_t r : grid.members) {
          const std::vector<double>& s = reactions_[r].table->y;
          // sigma = p + q t + w t^2 on the piece (E - e = (2 y t + t^2) / alpha), times
          // (1 + t/y)^2.
          const double m = (s[k + 1] - s[k]) / de;
          const double p = s[k] + m * (e - energies[k]), q = 2 * m * y / alpha_, w = m / alpha_;
          const double c1 = q + 2 * p * over, c2 = w + (2 * q + p * over) * over,
                       c3 = (2 * w + q * over) * over, c4 = w * over * over;
          sums_[r] += p * d[0] + c1 * d[1] + c2 * d[2] + c3 * d[3] + c4 * d[4];
        }
      }
      std::copy(above, above + 5, below);
    }
  }
  const double scale = 1 / std::sqrt(std::numbers::pi);
  for (std::size_t r = 0; r < sums_.size(); ++r) values[r] = sums_[r] * scale;
  return true;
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
  // The cells are counted in 64 bits and one thermal speed must stay well above a unit in
  // the last place of y: beyond that the integral cannot be had (DopplerBroadening keeps far
  // below it), and the values say so by not being finite.
  if (!(y < kFastest)) {
    values.assign(n, std::numeric_limits<double>::quiet_NaN());
    return;
  }
  if (directPieces_ > 0 && y >= kDirectFrom && directAt(y, values)) return;
  std::fill(sums_.begin(), sums_.end(), 0.0);
  const auto add = [&](std::int64_t cell, std::size_t count, double u0, double sign) {
    const double* moments[kCellsAtOnce];
    for (std::size_t j = 0; j < count; ++j) moments[j] = momentsOf(cell + static_cast<std::int64_t>(j));
    // By the AVX2 build where the processor has one (wider vectors, the same digits).
    onThisProcessor(avx2_, [&] { sumCells(u0, count, sign, moments, n, sums_.data()); });
  };
  const auto first = static_cast<std::int64_t>(std::max(0.0, std::floor(y - kReach)));
  const auto last = static_cast<std::int64_t>(std::floor(y + kReach));
  add(first, static_cast<std::size_t>(last - first + 1), static_cast<double>(first) + 0.5 - y, 1.0);
  // Targets moving towards the neutron faster than it: x + y within reach.
  if (y < kReach) {
    std::size_t count = 0;
    while (static_cast<double>(count) < kReach - y) ++count;
    add(0, count, 0.5 + y, -1.0);
  }
  const double scale = 1 / (y * y * std::sqrt(std::numbers::pi));
  for (std::size_t r = 0; r < n; ++r) values[r] = sums_[r] * scale;
}

}  // namespace xslibgen::physics
