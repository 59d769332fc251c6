#include "physics/ProbabilityBands.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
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
  // The samples in buckets of their totals, 4096 to each factor of 2 (the top bits of the
  // totals' binary form, which rise with them): the buckets walked upwards, each going to the
  // band its weight's midpoint falls in (the first to the first band), so that equal totals
  // share a band; no sort.
  double lowest = total[0], whole = 0;
  for (std::size_t i = 0; i < n; ++i) {
    lowest = std::min(lowest, total[i]);
    whole += weight[i];
  }
  const auto bucketOf = [](double t) { return std::bit_cast<std::uint64_t>(std::max(t, 1e-300)) >> 40; };
  const std::uint64_t first = bucketOf(lowest);
  bucketWeight_.clear();
  buckets_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(bucketOf(total[i]) - first);
    if (k >= bucketWeight_.size()) bucketWeight_.resize(k + 1, 0.0);
    bucketWeight_[k] += weight[i];
    buckets_[i] = k;
  }
  bucketBand_.assign(bucketWeight_.size(), 0);
  double below = 0;
  std::size_t band = 0;
  bool firstBucket = true;
  for (std::size_t k = 0; k < bucketWeight_.size(); ++k) {
    if (!(bucketWeight_[k] > 0)) continue;
    const double middle = (below + bucketWeight_[k] / 2) / whole;
    below += bucketWeight_[k];
    while (!firstBucket && band + 1 < bins &&
           middle > (1 - std::cos(std::numbers::pi * static_cast<double>(band + 1) /
                                  static_cast<double>(bins))) / 2)
      ++band;
    firstBucket = false;
    bucketBand_[k] = band;
  }
  weights_.assign(bins, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t b = bucketBand_[buckets_[i]];
    weights_[b] += weight[i];
    out.total[b] += weight[i] * total[i];
    out.fission[b] += weight[i] * fission[i];
    out.capture[b] += weight[i] * capture[i];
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
