#include "physics/CoulombFunctions.hpp"

#include <algorithm>
#include <cmath>
#include <complex>

#include "physics/ChannelFunctions.hpp"

namespace xslibgen::physics {
namespace {

using Complex = std::complex<double>;

constexpr double kFineStructure = 1.0 / 137.035999084;
constexpr double kNeutronMassEv = 939.56542052e6;

// O'/O of the outgoing wave O = G + iF at rho, by Steed's continued fraction (CF2, Barnett):
// O'/O = i (1 - eta / rho) + (i / rho) a_1 / (b_1 + a_2 / (b_2 + ...)) with
// a_n = (n + l + i eta)(n - 1 - l + i eta) and b_n = 2 (rho - eta + n i), evaluated by
// Lentz's method. It converges in some tens of terms from the classical turning point out.
Complex outgoingLogDerivative(int l, double eta, double rho) {
  constexpr double tiny = 1e-300;
  const Complex a(1.0 + l, eta), c(-static_cast<double>(l), eta);
  Complex f = tiny, numerators = f, denominators = 0;
  for (int n = 1; n < 100000; ++n) {
    const Complex an = (a + static_cast<double>(n - 1)) * (c + static_cast<double>(n - 1));
    const Complex bn(2 * (rho - eta), 2.0 * n);
    denominators = bn + an * denominators;
    if (denominators == 0.0) denominators = tiny;
    denominators = 1.0 / denominators;
    numerators = bn + an / numerators;
    if (numerators == 0.0) numerators = tiny;
    const Complex delta = numerators * denominators;
    f *= delta;
    if (std::abs(delta - 1.0) < 1e-15) break;
  }
  return Complex(0.0, 1 - eta / rho) + Complex(0.0, 1 / rho) * f;
}

}  // namespace

double sommerfeldParameter(double za, double zb, double mu, double e) {
  if (!(e > 0) || !(mu > 0)) return 0.0;
  return za * zb * kFineStructure * std::sqrt(mu * kNeutronMassEv / (2 * e));
}

CoulombValues coulombChannel(int l, double eta, double rho) {
  if (eta == 0) {
    const ChannelValues neutral = channel(l, rho);
    return {neutral.penetrability, neutral.shift};
  }
  // From the classical turning point out (and at rho 2 at least, where the fraction is
  // short) O'/O is the continued fraction's; inside it the wave is carried in by the radial
  // equation from there. With O'/O = p + iq at the start the Wronskian F'G - FG' = 1 gives
  // |O|^2 = 1 / q: u = 1, u' = p + iq is O / |O| there.
  const double ll = static_cast<double>(l) * (l + 1);
  const double start = std::max({rho, std::fabs(eta) + std::sqrt(eta * eta + ll), 2.0});
  const Complex logDerivative = outgoingLogDerivative(l, eta, start);
  if (start == rho) return {rho * logDerivative.imag(), rho * logDerivative.real()};
  Complex u = 1.0, du = logDerivative;
  const double startNorm = logDerivative.imag();  // 1 / |O|^2 at the start
  const auto curvature = [&](double r) { return ll / (r * r) + 2 * eta / r - 1; };
  double r = start;
  double logScale = 0;
  while (r - rho > 1e-12 * rho) {
    const double growth = std::sqrt(std::fabs(curvature(r))) + 1e-3;
    double h = std::min({0.025, 0.025 / growth, 0.05 * r});
    if (r - h < rho) h = r - rho;  // the last step ends at rho itself
    // Runge-Kutta, fourth order, for (u, u') from r to r - h.
    const auto accel = [&](double x, Complex y) { return curvature(x) * y; };
    const Complex k1u = du, k1v = accel(r, u);
    const Complex k2u = du - 0.5 * h * k1v, k2v = accel(r - 0.5 * h, u - 0.5 * h * k1u);
    const Complex k3u = du - 0.5 * h * k2v, k3v = accel(r - 0.5 * h, u - 0.5 * h * k2u);
    const Complex k4u = du - h * k3v, k4v = accel(r - h, u - h * k3u);
    u -= h / 6 * (k1u + 2.0 * k2u + 2.0 * k3u + k4u);
    du -= h / 6 * (k1v + 2.0 * k2v + 2.0 * k3v + k4v);
    r = h == r - rho ? rho : r - h;
    // Keep the numbers in range where the wave grows under a high barrier; the scale is
    // kept apart. (The Wronskian cannot restore it: under the barrier the falling F is
    // swamped by the growing G and their Wronskian cancels to nothing.)
    if (std::fabs(u.real()) + std::fabs(u.imag()) > 1e100) {
      const double size = std::abs(u);
      u /= size;
      du /= size;
      logScale += std::log(size);
    }
  }
  const double norm = u.real() * u.real() + u.imag() * u.imag();  // |O|^2 q / scale^2
  const double shift = rho * (std::conj(u) * du).real() / norm;
  return {rho * startNorm * std::exp(-std::log(norm) - 2 * logScale), shift};
}

}  // namespace xslibgen::physics
