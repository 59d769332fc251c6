#pragma once
// A distribution in the cosine given by its Legendre coefficients, as ENDF-6 gives them:
// f(mu) = sum over l of (2l + 1) / 2 a_l P_l(mu), a_0 = 1 (not listed), a_1 ... a_NL listed.

#include <vector>

namespace xslibgen::physics {

// f(mu) for the listed coefficients a_1 ... a_NL.
double legendreDistribution(const std::vector<double>& a, double mu);

}  // namespace xslibgen::physics
