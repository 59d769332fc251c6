#pragma once
// The Faddeeva function w(z) = exp(-z^2) erfc(-i z) in the upper half plane, of which the
// Doppler-broadened line shapes are the real and imaginary parts: with x = 2 (E - E0) / Gamma
// and theta = Gamma / Delta (Delta the Doppler width),
//   psi(theta, x) = sqrt(pi) theta / 2 Re w((theta / 2)(x + i)),
//   chi(theta, x) = sqrt(pi) theta / 2 Im w((theta / 2)(x + i)),
// which tend to 1 / (1 + x^2) and x / (1 + x^2) as the temperature goes to zero.
// Near the origin (|z| <= 6) by the Taylor series about the nearest node of a table made
// with Weideman's rational series in (L + i z) / (L - i z) of 32 terms (within 1e-8 of
// |w|); far from it (|z| > 6) by the continued fraction's first terms
// i z / sqrt(pi) / (z^2 - 1/2 - ...), within 1e-8.

#include <complex>

namespace xslibgen::physics {

std::complex<double> faddeeva(std::complex<double> z);

struct LineShape {
  double psi, chi;
};
// theta <= 0 or infinite: the shape at 0 K.
LineShape dopplerLineShape(double theta, double x);

}  // namespace xslibgen::physics
