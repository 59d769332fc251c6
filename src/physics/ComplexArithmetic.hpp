#pragma once
// Complex division, product and size as the resonance formulae need them, without the library's
// guards for infinities and NaN (GCC's complex division and std::abs call out to __divdc3 and
// hypot, a tenth of the time of a Reich-Moore reconstruction, and its product checks every
// result for NaN); every number here is finite.

#include <cmath>
#include <complex>

namespace xslibgen::physics {

// p / q by Smith's method: scaled so that nothing overflows or underflows on the way.
inline std::complex<double> divide(std::complex<double> p, std::complex<double> q) {
  if (std::fabs(q.real()) >= std::fabs(q.imag())) {
    const double ratio = q.imag() / q.real(), d = q.real() + q.imag() * ratio;
    return {(p.real() + p.imag() * ratio) / d, (p.imag() - p.real() * ratio) / d};
  }
  const double ratio = q.real() / q.imag(), d = q.real() * ratio + q.imag();
  return {(p.real() * ratio + p.imag()) / d, (p.imag() * ratio - p.real()) / d};
}

// p q, without the library's recovery of infinities from NaN (a test and a branch each).
inline std::complex<double> multiply(std::complex<double> p, std::complex<double> q) {
  return {p.real() * q.real() - p.imag() * q.imag(), p.real() * q.imag() + p.imag() * q.real()};
}

// 1 / q as conj(q) / |q|^2, one division: for numbers whose squares neither overflow nor
// underflow (sizes from 1e-150 to 1e150), as the entries of a spin group's matrices are.
inline std::complex<double> reciprocal(std::complex<double> q) {
  const double scale = 1 / (q.real() * q.real() + q.imag() * q.imag());
  return {q.real() * scale, -q.imag() * scale};
}

// |re| + |im|: a size for pivoting and for convergence tests, within a factor sqrt 2 of the
// modulus.
inline double roughSize(std::complex<double> z) { return std::fabs(z.real()) + std::fabs(z.imag()); }

}  // namespace xslibgen::physics
