#pragma once
// The poles of one channel's level matrix in Reich-Moore: the energies E - i G/2 where
// det((E_l - E) delta - (i/2) (G_l delta + n_l n_m)) vanishes, n_l the neutron amplitudes at
// the levels' energies and G_l their capture and fission widths. Levels that overlap in one
// channel (neutron widths larger than their spacing) share their width: one broad state and
// narrow ones between the levels, far from any ER and far narrower than any level's own width.
// Their energies and widths are where a grid must look; the levels' own ER and widths would
// miss them.

#include <complex>
#include <vector>

namespace xslibgen::physics {

struct OverlappingLevel {
  double energy;      // ER
  double width;       // capture + fission width (eV)
  double amplitude;   // neutron width amplitude at ER: sign(GN) sqrt(|GN|)
};

// The poles E - i G/2 of one cluster of levels (the roots of the secular equation
// 1 - (i/2) sum_l n_l^2 / (E_l - i G_l/2 - z) = 0, found together by Aberth's iteration).
std::vector<std::complex<double>> levelPoles(const std::vector<OverlappingLevel>& levels);

}  // namespace xslibgen::physics
