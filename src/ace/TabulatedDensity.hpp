#pragma once
// A probability density tabulated as ACE tables carry it: the points x, the density there and
// its cumulative distribution, with the interpolation between points (1 histogram, 2 lin-lin),
// normalised so that the cumulative distribution ends at 1. The cosine tables of AND and the
// outgoing-energy tables of the energy laws are such densities.

#include <functional>
#include <vector>

#include "endf/Tab1Record.hpp"

namespace xslibgen::ace {

struct TabulatedDensity {
  int interpolation = 2;
  std::vector<double> x, pdf, cdf;
};

// From points of a density with the interpolation law given (1 histogram, 2 lin-lin):
// the cumulative distribution integrated exactly for that law, then both normalised (a density
// of zero integral stays as it is, its CDF zero). Negative values are set to zero first.
TabulatedDensity normalisedDensity(std::vector<double> x, std::vector<double> pdf, int interpolation);

// A smooth density f on [low, high] tabulated lin-lin: intervals halved from `start` even
// steps until the midpoint of each is within `tolerance` (relative, with an absolute floor of
// `tolerance` times the largest value seen) of f, then normalised.
TabulatedDensity tabulateDensity(const std::function<double(double)>& f, double low, double high,
                                 double tolerance, int start = 8);

// A TAB1 density (as ENDF gives f(mu) or g(E')) in the ACE form: histogram and lin-lin ranges
// kept as they are where the record has one law; any other law tabulated lin-lin to the
// tolerance; x and the density scaled by xScale (x' = x xScale, pdf' = pdf / xScale).
TabulatedDensity densityFromTable(const Tab1Record& table, double tolerance, double xScale = 1);

// The mean of x, and of x^2, under the density.
double densityMean(const TabulatedDensity& density);
double densitySecondMoment(const TabulatedDensity& density);

// Lin-lin between points (x rising), the end values beyond them: the way a quantity given at
// incident energies (a mean energy, a mean cosine) is taken between them.
double linearBetween(const std::vector<double>& x, const std::vector<double>& y, double e);

// A TAB1 record's value at e, its end values beyond its ends (0 for a record of no points): a
// quantity the evaluation gives over a range of incident energies, taken as constant past it.
double valueWithin(const Tab1Record& table, double e);

// The isotropic cosine distribution: density 1/2 on [-1, 1].
TabulatedDensity isotropicCosines();

// A cosine density as given, or isotropic where it has fewer than two points or no weight (a
// table a transport code could not sample).
TabulatedDensity cosinesOrIsotropic(TabulatedDensity density);

}  // namespace xslibgen::ace

namespace xslibgen::ace {

// The bounds of `bins` equally probable bins of the density (bins + 1 values, from its first x
// to its last): ACE's photon angles are such bins (32 of them).
std::vector<double> equiprobableBounds(const TabulatedDensity& density, int bins);

}  // namespace xslibgen::ace
