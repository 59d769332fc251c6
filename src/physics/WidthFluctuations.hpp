#pragma once
// The averages of the unresolved range over widths that fluctuate as chi-square distributions
// of nu degrees of freedom (1 to 4; Porter-Thomas for one): <GN GX / G> for the partial widths,
// <GN^2 / G> for elastic scattering. The neutron width's fluctuation is integrated in closed
// form (E[1/(y + s)] by erfc and E1), so that a neutron width far larger than the others (where
// the integrand turns within a tiny range of y) is followed exactly; the fission and
// competitive widths by a rule in ln y of many points, with its first three moments exact.

#include <cstddef>
#include <vector>

namespace xslibgen::physics {

// E[g(y)] = sum weight g(y) for y = chi-square of `degrees` over its degrees (mean 1).
struct FluctuationRule {
  std::vector<double> y, weight;
};
// `intervals` in ln y of eight Gauss points each.
const FluctuationRule& fluctuationRule(int degrees, std::size_t intervals = 48);

// For y of `degrees` (mean 1): E[y / (y + s)] and E[y^2 / (y + s)], s >= 0.
struct NeutronShares {
  double first, second;
};
NeutronShares neutronShares(int degrees, double s);

struct WidthAverages {
  double elastic = 0;      // <GN^2 / G>
  double capture = 0;      // <GN GG / G>
  double fission = 0;      // <GN GF / G>
  double competitive = 0;  // <GN GX / G>
};
// The mean widths and their degrees of freedom (0: the width does not fluctuate); the capture
// width does not.
WidthAverages averageOverWidths(double gn, int amun, double gg, double gf, int amuf, double gx,
                                int amux);

}  // namespace xslibgen::physics
