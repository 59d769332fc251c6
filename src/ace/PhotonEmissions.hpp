#pragma once
// The photons a material's reactions emit, gathered from MF 12 (multiplicities), MF 13
// (production cross sections), MF 15 (continuum spectra), MF 14 (angles) and MF 6 (photon
// products): each photon with its reaction, its multiplicity or cross section against the
// incident energy, and its energy as an ACE law (2 for a discrete line, 4 for a spectrum).

#include <cstdint>
#include <optional>
#include <vector>

#include "ace/EnergyLaws.hpp"
#include "ace/AceMaterial.hpp"

namespace xslibgen::ace {

struct PhotonEmission {
  std::int32_t mt = 0;      // the reaction
  std::int32_t mftype = 12; // 12 multiplicity, 13 cross section, 16 MF 6 yield
  Tab1Record values;        // the multiplicity, or the cross section (b), against E (eV)
  EnergyLaw energy;         // law 2 or 4; its probability 1 throughout
  // The angles' cosine densities at incident energies (eV); none: isotropic.
  std::vector<double> angleEnergies;
  std::vector<TabulatedDensity> angles;
};

// In the order of the files (MF 6, 12, 13 by MT); the transition probabilities of MF 12 (LO 2)
// as the lines of each level's cascade; TableFailure for a photon file in a form not converted.
std::vector<PhotonEmission> photonEmissions(const AceMaterial& material, const EnergyOptions& options = {});

}  // namespace xslibgen::ace
