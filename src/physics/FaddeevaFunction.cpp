#include "physics/FaddeevaFunction.hpp"

#include "physics/ComplexArithmetic.hpp"

#include <algorithm>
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

Complex weideman(Complex z) {
  const WeidemanSeries& s = series();
  const Complex iz(-z.imag(), z.real());
  const Complex lower = s.l - iz, big = divide(s.l + iz, lower);
  Complex p = s.a[0];
  for (int n = 1; n < kTerms; ++n) p = p * big + s.a[static_cast<std::size_t>(n)];
  return divide(2.0 * p, lower * lower) + divide(1 / std::sqrt(kPi), lower);
}

// w on the nodes (i h, j h) of the quarter plane x, y >= 0 out to |z| = 6 and a little
// beyond, from which w near a node is its Taylor series to the 7th power: the derivatives by
// w' = -2 z w + 2i / sqrt(pi), w^(n+1) = -2 z w^(n) - 2 n w^(n-1). With h = 0.1 the last
// term is below 1e-8 of |w|; five times faster than the series.
constexpr double kNodeStep = 0.1;
constexpr int kNodes = 63;  // 0 .. 6.2
struct NodeTable {
  std::array<Complex, kNodes * kNodes> w;
  NodeTable() {
    for (int i = 0; i < kNodes; ++i)
      for (int j = 0; j < kNodes; ++j)
        w[static_cast<std::size_t>(i * kNodes + j)] = weideman({i * kNodeStep, j * kNodeStep});
  }
};
const NodeTable& nodes() {
  static const NodeTable t;
  return t;
}

Complex nearOrigin(Complex z) {
  const bool mirrored = z.real() < 0;
  if (mirrored) z = {-z.real(), z.imag()};  // w(-x + iy) = conj(w(x + iy))
  const int i = std::min(kNodes - 1, static_cast<int>(z.real() / kNodeStep + 0.5));
  const int j = std::min(kNodes - 1, static_cast<int>(z.imag() / kNodeStep + 0.5));
  const Complex z0(i * kNodeStep, j * kNodeStep), d = z - z0;
  // a_n = w^(n)(z0) / n!: a_1 = -2 z0 a_0 + 2i / sqrt(pi), a_(n+1) = -2 (z0 a_n + a_(n-1)) / (n + 1);
  // in real arithmetic (the library's complex product guards against infinities, slowly).
  const Complex w0 = nodes().w[static_cast<std::size_t>(i * kNodes + j)];
  const double zr = z0.real(), zi = z0.imag(), dr = d.real(), di = d.imag();
  double pr = w0.real(), pi = w0.imag();
  double cr = -2 * (zr * pr - zi * pi), ci = -2 * (zr * pi + zi * pr) + 2 / std::sqrt(kPi);
  double sr = pr + cr * dr - ci * di, si = pi + cr * di + ci * dr;
  double qr = dr, qi = di;  // d^n
  static constexpr double kInverse[] = {0, 0, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 7};
  for (int n = 1; n < 7; ++n) {
    const double f = -2 * kInverse[n + 1];
    const double nr = f * (zr * cr - zi * ci + pr), ni = f * (zr * ci + zi * cr + pi);
    pr = cr;
    pi = ci;
    cr = nr;
    ci = ni;
    const double tr = qr * dr - qi * di;
    qi = qr * di + qi * dr;
    qr = tr;
    sr += cr * qr - ci * qi;
    si += cr * qi + ci * qr;
  }
  const Complex sum(sr, si);
  return mirrored ? std::conj(sum) : sum;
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
  return nearOrigin(z);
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
