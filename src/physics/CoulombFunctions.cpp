#include "physics/CoulombFunctions.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "physics/ChannelFunctions.hpp"
#include "physics/ComplexArithmetic.hpp"

namespace xslibgen::physics {
namespace {

using Complex = std::complex<double>;

constexpr double kFineStructure = 1.0 / 137.035999084;
constexpr double kNeutronMassEv = 939.56542052e6;

// O'/O of the outgoing wave O = G + iF at rho, by Steed's continued fraction (CF2, Barnett):
// O'/O = i (1 - eta / rho) + (i / rho) a_1 / (b_1 + a_2 / (b_2 + ...)) with
// a_n = (n + l + i eta)(n - 1 - l + i eta) and b_n = 2 (rho - eta + n i). The denominator
// b_1 + a_2 / (b_2 + ...) is evaluated by Lentz's method from b_1 (never 0), so that no
// step divides a_n, some eta^2, by a tiny start. It converges in some tens of terms from the
// classical turning point out.
Complex outgoingLogDerivative(int l, double eta, double rho) {
  constexpr double tiny = 1e-300;
  const Complex a(1.0 + l, eta), c(-static_cast<double>(l), eta);
  const auto an = [&](int n) { return (a + static_cast<double>(n - 1)) * (c + static_cast<double>(n - 1)); };
  const auto bn = [&](int n) { return Complex(2 * (rho - eta), 2.0 * n); };
  Complex g = bn(1), numerators = g, denominators = 0;
  for (int n = 2; n < 100000; ++n) {
    const Complex alpha = an(n), beta = bn(n);
    denominators = beta + alpha * denominators;
    if (denominators == 0.0) denominators = tiny;
    denominators = divide(1.0, denominators);
    numerators = beta + divide(alpha, numerators);
    if (numerators == 0.0) numerators = tiny;
    const Complex delta = numerators * denominators;
    g *= delta;
    if (roughSize(delta - 1.0) < 1e-15) break;
  }
  return Complex(0.0, 1 - eta / rho) + Complex(0.0, 1 / rho) * divide(an(1), g);
}

// One step of the radial equation, r^2 u'' = (l (l + 1) + 2 eta r - r^2) u, from r0 to r0 + x
// by its Taylor series about r0, in t = x / r0 so that near r = 0 nothing under- or
// overflows: u = sum d_m t^m with d_0 = u, d_1 = r0 u' and, with A = l (l + 1) + 2 eta r0 -
// r0^2 and B = (2 eta - 2 r0) r0,
// (m + 2)(m + 1) d_{m+2} = (A - m (m - 1)) d_m - 2 (m + 1) m d_{m+1} + B d_{m-1} - r0^2 d_{m-2}.
// The series converges for |t| < 1 (r = 0 is the equation's one singular point); it is
// summed until its terms are below the last digit.
void taylorStep(double ll, double eta, double r0, double x, Complex& u, Complex& du) {
  const double a = ll + 2 * eta * r0 - r0 * r0, b = (2 * eta - 2 * r0) * r0, r02 = r0 * r0;
  const double t = x / r0;
  Complex before2 = 0, before1 = 0, d0 = u, d1 = du * r0;  // d_{m-2}, d_{m-1}, d_m, d_{m+1}
  Complex sum = d0 + d1 * t, slope = d1;                   // slope: r0 u' = sum m d_m t^(m-1)
  double power = t;                                        // t^(m+1)
  int quiet = 0;
  for (int m = 0; m < 1000; ++m) {
    const double mm = m;
    const Complex d2 =
        ((a - mm * (mm - 1)) * d0 - 2 * (mm + 1) * mm * d1 + b * before1 - r02 * before2) /
        ((mm + 2) * (mm + 1));
    const Complex slopeTerm = (mm + 2) * d2 * power;
    power *= t;
    const Complex term = d2 * power;
    sum += term;
    slope += slopeTerm;
    if (roughSize(term) + roughSize(slopeTerm) < 1e-17 * (roughSize(sum) + roughSize(slope))) {
      if (++quiet == 2) break;  // two in a row: a term can vanish by itself
    } else {
      quiet = 0;
    }
    before2 = before1;
    before1 = d0;
    d0 = d1;
    d1 = d2;
  }
  u = sum;
  du = slope / r0;
}

// The barrier's integral Int sqrt(l (l + 1) / r^2 + 2 eta / r - 1) dr from rho to the
// turning point is at least that of its Coulomb part, 2 eta (pi / 2 - asin s - s sqrt(1 - s^2))
// with s = sqrt(rho / (2 eta)); P falls as exp(-2 Int). Beyond this the penetrability is
// below the smallest double.
constexpr double kDeepestBarrier = 375;
// Where 2 eta r is this large (and the barrier rises steeply), the first two WKB terms give
// the growing wave's log derivative to some 1e-6; from there it is carried in.
constexpr double kWkbReach = 1e6;

double coulombBarrierIntegral(double eta, double rho) {
  if (!(eta > 0) || rho >= 2 * eta) return 0;
  const double s = std::sqrt(rho / (2 * eta));
  return 2 * eta * (std::numbers::pi / 2 - std::asin(s) - s * std::sqrt(1 - s * s));
}

// The wave (u, u') at r carried in by the radial equation to rho < r: steps of at most half
// the distance to r = 0, and short enough against the rate of growth at their inner end (the
// barrier rises inward) that the series takes some tens of terms. Where the wave grows under
// a high barrier it is kept in range, its scale added to `logScale`. (The Wronskian cannot
// restore it: under the barrier the falling F is swamped by the growing G and their
// Wronskian cancels to nothing.)
void carryIn(double ll, double eta, double r, double rho, Complex& u, Complex& du, double& logScale) {
  const auto curvature = [&](double at) { return ll / (at * at) + 2 * eta / at - 1; };
  while (r > rho) {
    double h = std::min(r - rho, 0.5 * r);
    while (h * std::sqrt(std::fabs(curvature(r - h))) > 4) h *= 0.5;
    const bool last = h == r - rho;
    taylorStep(ll, eta, r, -h, u, du);
    r = last ? rho : r - h;
    if (roughSize(u) > 1e100) {
      const double size = std::abs(u);
      u /= size;
      du /= size;
      logScale += std::log(size);
    }
  }
}

// Under a barrier too high for any flux to pass, the wave at rho is the irregular G alone,
// growing inward: its log derivative from the WKB form kappa^(-1/4) exp(Int sqrt(kappa)),
// -sqrt(kappa) - kappa' / (4 kappa), where that is exact enough, else carried in from there.
double shiftUnderTheBarrier(int l, double eta, double rho) {
  const double ll = static_cast<double>(l) * (l + 1);
  const auto wkb = [&](double r) {
    const double kappa = ll / (r * r) + 2 * eta / r - 1;
    const double slope = -2 * ll / (r * r * r) - 2 * eta / (r * r);
    return -std::sqrt(kappa) - slope / (4 * kappa);
  };
  double r = std::max(rho, kWkbReach / (2 * eta));
  // Well inside the turning point: the WKB form needs kappa far above 1.
  r = std::min(r, std::max(rho, eta / 2));
  if (r == rho) return rho * wkb(rho);
  Complex u = 1.0, du = wkb(r);
  double logScale = 0;
  carryIn(ll, eta, r, rho, u, du, logScale);
  return rho * (du / u).real();
}

}  // namespace

double sommerfeldParameter(double za, double zb, double mu, double e) {
  if (!(e > 0) || !(mu > 0)) return 0.0;
  return za * zb * kFineStructure * std::sqrt(mu * kNeutronMassEv / (2 * e));
}

CoulombValues coulombChannel(int l, double eta, double rho, bool withShift) {
  if (eta == 0) {
    const ChannelValues neutral = channel(l, rho);
    return {neutral.penetrability, neutral.shift};
  }
  if (coulombBarrierIntegral(eta, rho) > kDeepestBarrier)
    return {0.0, withShift ? shiftUnderTheBarrier(l, eta, rho) : 0.0};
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
  double logScale = 0;
  carryIn(ll, eta, start, rho, u, du, logScale);
  const double norm = u.real() * u.real() + u.imag() * u.imag();  // |O|^2 q / scale^2
  const double shift = rho * (std::conj(u) * du).real() / norm;
  return {rho * startNorm * std::exp(-std::log(norm) - 2 * logScale), shift};
}

}  // namespace xslibgen::physics
