#pragma once
// The functions of a neutron channel of orbital angular momentum l at rho = k a: the
// penetrability P_l, the shift factor S_l and the hard-sphere phase shift phi_l, as ENDF-6
// gives them for the resonance formalisms; the neutron wave number and the channel radius.
// l = 0 to 4 by their closed forms, higher l by the recurrences of the Riccati-Bessel
// functions; the phase at small rho by the series of F_l, so that it keeps its digits where the
// closed form rho - atan(...) would cancel (phi_l ~ rho^(2l+1)).

namespace xslibgen::physics {

// The highest l the channel functions are evaluated for.
constexpr int kHighestL = 9;

struct ChannelValues {
  double penetrability, shift;
};

ChannelValues channel(int l, double rho);
double phaseShift(int l, double rho);
// sin and cos of the hard-sphere phase, F_l / sqrt(F_l^2 + G_l^2) and G_l / sqrt(...): what
// the cross sections take of the phase, without the phase's arc tangent and its sine and
// cosine taken again (the sign of both may be the other branch's, which none of sin^2,
// sin 2 phi and e^(-2 i phi) sees).
struct PhaseFactors {
  double sin, cos;
};
PhaseFactors phaseFactors(int l, double rho);
// The same with sin rho and cos rho given (phaseFactors(0, rho)), which every l at one rho shares.
PhaseFactors phaseFactors(int l, double rho, PhaseFactors ofRho);
// cos 2 phi_l and sin 2 phi_l (the phase factor of a collision matrix) for every l from 0 to
// highest (at most kHighestL) at one rho into out[0..highest]: one sine and cosine for them
// all, exp(2 i phi_l) = (G_l + i F_l)^2 / (F_l^2 + G_l^2).
struct DoublePhase {
  double cos2, sin2;
};
void doublePhases(int highest, double rho, DoublePhase* out);
// V_l = P_l / rho, the factor of the unresolved range's reduced widths.
double penetrationFactor(int l, double rho);

// k in 1/(10^-12 cm) of a neutron of energy e (eV, laboratory) on a target of mass awri
// (neutron masses).
double waveNumber(double awri, double e);
// k in 1/(10^-12 cm) of a pair of reduced mass mu (neutron masses) at centre-of-mass energy
// e (eV): sqrt(2 m_n mu e) / hbar.
double pairWaveNumber(double mu, double e);
// The channel radius of the formula, in 10^-12 cm: 0.123 A^(1/3) + 0.08 with A the mass in atomic
// mass units, AWRI times the neutron's 1.00866491595 (as the processing codes take it).
double channelRadius(double awri);

}  // namespace xslibgen::physics
