#pragma once
// An MF 5 section read whole: the outgoing neutron's energy spectrum as a sum of partial
// distributions, each with its fractional probability p(E) and law LF: 1 tabulated, 5 general
// evaporation, 7 simple fission (Maxwellian), 9 evaporation, 11 Watt, 12 Madland-Nix.

#include <cstdint>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen::ace {

struct TabulatedSpectrum {
  double energy = 0;  // incident, eV
  Tab1Record g;       // g(E') per eV
};

struct PartialEnergyDistribution {
  std::int32_t lf = 0;
  double u = 0;              // the restriction energy of LF 5, 7, 9, 11 (eV)
  Tab1Record probability;    // p(E)
  // LF 1: the spectra with their interpolation between incident energies.
  std::vector<InterpolationRange> ranges;
  std::vector<TabulatedSpectrum> spectra;
  // LF 5, 7, 9: theta(E); LF 11: a(E) and b(E); LF 12: TM(E) with EFL, EFH (c1, c2 of it);
  // LF 5: g(x) as `second`.
  Tab1Record first, second;
};

struct EnergyDistributionSection {
  double awr = 0;
  std::vector<PartialEnergyDistribution> partials;
};

EnergyDistributionSection readEnergyDistribution(const std::string& file, const SectionText& text);

}  // namespace xslibgen::ace
