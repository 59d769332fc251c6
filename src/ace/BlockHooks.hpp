#pragma once
// The blocks of a table that their own builders make, as the assembly takes them: plain XSS
// words, locators relative to the block's own start and 1-based, as ACE stores them, so that
// the assembly copies them unchanged and sets JXS. One function a block; each throws
// TableFailure (or SectionFault) for what it cannot make. The distributions, photons and
// heating are defined in DistributionHooks.cpp, the probability tables in
// ProbabilityTableHook.cpp.

#include <optional>
#include <vector>

#include "ace/AceMaterial.hpp"
#include "ace/NeutronReactions.hpp"

namespace xslibgen::ace {

// What the builders of the blocks are given beside the material.
struct TableContext {
  const std::vector<double>& gridEv;              // the ESZ grid (eV)
  const std::vector<NeutronReaction>& reactions;  // MTR's, those emitting neutrons first
  std::size_t neutronReactions;                   // how many of them emit neutrons (NXS(5))
  std::vector<std::string>& notes;                // what the reader of the log should know
};

// LAND (NR + 1 words: elastic, then each reaction emitting neutrons in MTR order; 0
// isotropic, -1 where the energy distribution carries the angle) and AND, relative to JXS(9).
struct AngularWords {
  std::vector<double> land, and_;
};
AngularWords angularBlock(const AceMaterial& material, const TableContext& context);

// LDLW (NR words) and DLW, relative to JXS(11).
struct EnergyWords {
  std::vector<double> ldlw, dlw;
};
EnergyWords energyBlock(const AceMaterial& material, const TableContext& context);

// GPD, MTRP, LSIGP, SIGP, LANDP, ANDP, LDLWP, DLWP, YP, and NXS(6); nothing without photons.
struct PhotonWords {
  int reactions = 0;
  std::vector<double> gpd, mtrp, lsigp, sigp, landp, andp, ldlwp, dlwp, yp;
};
std::optional<PhotonWords> photonBlocks(const AceMaterial& material, const TableContext& context);

// ESZ's fifth array: the heating numbers on the grid (MeV per collision).
std::vector<double> heatingNumbers(const AceMaterial& material, const TableContext& context);

// The UNR block (N, M, INT, ILF, IOA, IFF, energies, tables); empty without an unresolved
// range.
std::vector<double> probabilityTables(const AceMaterial& material, const TableContext& context);

}  // namespace xslibgen::ace
