#pragma once
// One resonance ladder of the unresolved range: for each spin sequence, levels spaced by the
// Wigner distribution of its mean spacing (the first at a uniform offset, so that the ladder
// begins anywhere in a spacing), each with its widths drawn from chi-square distributions of
// the sequence's degrees of freedom about their means (a width of no degrees held at its
// mean). The widths of a ladder's n levels are drawn stratified: one from each of the n
// equally probable parts of the distribution, in random order, so that each level's width
// has the distribution while the ladder's set of widths follows it closely (a few ladders
// then give the bands the statistics of many). Each level is kept as what the cross sections need of it: its energy, half width
// and the peak coefficients of the line shapes, sigma_0 = 4 pi / k^2 g GN / G times
//   total:   (cos 2 phi - GX / G) psi + sin 2 phi chi   (elastic, fission and capture;
//            the competitive reaction is the smooth cross section's),
//   fission: GF / G psi,   capture: GG / G psi.

#include <cstddef>
#include <vector>

#include "physics/LadderRandom.hpp"
#include "physics/UnresolvedSequences.hpp"

namespace xslibgen::physics {

struct LadderLevels {
  std::vector<double> energy, halfWidth;
  std::vector<double> totalPsi, totalChi, fissionPsi, capturePsi;
  // The half width (eV) around each level within which its line is summed level by level.
  std::vector<double> reach;
  std::size_t size() const { return energy.size(); }
  void clear();
  // Room for the widths while they are drawn.
  std::vector<double> scratchPositions, scratchWidths[4];
};

// Appends the levels of `sequence` from `from` to `to` (eV, relative energies allowed), each
// summed level by level within `reach` of it.
void sampleLevels(const SpinSequence& sequence, double from, double to, double reach,
                  LadderRandom& random, LadderLevels& out);

}  // namespace xslibgen::physics
