#pragma once
// The UNR block of a table: the unresolved range's probability tables at the temperature, by
// ladder sampling (physics/LadderSampling), as ACE lays them out:
//   N M INT ILF IOA IFF, the N energies (MeV), then for each energy the M cumulative
//   probabilities and the M totals, elastics, fissions, captures and heating numbers.
// INT 2 (lin-lin between energies). IFF 0: the bands hold cross sections (b) and heating
// numbers (MeV a collision); IFF 1 (LSSF 1, the smooth cross sections the whole average):
// factors that multiply the smooth values, each reaction's band over its mean (averaging to
// 1 over the bands; 1 for a reaction the range does not give).
// The energies are the processing code's: the range's ends, its tabulated energies and the
// points 1, 1.25, 1.5, 1.7, 2, 2.5, 3, 3.5, 4, 5, 6, 7.2, 8.5 of each decade between, but
// for those within a factor 1.1 of one of the others.
// The bands' means are made the smooth cross sections at each energy (those of the table's
// grid), each reaction's sampled resonance part scaled to the range's average there (the
// sampled means are within a few per cent of it; the potential scattering is not scaled), the
// background (smooth less average) added; the total the sum of elastic, fission, capture and
// whatever else the smooth total holds (the competitive reactions).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ace/AceMaterial.hpp"
#include "endf/ResonanceParameters.hpp"
#include "physics/LadderSampling.hpp"

namespace xslibgen::ace {

// The smooth cross sections at an energy (b), as the table's ESZ carries them.
struct SmoothCrossSections {
  double total = 0, elastic = 0, fission = 0, capture = 0;
};
// What each reaction deposits a reaction at an energy (eV): its KERMA over its cross section.
struct ReactionHeating {
  double elastic = 0, fission = 0, capture = 0;
};

struct UnresolvedTableInput {
  const EnergyRange* range = nullptr;  // LRU 2
  double awr = 0;
  double abundance = 1;
  double kelvin = 0;
  std::function<SmoothCrossSections(double e)> smooth;  // e in eV
  std::function<ReactionHeating(double e)> heating;     // empty: heating numbers 0
  int inelasticFlag = -1;   // ILF: -1 no inelastic competition, or the MT of its smooth values
  int absorptionFlag = -1;  // IOA: -1 no other absorption, or its MT
};

std::vector<double> unresolvedEnergies(const EnergyRange& range);

std::vector<double> probabilityTableWords(const UnresolvedTableInput& input,
                                          const physics::LadderSamplingOptions& options = {});

// The block of a material at its temperature: the one unresolved range of MF 2 / MT 151 (none,
// or more than one: no block, the latter with a note), the smooth cross sections from the
// material's pointwise MT 1, 2, 18 and 102, ILF from MT 51 (else 4) and IOA from MT 103-107
// where they are open in the range. Throws TableFailure where MF 2 does not read.
std::vector<double> probabilityTables(const AceMaterial& material, std::vector<std::string>& notes,
                                      const physics::LadderSamplingOptions& options);

}  // namespace xslibgen::ace
