#pragma once
// An MF 4 section read whole: the angular distribution of a reaction's outgoing neutron as
// Legendre coefficients (LTT 1), tabulated probabilities in the cosine (LTT 2), both over two
// ranges of incident energy (LTT 3), or isotropic (LI 1), in the laboratory (LCT 1) or
// centre-of-mass (LCT 2) frame.

#include <cstdint>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen::ace {

// The distribution at one incident energy: Legendre coefficients a_1 ... a_NL (a_0 = 1 is
// not given), or the tabulated f(mu) with its interpolation.
struct CosineDistribution {
  double energy = 0;  // eV
  std::vector<double> legendre;
  Tab1Record table;   // when `tabulated`
  bool tabulated = false;
};

struct AngularDistributionSection {
  double awr = 0;
  bool isotropic = false;
  bool centreOfMass = true;  // LCT 2 (or LCT 3 for a light particle, read as centre of mass)
  std::vector<InterpolationRange> ranges;  // between incident energies
  std::vector<CosineDistribution> energies;
};

AngularDistributionSection readAngularDistribution(const std::string& file, const SectionText& text);

}  // namespace xslibgen::ace
