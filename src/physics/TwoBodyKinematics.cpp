/*
 * Takes an incident energy through a level's threshold and ratio to the centre-of-mass frame, then
 * to the laboratory.
 */
#include "physics/TwoBodyKinematics.hpp"

#include <cmath>

namespace xslibgen::physics {

LevelScattering levelScattering(double awr, double q) {
  const double a = awr;
  return {(a + 1) / a * std::fabs(q), (a / (a + 1)) * (a / (a + 1))};
}

double levelEnergyCentreOfMass(const LevelScattering& level, double e) {
  // For A = 1 and |Q| = 1, energy 4 gives 0.25 (4 - 2) = 0.5.
  return e > level.threshold ? level.ratio * (e - level.threshold) : 0.0;
}

double labEnergyFromCentreOfMass(double awr, double e, double eCm, double muBar) {
  const double a1 = awr + 1;
  return eCm + e / (a1 * a1) + 2 * muBar * std::sqrt(e * eCm) / a1;
}

}  // namespace xslibgen::physics
