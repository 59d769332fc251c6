#pragma once
// The spin sequences of an unresolved range at one energy: for each (l, J) its mean level
// spacing and mean widths there (the neutron width GN0 AMUN sqrt(E) V_l, the others as the
// range tabulates them, lin-lin between its energies: its law is the cross sections'), their degrees of freedom, and the channel's spin factor,
// pi / k^2 and hard-sphere phase; with the potential scattering of every l the range lists.
// What the infinitely dilute averages and the ladders sampled from them both start from.

#include <vector>

#include "endf/ResonanceParameters.hpp"

namespace xslibgen::physics {

struct SpinSequence {
  int l = 0;
  double g = 0;                       // (2J + 1) / (2 (2I + 1))
  double spacing = 0;                 // D (eV)
  double gn = 0, gg = 0, gf = 0, gx = 0;  // mean widths at the energy (eV)
  int amun = 1, amug = 0, amuf = 0, amux = 0;  // degrees of freedom (0: does not fluctuate)
  double pik = 0;                     // pi / k^2 (b)
  double sinPhiSquared = 0, cos2Phi = 1, sin2Phi = 0;
  double awri = 0;
};

struct UnresolvedState {
  double e = 0;
  double potential = 0;  // 4 pi / k^2 sum over l of (2l + 1) sin^2 phi_l (b)
  std::vector<SpinSequence> sequences;
};

// Fills `out` (its vectors' capacity kept) for the range at e > 0; sequences of no spacing
// are left out.
void unresolvedStateAt(const EnergyRange& range, double awr, double e, UnresolvedState& out);

// A parameter of the unresolved range at e: the table's value by its law, the ends outside it.
double unresolvedParameterAt(const std::vector<double>& energies, const std::vector<double>& values,
                             int law, double e);

}  // namespace xslibgen::physics
