#include "physics/ChiSquareQuantile.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace xslibgen::physics {
namespace {

// For x = degrees y / 2: the distribution P(x) (as 1 - Q where Q is small, to keep digits in
// the upper tail) and the density in ln x, x p(x).
struct Cdf {
  double lower, upper, densityLn;
};
Cdf cdf(int degrees, double x) {
  const double e = std::exp(-x), root = std::sqrt(x);
  const double sqrtPi = std::sqrt(std::numbers::pi);
  switch (degrees) {
    case 1: return {std::erf(root), std::erfc(root), root * e / sqrtPi};
    case 2: return {-std::expm1(-x), e, x * e};
    case 3: {
      const double term = 2 * root / sqrtPi * e;
      return {std::erf(root) - term, std::erfc(root) + term, 2 * x * root * e / sqrtPi};
    }
    default: return {-std::expm1(-x) - x * e, e * (1 + x), x * x * e};
  }
}

}  // namespace

double chiSquareQuantile(int degrees, double p) {
  degrees = std::clamp(degrees, 1, 4);
  p = std::clamp(p, 1e-300, 1 - 1e-16);
  const double half = degrees / 2.0;
  // A start from the lower tail P ~ x^h / Gamma(h + 1) or the mean.
  double lnx = p < 0.3 ? (std::log(p) + std::lgamma(half + 1)) / half : std::log(half);
  const bool upper = p > 0.5;
  for (int iteration = 0; iteration < 100; ++iteration) {
    const double x = std::exp(lnx);
    const Cdf c = cdf(degrees, x);
    const double density = c.densityLn;
    if (!(density > 0)) break;
    const double miss = upper ? (1 - p) - c.upper : c.lower - p;
    double step = miss / density;
    step = std::clamp(step, -2.0, 2.0);
    lnx -= step;
    if (std::fabs(step) < 1e-13) break;
  }
  return std::exp(lnx) / half;
}

}  // namespace xslibgen::physics
