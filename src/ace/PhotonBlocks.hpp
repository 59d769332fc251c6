#pragma once
// The photon production blocks of a neutron table: GPD (the total photon production cross
// section on the ESZ grid), MTRP (an MT for each photon: the reaction's MT times 1000 plus its
// number among the reaction's photons), LSIGP/SIGP (each photon's multiplicity, MFTYPE 12 or,
// from MF 6, 16, times the cross section of MTMULT; or its own cross section, MFTYPE 13, on the
// ESZ grid from index IE), LANDP/ANDP (0 for an isotropic photon, otherwise 32 equally probable
// cosine bins at incident energies), LDLWP/DLWP (law 2 for a discrete line, law 4 for a
// spectrum) and YP (the reactions whose cross sections the multiplicities need). Locators are
// relative to the start of their data block (SIGP, ANDP, DLWP), 1-based.

#include <cstdint>
#include <functional>
#include <vector>

#include "ace/EnergyLaws.hpp"
#include "ace/AceMaterial.hpp"

namespace xslibgen::ace {

struct PhotonBlocks {
  std::vector<double> gpd, mtrp, lsigp, sigp, landp, andp, ldlwp, dlwp, yp;
  std::int32_t count() const { return static_cast<std::int32_t>(mtrp.size()); }  // NXS(6)
};

// A reaction's cross section (b) on the ESZ grid, or null where the table has none.
using GridCrossSection = std::function<const std::vector<double>*(std::int32_t mt)>;

// `gridEv` is the ESZ grid (eV). Empty blocks where the material produces no photons.
PhotonBlocks buildPhotonBlocks(const AceMaterial& material, const std::vector<double>& gridEv,
                               const GridCrossSection& crossSection, const EnergyOptions& options = {});

}  // namespace xslibgen::ace
