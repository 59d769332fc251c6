#pragma once
// The outgoing neutron's energy distribution of one reaction as the laws of an ACE table's DLW
// block: each law with the probability that it applies (as a function of the incident energy),
// the words of its data, and the mean outgoing energy in the laboratory frame that the heating
// numbers need. From MF 5 (tabulated LF 1 as law 4, Maxwellian LF 7 as law 7, evaporation LF 9
// as law 9, Watt LF 11 as law 11, Madland-Nix LF 12 tabulated as law 4), from MF 6's neutron
// (LAW 1 Kalbach-Mann as law 44, Legendre or tabulated angles as law 61, LAW 2 and 3 two-body
// by its kinematics as law 3 with the angles in AND, as the processing code writes them and its
// reader of tables knows them (not law 33), LAW 6 N-body phase space as law 66), and for a level
// (MT 51-90) that MF 4 alone describes, by its two-body kinematics (law 3). MF 6 LAW 7 (angle
// then energy, laboratory) becomes law 61 (energy then angle), as the processing code writes it.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ace/AngularBlocks.hpp"
#include "ace/AceMaterial.hpp"
#include "ace/DensityWords.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen::ace {

// A reaction by its MT and Q value (QI, eV).
struct ReactionId {
  int mt = 0;
  double q = 0;
};

struct EnergyOptions {
  double tolerance = 0.001;   // of spectra tabulated from formulae or other interpolation laws
  double highestEnergy = 2e7; // eV: where a law that applies throughout stops being tabulated
};

struct EnergyLaw {
  int law = 0;
  Tab1Record probability;  // of the law at each incident energy (eV); x in eV
  // Writes the law's data; `words` is the whole DLW block, so that the locators the data holds
  // are relative to its start.
  std::function<void(XssWords& words)> write;
  // The mean outgoing energy (eV, laboratory frame) at incident energy e (eV).
  std::function<double(double e)> meanEnergy;
  // The mean of its square (eV^2), where a heating number needs it (the photons' momenta);
  // empty: the square of the mean.
  std::function<double(double e)> meanSquaredEnergy;
};

struct ReactionEnergyLaws {
  std::vector<EnergyLaw> laws;
  bool centreOfMass = false;
  // An MF 6 neutron yield that varies with the incident energy (else empty: the multiplicity
  // of TYR).
  std::optional<Tab1Record> yield;
  // The neutron yield at incident energy e from MF 6 (1 where MF 6 gives none).
  double yieldAt(double e) const;
};

// The laws of reaction r; empty when no file gives the reaction's outgoing energy (DataUnsound
// where a file gives it in a form no law takes).
ReactionEnergyLaws reactionEnergyLaws(const AceMaterial& material, const ReactionId& r,
                                      const EnergyOptions& options,
                                      const AngularOptions& angular = {});

// The outgoing energies of an MF 6 LAW 1 product alone, angles set aside, as law 4 (its
// discrete lines first): for photons, whose angles the table does not carry with them.
struct ProductDistribution;
EnergyLaw outgoingEnergiesLaw(const ProductDistribution& product);

// The sum over laws of probability times mean outgoing energy at e (eV).
double meanOutgoingEnergy(const ReactionEnergyLaws& laws, double e);

}  // namespace xslibgen::ace
