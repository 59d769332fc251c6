#pragma once
// The quantile of a chi-square distribution of 1 to 4 degrees of freedom over its degrees
// (mean 1): the y with P(Y <= y) = p, 0 < p < 1. By Newton's steps in ln y on the closed
// forms of the distribution (erf and exponentials), to a relative 1e-12.

namespace xslibgen::physics {

double chiSquareQuantile(int degrees, double p);

}  // namespace xslibgen::physics
