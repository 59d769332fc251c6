#pragma once
// The analytic spectra of ENDF-6 MF 5 as functions of the outgoing energy E' (all energies in
// one unit): the Maxwellian sqrt(E') exp(-E'/theta), the evaporation spectrum E' exp(-E'/theta),
// the Watt spectrum exp(-E'/a) sinh(sqrt(b E')), unnormalised, and the Madland-Nix spectrum,
// normalised, for fragments of kinetic energies per nucleon EFL and EFH and the largest
// temperature TM of their triangular temperature distribution.

namespace xslibgen::physics {

double maxwellianShape(double eOut, double theta);
double evaporationShape(double eOut, double theta);
double wattShape(double eOut, double a, double b);
double madlandNix(double eOut, double efl, double efh, double tm);

// The mean outgoing energies of the Maxwellian and the evaporation spectrum restricted to
// 0 <= E' <= upper: theta gamma(5/2, y) / gamma(3/2, y) and theta gamma(3, y) / gamma(2, y),
// y = upper / theta, by the closed forms of the incomplete gamma functions.
double restrictedMaxwellianMean(double theta, double upper);
double restrictedEvaporationMean(double theta, double upper);

// Mean outgoing energies of the unrestricted spectra: 3/2 theta, 2 theta, 3a/2 + a^2 b/4.
inline double maxwellianMean(double theta) { return 1.5 * theta; }
inline double evaporationMean(double theta) { return 2 * theta; }
inline double wattMean(double a, double b) { return 1.5 * a + 0.25 * a * a * b; }

}  // namespace xslibgen::physics
