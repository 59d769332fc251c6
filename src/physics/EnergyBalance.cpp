#include "physics/EnergyBalance.hpp"

namespace xslibgen {

double elasticRecoil(double e, double awr, double muBar) {
  const double a1 = awr + 1;
  return e * 2 * awr * (1 - muBar) / (a1 * a1);
}

double captureRecoil(double e, double awr, double sumOfSquaredPhotonEnergies) {
  const double a1 = awr + 1;
  return e / a1 + sumOfSquaredPhotonEnergies / (2 * a1 * kNeutronRestEnergy);
}

}  // namespace xslibgen
