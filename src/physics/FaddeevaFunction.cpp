#include "physics/FaddeevaFunction.hpp"

#include "physics/ComplexArithmetic.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace xslibgen::physics {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr int kTerms = 32;

// Weideman (1994): w(z) = 2 p(Z) / (L - i z)^2 + 1 / (sqrt(pi) (L - i z)), Z = (L + i z) /
// (L - i z), p the polynomial whose coefficients are the Fourier coefficients of
// exp(-t^2)(L^2 + t^2) on t = L tan(theta / 2), L = sqrt(N / sqrt(2)).
struct WeidemanSeries {
  double l;
  std::array<double, kTerms> a{};  // a[0] multiplies Z^(N-1), a[N-1] Z^0
  WeidemanSeries() : l(std::sqrt(kTerms / std::numbers::sqrt2)) {
    constexpr int m = 2 * kTerms;
    // f(k), k = -M + 1 .. M - 1, and f(-M) = 0; the discrete Fourier transform of the sequence
    // rotated so that k = 0 comes first, real part, divided by 2M: coefficient n = 1 .. N.
    std::array<double, 2 * m> f{};
    for (int k = -m + 1; k < m; ++k) {
      const double t = l * std::tan(k * kPi / (2.0 * m));
      f[static_cast<std::size_t>((k + 2 * m) % (2 * m))] = std::exp(-t * t) * (l * l + t * t);
    }
    for (int n = 1; n <= kTerms; ++n) {
      double sum = 0;
      for (int j = 0; j < 2 * m; ++j) sum += f[static_cast<std::size_t>(j)] * std::cos(kPi * n * j / m);
      a[static_cast<std::size_t>(kTerms - n)] = sum / (2 * m);
    }
  }
};

const WeidemanSeries& series() {
  static const WeidemanSeries s;
  return s;
}

}  // namespace

Complex faddeeva(Complex z) {
  const double x = z.real(), y = z.imag();
  if (x * x + y * y > 36) {
    // i z / sqrt(pi) / (z^2 - 1/2 - (1/2) / (z^2 - 5/2 - 3 / (z^2 - 9/2))): the Laplace
    // continued fraction, contracted, to its third level (1e-8 at |z| = 6).
    const Complex z2 = z * z;
    const Complex inner = z2 - 4.5;
    const Complex mid = z2 - 2.5 - divide(3.0, inner);
    const Complex outer = z2 - 0.5 - divide(0.5, mid);
    return divide(Complex(0, 1 / std::sqrt(kPi)) * z, outer);
  }
  const WeidemanSeries& s = series();
  const Complex iz(-y, x);
  const Complex lower = s.l - iz, big = divide(s.l + iz, lower);
  Complex p = s.a[0];
  for (int n = 1; n < kTerms; ++n) p = p * big + s.a[static_cast<std::size_t>(n)];
  return divide(2.0 * p, lower * lower) + divide(1 / std::sqrt(kPi), lower);
}

LineShape dopplerLineShape(double theta, double x) {
  if (!(theta > 0) || std::isinf(theta)) {
    const double psi = 1 / (1 + x * x);
    return {psi, x * psi};
  }
  const Complex w = faddeeva(Complex(theta * x / 2, theta / 2));
  const double scale = std::sqrt(kPi) * theta / 2;
  return {scale * w.real(), scale * w.imag()};
}

}  // namespace xslibgen::physics
