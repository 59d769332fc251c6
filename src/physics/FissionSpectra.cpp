#include "physics/FissionSpectra.hpp"

#include <cmath>

#include "physics/ExponentialIntegral.hpp"

namespace xslibgen::physics {

double maxwellianShape(double eOut, double theta) { return std::sqrt(eOut) * std::exp(-eOut / theta); }

double evaporationShape(double eOut, double theta) { return eOut * std::exp(-eOut / theta); }

double wattShape(double eOut, double a, double b) { return std::exp(-eOut / a) * std::sinh(std::sqrt(b * eOut)); }

namespace {

// The lower incomplete gamma function of order 3/2.
double gamma32(double x) {
  return 0.5 * std::sqrt(M_PI) * std::erf(std::sqrt(x)) - std::sqrt(x) * std::exp(-x);
}

// u^(3/2) E1(u), tending to 0 at u = 0.
double u32E1(double u) { return u > 0 ? std::pow(u, 1.5) * std::exp(-u) * scaledExponentialIntegral(u) : 0.0; }

// One fragment's term: [u2^(3/2) E1(u2) - u1^(3/2) E1(u1) + gamma(3/2, u2) - gamma(3/2, u1)]
// / (3 sqrt(EF TM)).
double fragment(double eOut, double ef, double tm) {
  const double s = std::sqrt(eOut), f = std::sqrt(ef);
  const double u1 = (s - f) * (s - f) / tm, u2 = (s + f) * (s + f) / tm;
  return (u32E1(u2) - u32E1(u1) + gamma32(u2) - gamma32(u1)) / (3 * std::sqrt(ef * tm));
}

}  // namespace

double restrictedMaxwellianMean(double theta, double upper) {
  if (!(upper > 0) || !(theta > 0)) return 0;
  const double y = upper / theta;
  const double g32 = gamma32(y);
  const double g52 = 1.5 * g32 - std::pow(y, 1.5) * std::exp(-y);
  return g32 > 0 ? theta * g52 / g32 : 0.0;
}

double restrictedEvaporationMean(double theta, double upper) {
  if (!(upper > 0) || !(theta > 0)) return 0;
  const double y = upper / theta, ey = std::exp(-y);
  // For small y the differences lose digits: the series y^2/2 - y^3/3 ... and 2y^3/6 ... .
  const double g2 = y < 1e-3 ? y * y * (0.5 - y / 3) : 1 - (1 + y) * ey;
  const double g3 = y < 1e-3 ? y * y * y * (1.0 / 3 - y / 4) : 2 - (y * y + 2 * y + 2) * ey;
  return g2 > 0 ? theta * g3 / g2 : 0.0;
}

double madlandNix(double eOut, double efl, double efh, double tm) {
  return 0.5 * (fragment(eOut, efl, tm) + fragment(eOut, efh, tm));
}

}  // namespace xslibgen::physics
