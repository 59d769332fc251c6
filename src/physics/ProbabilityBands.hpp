#pragma once
// Samples of the cross sections, each with its weight (the share of energy it stands for),
// sorted into bands by their total: the band edges at the samples' weighted quantiles (1 - cos(pi k / M)) / 2, k = 1 .. M - 1, narrower in the two tails (the
// deep minima and the peaks, where self-shielding is decided) than in the middle; each band's
// probability its share of the weight and its cross sections their weighted means over it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace xslibgen::physics {

struct ProbabilityBands {
  std::vector<double> cumulative;  // the last 1
  std::vector<double> total, elastic, fission, capture;
  std::size_t size() const { return cumulative.size(); }
};

class BandSorter {
 public:
  // `elastic` is total - fission - capture of each sample.
  void sort(const std::vector<double>& total, const std::vector<double>& fission,
            const std::vector<double>& capture, const std::vector<double>& weight,
            std::size_t bins, ProbabilityBands& out);

 private:
  std::vector<double> weights_, bucketWeight_;
  std::vector<std::size_t> buckets_, bucketBand_;
};

}  // namespace xslibgen::physics
