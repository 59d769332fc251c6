#pragma once
// The LAND and AND blocks of a neutron table: the angular distribution of elastic scattering
// and of every reaction of MTR that emits neutrons, in MTR order. A distribution is given at
// incident energies, each a tabulated cosine density (LC < 0 locating JJ, NP, CSOUT, PDF,
// CDF) made from MF 4 (Legendre coefficients tabulated to the tolerance, tabulated ones as
// given) or from MF 6 where the angle is given apart from the energy (LAW 2). LAND is 0 for
// an isotropic reaction, -1 where the energy distribution carries the angle (MF 6 LAW 1, 6, 7),
// otherwise the locator of the reaction's distribution in AND. Locators are relative to the
// start of AND (JXS(9)), 1-based.

#include <optional>
#include <vector>

#include "ace/AceMaterial.hpp"
#include "ace/TabulatedDensity.hpp"

namespace xslibgen::ace {

struct AngularOptions {
  double tolerance = 0.001;  // of the cosine densities made from Legendre coefficients
};

struct AngularBlock {
  std::vector<double> land, and_;
};

// A reaction's cosine distributions at its incident energies (eV), and their frame.
struct CosineDistributions {
  bool centreOfMass = true;
  bool inEnergyDistribution = false;  // the energy distribution carries the angle
  std::vector<double> energies;
  std::vector<TabulatedDensity> densities;  // empty: isotropic
  // The mean cosine at each energy: a_1 where Legendre coefficients give it (exactly, not from
  // the tabulated density), else the density's mean.
  std::vector<double> meanCosines;
};

// Of reaction mt (2 for elastic): from MF 4, or MF 6's neutron; isotropic where neither says.
CosineDistributions reactionCosines(const AceMaterial& material, std::int32_t mt,
                                    const AngularOptions& options);

// Elastic first, then each reaction given.
AngularBlock buildAngularBlock(const AceMaterial& material,
                               const std::vector<int>& mtsEmitting,
                               const AngularOptions& options = {});

}  // namespace xslibgen::ace
