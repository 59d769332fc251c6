#pragma once
// The heating numbers of a neutron table by energy balance, as the field's heating module makes
// them: for each reaction its KERMA (eV b) = sigma (E + Q - the energy of the emitted neutrons
// - the energy of its photons), with the ground-state Q, where the photons' energy is what
// MF 6, 12, 13 and 15 give (all of it deposited where no photon file speaks of the reaction);
// capture's by the recoil that momentum conservation gives where its photons are known;
// fission's the fragments' and prompt photons' energy of MF 1 MT 458 (less the photons the
// files give), or without it the Q value with the prompt release's rise in E. The total heating
// number on the grid (MeV per collision, ESZ's fifth array) is the sum of the KERMAs over the
// total cross section. And the gas production cross sections (MT 203-207: p, d, t, He-3,
// alpha) of the reactions that emit those particles.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ace/AngularBlocks.hpp"
#include "ace/EnergyLaws.hpp"
#include "ace/PhotonEmissions.hpp"
#include "ace/AceMaterial.hpp"

namespace xslibgen::ace {

// A reaction of the material (none of them a sum of others) and its cross section on the grid.
// The ground-state Q of reaction mt from its MF 3 QM: 0 for inelastic scattering (MT 4, 51-91).
double groundStateQ(int mt, double qm);

struct ReactionOnGrid {
  std::int32_t mt = 0;
  double q = 0;       // eV: the ground-state Q of the balance (0 for inelastic scattering, where
                      // the level's photons stay in the material with the rest)
  double qLevel = 0;  // eV: QI, the level's Q for the outgoing neutron's kinematics
  const std::vector<double>* sigma = nullptr; // b, on the grid
};

struct HeatingOptions {
  AngularOptions angular;
  EnergyOptions energy;
};

struct GasProduction {
  std::int32_t mt = 0;  // 203 ... 207
  std::vector<double> sigma;
};

struct Heating {
  std::vector<double> numbers;               // MeV per collision
  std::vector<double> totalKerma;            // eV b
  std::vector<std::vector<double>> kerma;    // of each reaction given, eV b
  std::vector<GasProduction> gas;            // those the reactions produce
};

// What one reaction leaves in the material a reaction (eV), at any incident energy: the
// energy balance of the reaction, from the material's distributions and photon files read
// once.
class ReactionDeposits {
 public:
  explicit ReactionDeposits(const AceMaterial& material, const HeatingOptions& options = {});
  // Of reaction mt of ground-state Q q and level Q qLevel (eV) at e (eV), where its cross
  // section is sigma (b; for photon production cross sections, MF 13).
  double perReaction(int mt, double q, double qLevel, double e, double sigma) const;
  const std::vector<PhotonEmission>& photons() const { return photons_; }

 private:
  struct Reaction {
    int multiplicity = 0;
    bool inFile6 = false;
    std::optional<ReactionEnergyLaws> laws;
    std::vector<const PhotonEmission*> photons;
  };
  const Reaction& reaction(int mt, double qLevel) const;
  double photonEnergy(const Reaction& r, double e, double sigma, double* squares) const;

  const AceMaterial& material_;
  HeatingOptions options_;
  std::vector<PhotonEmission> photons_;
  std::function<double(double)> nu_;
  double nu0_;
  std::function<double(double)> fissionRelease_;  // EFR + EGP of MF 1 MT 458, if given
  std::function<double(double)> elasticMu_;
  mutable std::map<int, Reaction> reactions_;
};

// `gridEv` the energies (eV); `total` the total cross section on it (b), or null for the sum of
// the reactions given.
Heating computeHeating(const AceMaterial& material, const std::vector<double>& gridEv,
                       const std::vector<ReactionOnGrid>& reactions, const std::vector<double>* total,
                       const HeatingOptions& options = {});

// nu-bar (total, MF 1 MT 452) at e (eV): polynomial (LNU 1) or tabulated (LNU 2); 0 without it.
double totalNuBar(const AceMaterial& material, double e);

}  // namespace xslibgen::ace
