#pragma once
// Kalbach's systematics (Phys. Rev. C 37, 2350 (1988)) of the slope parameter a of the
// Kalbach-Mann angular distribution f(mu) = a / (2 sinh a) [cosh(a mu) + r sinh(a mu)], as the
// ENDF-6 formats give it for LAW 1, LANG 2 when a is not listed: from the entrance and exit
// channel energies with the separation energies of a liquid-drop mass formula.

namespace xslibgen::physics {

struct KalbachChannel {
  int targetZ, targetA;     // the target nucleus
  int ejectileZ, ejectileA; // the emitted particle (1, 0 for a neutron... given as Z, A)
  double targetAwr;         // of the target, to the neutron's mass
  double ejectileAwr;       // of the emitted particle
};

// The separation energy (MeV) of a particle (z, a) from the compound nucleus (zc, ac) leaving
// the nucleus (zc - z, ac - a), with the particle's own binding energy removed.
double separationEnergy(int zc, int ac, int z, int a);

// a at incident neutron energy e (laboratory, MeV) for an outgoing centre-of-mass energy eOut
// (MeV).
double kalbachSlope(const KalbachChannel& channel, double e, double eOut);

// The mean cosine of the Kalbach-Mann distribution: r (coth a - 1/a).
double kalbachMeanCosine(double a, double r);

}  // namespace xslibgen::physics
