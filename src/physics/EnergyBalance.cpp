/*
 * Evaluates closed-form energies in eV from the arguments alone, holding no state and checking no
 * ranges.
 */
#include "physics/EnergyBalance.hpp"

namespace xslibgen::physics {

double fissionDeposit(double e, double q, double nu, double nu0, double neutronEnergy) {
  constexpr double kPromptSlope = 1.307, kPerNeutron = 8.07e6;
  return q + kPromptSlope * e - kPerNeutron * (nu - nu0) - nu * neutronEnergy;
}

double elasticRecoil(double e, double awr, double muBar) {
  const double a1 = awr + 1;
  // For awr = 1 and muBar = 0 this gives 2 e / 4, half the incident energy.
  return e * 2 * awr * (1 - muBar) / (a1 * a1);
}

double captureRecoil(double e, double awr, double sumOfSquaredPhotonEnergies) {
  const double a1 = awr + 1;
  return e / a1 + sumOfSquaredPhotonEnergies / (2 * a1 * kNeutronRestEnergy);
}

}  // namespace xslibgen::physics
