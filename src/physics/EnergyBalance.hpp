#pragma once
// The energy a reaction leaves in the material where it happens (its KERMA per reaction), by
// energy balance: the incident energy and the Q value less what the emitted neutrons and photons
// carry away. Capture is the exception: its compound nucleus recoils against the incident
// neutron's momentum and the photons' momenta, so its recoil is computed by momentum
// conservation where the photons are known.

namespace xslibgen::physics {

// The neutron's rest energy (eV): a photon of energy E_g carries momentum E_g / c.
constexpr double kNeutronRestEnergy = 939.56542052e6;

// E + Q - (energy of the emitted neutrons) - (energy of the photons), all per reaction (eV).
inline double depositedEnergy(double e, double q, double neutronEnergy, double photonEnergy) {
  return e + q - neutronEnergy - photonEnergy;
}

// Fission's energy left in the material where the evaluation gives no energy release (MF 1
// MT 458): the Q value at E = 0 with the change of the prompt release with the incident energy
// that Sher and Beck's systematics give, 1.307 E - 8.07 MeV (nu(E) - nu(0)), less the energy
// of the nu(E) neutrons (each of mean energy neutronEnergy), as the field's heating module
// makes it.
double fissionDeposit(double e, double q, double nu, double nu0, double neutronEnergy);

// The elastic recoil energy: E - E'_lab = E 2 A (1 - mu_cm) / (A + 1)^2 for the mean
// centre-of-mass cosine muBar.
double elasticRecoil(double e, double awr, double muBar);

// The recoil of the compound nucleus of mass ratio A + 1 after capture: E / (A + 1) from the
// neutron's momentum, and from photons emitted in no preferred direction the sum of their
// E_g^2 / (2 (A + 1) m_n c^2) (the cross terms average to zero).
double captureRecoil(double e, double awr, double sumOfSquaredPhotonEnergies);

}  // namespace xslibgen::physics
