#pragma once
// The exponential integral E1(x) = integral from x to infinity of e^-t / t dt, for x > 0, as the
// width fluctuations and the Madland-Nix spectrum need it.

namespace xslibgen::physics {

// e^x E1(x): the series below 1, the continued fraction above (no overflow for large x).
double scaledExponentialIntegral(double x);

}  // namespace xslibgen::physics
