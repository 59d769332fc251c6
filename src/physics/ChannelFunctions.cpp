#include "physics/ChannelFunctions.hpp"

#include <algorithm>
#include <cmath>

namespace xslibgen::physics {
namespace {

// rho^l F_l(rho) by its power series, rho^(2l+1) / (2l+1)!! sum_k (-rho^2/2)^k /
// (k! (2l+3)(2l+5)...(2l+2k+1)): no cancellation at small rho.
double scaledRegularSeries(int l, double rho) {
  double doubleFactorial = 1;
  for (int n = 3; n <= 2 * l + 1; n += 2) doubleFactorial *= n;
  const double half = -rho * rho / 2;
  double term = 1, sum = 1;
  for (int k = 1; k < 60; ++k) {
    term *= half / (k * (2 * l + 2 * k + 1));
    sum += term;
    if (std::fabs(term) < 1e-17 * std::fabs(sum)) break;
  }
  double power = rho;
  for (int n = 0; n < l; ++n) power *= rho * rho;
  return power / doubleFactorial * sum;
}

// rho^l F_l and rho^l G_l by the closed forms' recurrence
// u_(l+1) = (2l+1) u_l - rho^2 u_(l-1), from u_0 = sin, cos and u_1 = sin - rho cos,
// cos + rho sin. Upward recurrence is stable for G at every rho and for F where rho >= l.
struct Scaled {
  double f, g;
};
Scaled scaledRiccati(int l, double rho, double s, double c) {
  const double r2 = rho * rho;
  double f0 = s, g0 = c, f1 = s - rho * c, g1 = c + rho * s;
  if (l == 0) return {f0, g0};
  for (int n = 1; n < l; ++n) {
    const double f2 = (2 * n + 1) * f1 - r2 * f0, g2 = (2 * n + 1) * g1 - r2 * g0;
    f0 = f1;
    g0 = g1;
    f1 = f2;
    g1 = g2;
  }
  return {f1, g1};
}
Scaled scaledRiccati(int l, double rho) { return scaledRiccati(l, rho, std::sin(rho), std::cos(rho)); }

}  // namespace

ChannelValues channel(int l, double rho) {
  const double r2 = rho * rho, r4 = r2 * r2, r6 = r4 * r2, r8 = r4 * r4;
  switch (l) {
    case 0: return {rho, 0.0};
    case 1: {
      const double d = 1 + r2;
      return {r2 * rho / d, -1 / d};
    }
    case 2: {
      const double d = 9 + 3 * r2 + r4;
      return {r4 * rho / d, -(18 + 3 * r2) / d};
    }
    case 3: {
      const double d = 225 + 45 * r2 + 6 * r4 + r6;
      return {r6 * rho / d, -(675 + 90 * r2 + 6 * r4) / d};
    }
    case 4: {
      const double d = 11025 + 1575 * r2 + 135 * r4 + 10 * r6 + r8;
      return {r8 * rho / d, -(44100 + 4725 * r2 + 270 * r4 + 10 * r6) / d};
    }
    default: {
      // P_l = rho^2 P_(l-1) / ((l - S_(l-1))^2 + P_(l-1)^2),
      // S_l = rho^2 (l - S_(l-1)) / ((l - S_(l-1))^2 + P_(l-1)^2) - l.
      ChannelValues v = channel(4, rho);
      for (int n = 5; n <= l; ++n) {
        const double a = n - v.shift, d = a * a + v.penetrability * v.penetrability;
        v = {r2 * v.penetrability / d, r2 * a / d - n};
      }
      return v;
    }
  }
}

double phaseShift(int l, double rho) {
  if (l == 0) return rho;
  // phi_l = atan(F_l / G_l); F_l from its series where the recurrence would cancel.
  const Scaled u = scaledRiccati(l, rho);
  const double f = rho < std::max(1.5, 0.5 * l) ? scaledRegularSeries(l, rho) : u.f;
  const double r2 = rho * rho;
  switch (l) {
    case 1: return rho > 1.5 ? rho - std::atan2(rho, 1.0) : std::atan2(f, u.g);
    case 2: return rho > 1.5 ? rho - std::atan2(3 * rho, 3 - r2) : std::atan2(f, u.g);
    case 3:
      return rho > 1.5 ? rho - std::atan2(rho * (15 - r2), 15 - 6 * r2) : std::atan2(f, u.g);
    case 4:
      return rho > 2.0 ? rho - std::atan2(rho * (105 - 10 * r2), 105 - 45 * r2 + r2 * r2)
                       : std::atan2(f, u.g);
    default: return std::atan2(f, u.g);
  }
}

PhaseFactors phaseFactors(int l, double rho) {
  if (l == 0) return {std::sin(rho), std::cos(rho)};
  return phaseFactors(l, rho, phaseFactors(0, rho));
}

PhaseFactors phaseFactors(int l, double rho, PhaseFactors ofRho) {
  if (l == 0) return ofRho;
  const Scaled u = scaledRiccati(l, rho, ofRho.sin, ofRho.cos);
  // The same F_l and G_l as the phase's: F_l from its series where the recurrence would cancel.
  const double f = rho < std::max(1.5, 0.5 * l) ? scaledRegularSeries(l, rho) : u.f;
  const double inverse = 1 / std::sqrt(f * f + u.g * u.g);
  return {f * inverse, u.g * inverse};
}

void doublePhases(int highest, double rho, DoublePhase* out) {
  // The series' factors 1 / (k (2l + 2k + 1)) and 1 / (2l + 1), once.
  constexpr int kTerms = 60;
  struct Factors {
    double series[kHighestL + 1][kTerms];
    double odd[kHighestL + 2];
    Factors() {
      for (int l = 0; l <= kHighestL; ++l)
        for (int k = 1; k < kTerms; ++k) series[l][k] = 1.0 / (k * (2 * l + 2 * k + 1));
      for (int l = 0; l <= kHighestL + 1; ++l) odd[l] = 1.0 / (2 * l + 1);
    }
  };
  static const Factors factors;
  const double s = std::sin(rho), c = std::cos(rho), r2 = rho * rho, half = -r2 / 2;
  out[0] = {c * c - s * s, 2 * s * c};
  double f0 = s, g0 = c, f1 = s - rho * c, g1 = c + rho * s;
  double lead = rho;  // rho^(2l+1) / (2l+1)!!
  for (int l = 1; l <= highest; ++l) {
    if (l > 1) {
      const double f2 = (2 * l - 1) * f1 - r2 * f0, g2 = (2 * l - 1) * g1 - r2 * g0;
      f0 = f1;
      g0 = g1;
      f1 = f2;
      g1 = g2;
    }
    lead *= r2 * factors.odd[l];
    double f = f1;
    if (rho < std::max(1.5, static_cast<double>(l))) {
      double term = 1, sum = 1;
      for (int k = 1; k < kTerms; ++k) {
        term *= half * factors.series[l][k];
        sum += term;
        if (std::fabs(term) < 1e-17 * std::fabs(sum)) break;
      }
      f = lead * sum;
    }
    const double inverse = 1 / (f * f + g1 * g1);
    out[l] = {(g1 * g1 - f * f) * inverse, 2 * f * g1 * inverse};
  }
}

double penetrationFactor(int l, double rho) {
  if (rho <= 0) return l == 0 ? 1.0 : 0.0;
  return channel(l, rho).penetrability / rho;
}

// sqrt(2 m_n eV) / hbar in 1/(10^-12 cm), from the CODATA 2018 constants.
static double unitWaveNumber() {
  constexpr double kNeutronMass = 1.00866491595 * 1.66053906660e-24;  // g
  constexpr double kElectronVolt = 1.602176634e-12;                   // erg
  constexpr double kHbar = 1.054571817e-27;                           // erg s
  static const double kWave = std::sqrt(2 * kNeutronMass * kElectronVolt) / kHbar * 1e-12;
  return kWave;
}

double waveNumber(double awri, double e) {
  return unitWaveNumber() * awri / (awri + 1) * std::sqrt(std::fabs(e));
}

double pairWaveNumber(double mu, double e) { return unitWaveNumber() * std::sqrt(std::fabs(mu * e)); }

double channelRadius(double awri) { return 0.123 * std::cbrt(awri * 1.00866491595) + 0.08; }

}  // namespace xslibgen::physics
