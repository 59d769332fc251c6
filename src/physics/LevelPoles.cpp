/*
 * Finds the complex roots of the secular equation of a cluster of levels, one estimate a level,
 * all refined together. Each round takes Newton's step for the polynomial with these roots and
 * corrects it by the pull of the other estimates, which keeps two of them from settling on the
 * same root.
 */
#include "physics/LevelPoles.hpp"

#include <algorithm>
#include <cmath>

namespace xslibgen::physics {

std::vector<std::complex<double>> levelPoles(const std::vector<OverlappingLevel>& levels) {
  using Complex = std::complex<double>;
  const std::size_t m = levels.size();
  std::vector<Complex> d(m), z(m);
  std::vector<double> n2(m);
  double scale = 0;
  for (std::size_t k = 0; k < m; ++k) {
    d[k] = Complex(levels[k].energy, -levels[k].width / 2);
    n2[k] = levels[k].amplitude * levels[k].amplitude;
    scale = std::max({scale, std::fabs(levels[k].energy), n2[k]});
    // Each start beside its level, a little apart so that no two coincide.
    z[k] = d[k] - Complex(0.0, n2[k] / 2) + Complex(1e-3 * (n2[k] + 1.0) * (1.0 + 0.1 * static_cast<double>(k)), 0.0);
  }
  const Complex halfI(0.0, 0.5);
  for (int iteration = 0; iteration < 200; ++iteration) {
    double largest = 0;
    for (std::size_t k = 0; k < m; ++k) {
      // p(z) = f(z) prod (d - z): p'/p = f'/f + sum 1 / (z - d).
      Complex f = 1.0, fPrime = 0.0, poles = 0.0;
      for (std::size_t j = 0; j < m; ++j) {
        const Complex inverse = 1.0 / (d[j] - z[k]);
        f -= halfI * n2[j] * inverse;
        fPrime -= halfI * n2[j] * inverse * inverse;
        poles -= inverse;
      }
      if (f == 0.0) continue;
      const Complex ratio = fPrime / f + poles;
      if (ratio == 0.0) continue;
      const Complex newton = 1.0 / ratio;
      Complex others = 0.0;
      for (std::size_t j = 0; j < m; ++j)
        if (j != k && z[j] != z[k]) others += 1.0 / (z[k] - z[j]);
      const Complex step = newton / (1.0 - newton * others);
      if (!std::isfinite(step.real()) || !std::isfinite(step.imag())) continue;
      // Updated in place, so the estimates after this one already see the new value in the same
      // round.
      z[k] -= step;
      largest = std::max(largest, std::abs(step));
    }
    // Relative to the largest level energy or squared amplitude: where that is 1000 eV, the steps
    // must fall to 1e-9 eV.
    if (largest <= 1e-12 * scale) break;
  }
  return z;
}

}  // namespace xslibgen::physics
