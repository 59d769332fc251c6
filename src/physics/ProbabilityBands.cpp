#include "physics/ProbabilityBands.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace xslibgen::physics {

void BandSorter::sort(const std::vector<double>& total, const std::vector<double>& fission,
                      const std::vector<double>& capture, std::size_t bins, ProbabilityBands& out) {
  const std::size_t n = total.size();
  for (std::vector<double>* v :
       {&out.cumulative, &out.total, &out.elastic, &out.fission, &out.capture})
    v->assign(bins, 0.0);
  if (n == 0 || bins == 0) return;
  sorted_.assign(total.begin(), total.end());
  std::sort(sorted_.begin(), sorted_.end());
  // A sample belongs to the first band whose upper edge is above it.
  edges_.clear();
  for (std::size_t k = 1; k < bins; ++k) {
    const double q = (1 - std::cos(std::numbers::pi * static_cast<double>(k) / static_cast<double>(bins))) / 2;
    edges_.push_back(sorted_[std::min(n - 1, static_cast<std::size_t>(q * static_cast<double>(n)))]);
  }
  counts_.assign(bins, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t band = static_cast<std::size_t>(
        std::upper_bound(edges_.begin(), edges_.end(), total[i]) - edges_.begin());
    ++counts_[band];
    out.total[band] += total[i];
    out.fission[band] += fission[i];
    out.capture[band] += capture[i];
  }
  double below = 0;
  for (std::size_t b = 0; b < bins; ++b) {
    below += static_cast<double>(counts_[b]);
    out.cumulative[b] = below / static_cast<double>(n);
    if (counts_[b] == 0) continue;
    const double inverse = 1 / static_cast<double>(counts_[b]);
    out.total[b] *= inverse;
    out.fission[b] *= inverse;
    out.capture[b] *= inverse;
    out.elastic[b] = out.total[b] - out.fission[b] - out.capture[b];
  }
  out.cumulative.back() = 1;
  // A band no sample fell in (cross sections that do not fluctuate) takes the values of the
  // next band up that has some, so that a reader interpolating between energies band by band
  // finds cross sections, not zeros, whatever band it picks.
  for (std::size_t b = bins - 1; b-- > 0;)
    if (counts_[b] == 0) {
      out.total[b] = out.total[b + 1];
      out.elastic[b] = out.elastic[b + 1];
      out.fission[b] = out.fission[b + 1];
      out.capture[b] = out.capture[b + 1];
      counts_[b] = counts_[b + 1];
    }
}

}  // namespace xslibgen::physics
