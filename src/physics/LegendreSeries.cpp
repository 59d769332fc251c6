#include "physics/LegendreSeries.hpp"

namespace xslibgen::physics {

double legendreDistribution(const std::vector<double>& a, double mu) {
  // P_0 = 1, P_1 = mu, (l + 1) P_{l+1} = (2l + 1) mu P_l - l P_{l-1}.
  double previous = 1, current = mu;
  double sum = 0.5;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const double l = static_cast<double>(k + 1);
    sum += (2 * l + 1) / 2 * a[k] * current;
    const double next = ((2 * l + 1) * mu * current - l * previous) / (l + 1);
    previous = current;
    current = next;
  }
  return sum;
}

}  // namespace xslibgen::physics
