#include "physics/KalbachSystematics.hpp"

#include <algorithm>
#include <cmath>

namespace xslibgen::physics {
namespace {

// The binding energies (MeV) of the light particles themselves: d, t, He-3, He-4.
double particleBinding(int z, int a) {
  if (z == 1 && a == 2) return 2.22457;
  if (z == 1 && a == 3) return 8.48182;
  if (z == 2 && a == 3) return 7.71804;
  if (z == 2 && a == 4) return 28.29567;
  return 0;
}

// The mass-formula terms of a nucleus (Z, A) that the separation energy differences.
struct DropTerms {
  double a, asym, surface, surfaceAsym, coulomb, coulombExchange;
};
DropTerms terms(int z, int a) {
  const double n = a - z, A = a, Z = z;
  const double i2 = (n - Z) * (n - Z);
  return {A, i2 / A, std::pow(A, 2.0 / 3.0), i2 / std::pow(A, 4.0 / 3.0), Z * Z / std::cbrt(A), Z * Z / A};
}

}  // namespace

double separationEnergy(int zc, int ac, int z, int a) {
  const DropTerms c = terms(zc, ac), r = terms(zc - z, ac - a);
  return 15.68 * (c.a - r.a) - 28.07 * (c.asym - r.asym) - 18.56 * (c.surface - r.surface) +
         33.22 * (c.surfaceAsym - r.surfaceAsym) - 0.717 * (c.coulomb - r.coulomb) +
         1.211 * (c.coulombExchange - r.coulombExchange) - particleBinding(z, a);
}

double kalbachSlope(const KalbachChannel& ch, double e, double eOut) {
  const int zc = ch.targetZ, ac = ch.targetA + 1;
  const double sa = separationEnergy(zc, ac, 0, 1);
  const double sb = separationEnergy(zc, ac, ch.ejectileZ, ch.ejectileA);
  const double residualAwr = ch.targetAwr + 1 - ch.ejectileAwr;
  const double ea = e * ch.targetAwr / (ch.targetAwr + 1) + sa;
  const double eb = eOut * (residualAwr + ch.ejectileAwr) / residualAwr + sb;
  const double r1 = std::min(ea, 130.0), r3 = std::min(ea, 41.0);
  const double x1 = r1 * eb / ea, x3 = r3 * eb / ea;
  // The projectile is a neutron (M = 1); m is 1/2 for an emitted neutron, 2 for an alpha,
  // 1 for the other light particles.
  const double m = ch.ejectileZ == 0 ? 0.5 : (ch.ejectileZ == 2 && ch.ejectileA == 4 ? 2.0 : 1.0);
  return 0.04 * x1 + 1.8e-6 * x1 * x1 * x1 + 6.7e-7 * m * x3 * x3 * x3 * x3;
}

double kalbachMeanCosine(double a, double r) {
  if (a < 1e-4) return r * a / 3;  // coth a - 1/a ~ a / 3
  return r * (1 / std::tanh(a) - 1 / a);
}

}  // namespace xslibgen::physics
