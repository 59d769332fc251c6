/*
 * Keeps the factor e^x in the result, so large x does not underflow; x must be above zero for the
 * logarithm.
 */
#include "physics/ExponentialIntegral.hpp"

#include <cmath>

namespace xslibgen::physics {
namespace {

constexpr double kEuler = 0.57721566490153286061;

}  // namespace

double scaledExponentialIntegral(double x) {
  if (x <= 1) {
    double sum = 0, term = 1;
    for (int k = 1; k < 60; ++k) {
      // term is (-x)^k / k!; at x = 1 the sum runs -1 + 1/4 - 1/18.
      term *= -x / k;
      sum += term / k;
      if (std::fabs(term) < 1e-18) break;
    }
    return std::exp(x) * (-kEuler - std::log(x) - sum);
  }
  // 1 / (x + 1 - 1 / (x + 3 - 4 / (x + 5 - ...))), by the modified Lentz method.
  const double tiny = 1e-300;
  // c starts at 1e300, so a / c vanishes in the first step.
  double b = x + 1, c = 1 / tiny, d = 1 / b, h = d;
  for (int k = 1; k < 500; ++k) {
    const double a = -static_cast<double>(k) * k;
    b += 2;
    d = 1 / (a * d + b);
    c = b + a / c;
    const double delta = c * d;
    h *= delta;
    if (std::fabs(delta - 1) < 1e-16) break;
  }
  return h;
}

}  // namespace xslibgen::physics
