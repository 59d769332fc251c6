#include "physics/ProbabilityBands.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace xslibgen::physics {

void BandSorter::sort(const std::vector<double>& total, const std::vector<double>& fission,
                      const std::vector<double>& capture, const std::vector<double>& weight,
                      std::size_t bins, ProbabilityBands& out) {
  const std::size_t n = total.size();
  for (std::vector<double>* v :
       {&out.cumulative, &out.total, &out.elastic, &out.fission, &out.capture})
    v->assign(bins, 0.0);
  if (n == 0 || bins == 0) return;
  ranked_.resize(n);
  double whole = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ranked_[i] = {total[i], i};
    whole += weight[i];
  }
  std::sort(ranked_.begin(), ranked_.end(),
            [](const Ranked& a, const Ranked& b) { return a.total < b.total; });
  // Walk up the totals: a sample goes to the band its weight's midpoint falls in (the first
  // to the first band), samples of one total all to the band of the first of them, so that
  // equal totals share a band.
  weights_.assign(bins, 0.0);
  double below = 0;
  std::size_t band = 0;
  for (std::size_t r = 0; r < n; ++r) {
    const std::size_t i = ranked_[r].index;
    const double middle = (below + weight[i] / 2) / whole;
    below += weight[i];
    const bool sameAsLast = r == 0 || ranked_[r].total == ranked_[r - 1].total;
    while (!sameAsLast && band + 1 < bins &&
           middle > (1 - std::cos(std::numbers::pi * static_cast<double>(band + 1) /
                                  static_cast<double>(bins))) / 2)
      ++band;
    weights_[band] += weight[i];
    out.total[band] += weight[i] * total[i];
    out.fission[band] += weight[i] * fission[i];
    out.capture[band] += weight[i] * capture[i];
  }
  double cumulative = 0;
  for (std::size_t b = 0; b < bins; ++b) {
    cumulative += weights_[b];
    out.cumulative[b] = cumulative / whole;
    if (!(weights_[b] > 0)) continue;
    const double inverse = 1 / weights_[b];
    out.total[b] *= inverse;
    out.fission[b] *= inverse;
    out.capture[b] *= inverse;
    out.elastic[b] = out.total[b] - out.fission[b] - out.capture[b];
  }
  out.cumulative.back() = 1;
  // A band no sample fell in (cross sections that do not fluctuate) takes the values of the
  // next band down that has some, so that a reader interpolating between energies band by
  // band finds cross sections, not zeros, whatever band it picks.
  for (std::size_t b = 1; b < bins; ++b)
    if (!(weights_[b] > 0)) {
      out.total[b] = out.total[b - 1];
      out.elastic[b] = out.elastic[b - 1];
      out.fission[b] = out.fission[b - 1];
      out.capture[b] = out.capture[b - 1];
      weights_[b] = weights_[b - 1];
    }
}

}  // namespace xslibgen::physics
