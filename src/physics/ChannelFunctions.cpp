#include "physics/ChannelFunctions.hpp"

#include <cmath>

namespace xslibgen::physics {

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
    default: {
      const double d = 11025 + 1575 * r2 + 135 * r4 + 10 * r6 + r8;
      return {r8 * rho / d, -(44100 + 4725 * r2 + 270 * r4 + 10 * r6) / d};
    }
  }
}

double phaseShift(int l, double rho) {
  const double r2 = rho * rho;
  switch (l) {
    case 0: return rho;
    case 1: return rho - std::atan2(rho, 1.0);
    case 2: return rho - std::atan2(3 * rho, 3 - r2);
    case 3: return rho - std::atan2(rho * (15 - r2), 15 - 6 * r2);
    default: return rho - std::atan2(rho * (105 - 10 * r2), 105 - 45 * r2 + r2 * r2);
  }
}

double penetrationFactor(int l, double rho) {
  if (rho <= 0) return l == 0 ? 1.0 : 0.0;
  return channel(l, rho).penetrability / rho;
}

double waveNumber(double awri, double e) {
  // sqrt(2 m_n eV) / hbar in 1/(10^-12 cm), from the CODATA 2018 constants.
  constexpr double kNeutronMass = 1.00866491595 * 1.66053906660e-24;  // g
  constexpr double kElectronVolt = 1.602176634e-12;                   // erg
  constexpr double kHbar = 1.054571817e-27;                           // erg s
  static const double kWave = std::sqrt(2 * kNeutronMass * kElectronVolt) / kHbar * 1e-12;
  return kWave * awri / (awri + 1) * std::sqrt(std::fabs(e));
}

double channelRadius(double awri) { return 0.123 * std::cbrt(awri) + 0.08; }

}  // namespace xslibgen::physics
