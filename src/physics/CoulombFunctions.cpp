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

// G + iF and its derivative at rho from the asymptotic series, up to the common phase
// exp(i theta) (P and S do not depend on it): G + iF = (f + i g) e^(i theta) with
// f = sum f_k, g = sum g_k and the derivative (f* + i g*) e^(i theta).
// False where the series does not converge at rho.
bool asymptotic(int l, double eta, double rho, Complex& wave, Complex& slope) {
  double fk = 1, gk = 0, fs = 0, gs = 1 - eta / rho;
  double f = fk, g = gk, fStar = fs, gStar = gs;
  const double ll = static_cast<double>(l) * (l + 1);
  double lastSize = 1e300;
  for (int k = 0; k < 400; ++k) {
    const double ak = (2 * k + 1) * eta / ((2 * k + 2) * rho);
    const double bk = (ll - k * (k + 1) + eta * eta) / ((2 * k + 2) * rho);
    const double fNext = ak * fk - bk * gk, gNext = ak * gk + bk * fk;
    const double fsNext = ak * fs - bk * gs - fNext / rho, gsNext = ak * gs + bk * fs - gNext / rho;
    fk = fNext;
    gk = gNext;
    fs = fsNext;
    gs = gsNext;
    f += fk;
    g += gk;
    fStar += fs;
    gStar += gs;
    const double size = std::fabs(fk) + std::fabs(gk) + std::fabs(fs) + std::fabs(gs);
    const double whole = std::fabs(f) + std::fabs(g) + std::fabs(fStar) + std::fabs(gStar);
    if (size < 1e-15 * whole) break;
    // An asymptotic series: its terms fall, then rise. Where they turn it is cut at its
    // smallest term, if that is small enough; else rho is too near for it.
    if (size > lastSize) return lastSize < 1e-13 * whole;
    lastSize = size;
  }
  // F = g cos + f sin, G = f cos - g sin: G + iF = (f + i g)(cos + i sin).
  wave = Complex(f, g);
  slope = Complex(fStar, gStar);
  return true;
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
  // Far enough out that the series converges, then in to rho.
  double start = std::max(rho, 2 * std::fabs(eta) + l + 30.0);
  Complex u, du;
  while (!asymptotic(l, eta, start, u, du)) start *= 1.25;
  // The series' phase exp(i theta) at the start is left out of both u and u': a constant
  // factor of the solution, which changes neither P nor S.
  const double ll = static_cast<double>(l) * (l + 1);
  const auto curvature = [&](double r) { return ll / (r * r) + 2 * eta / r - 1; };
  double r = start;
  double logScale = 0;
  while (r - rho > 1e-12 * rho) {
    const double growth = std::sqrt(std::fabs(curvature(r))) + 1e-3;
    double h = std::min(0.05, 0.05 / growth);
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
  const double norm = u.real() * u.real() + u.imag() * u.imag();  // |O|^2 / scale^2
  const double shift = rho * (std::conj(u) * du).real() / norm;
  return {rho * std::exp(-std::log(norm) - 2 * logScale), shift};
}

}  // namespace xslibgen::physics
